#pragma once
// The eating scene after the popcorn or the ice cream: the player drags each treat to the girl
// or the boy; once both are fed they eat, a big burst plays and the scene returns to the map.
// Which treat is served comes from Is_Popcorn_Or_Icecream alone (1 popcorn, else ice cream).
#include <array>

#include "eng/Types.h"
#include "shell/LevelProtocol.h"
#include "toolkit/HeldTool.h"
#include "toolkit/ToolTray.h"

namespace eng {
class SkeletonNode;
class Sprite;
}
class HintAnimation;
class ParticleSetup;

class PopCorn_Icecream_EatView : public LevelLayer<PopCorn_Icecream_EatView> {
public:
    static constexpr ProtocolRow kRow{.className = "PopCorn_Icecream_EatView", .back = BackKeyStyle::Listener,
                                      .backDelay = 2.0f, .promotion = false, .storyOverlay = false};
    static constexpr int kLayerZOrder = 1000;  // the burst and hint layers
    static constexpr int kHomeZOrder = 50;

    bool init() override;
    // Every 0.5 s: each character's next idle clip, or eating once fed.
    void char_Random_Anim(float dt = 0);
    // One cloud drifting across the sky.
    void GenerateCloudAnimation(float dt = 0);
    // The scene has no opening voice.
    void Start_Vocal(float dt = 0);

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    void onTouchesEnded(eng::Touch* touch, eng::Event* event);

    // Read by tests.
    bool servesPopcorn() const { return popcorn; }
    int boyNumberShown() const { return boyNumber; }
    eng::Sprite* item(int n) const { return items[static_cast<std::size_t>(n - 1)]; }
    eng::Sprite* itemShadow(int n) const { return shadows[static_cast<std::size_t>(n - 1)]; }
    eng::Sprite* flavourHeap(int n) const { return flavourHeaps[static_cast<std::size_t>(n - 1)]; }
    eng::SkeletonNode* character(int n) const { return characters[static_cast<std::size_t>(n - 1)]; }
    int heldItem() const { return held; }
    eng::Sprite* homeButtonNode() const { return homeButton; }
    eng::Sprite* backBackgroundNode() const { return backBackground; }
    HintAnimation* hintLayerNode() const { return hintLayer; }
    ParticleSetup* burstLayerNode() const { return burstLayer; }

private:
    void buildPopcorn();
    void buildIceCream();
    void dressGirl();
    void feed(int character);
    // The held item goes home; the popcorn hint points at whoever still waits.
    void miss();
    void startEnd();
    bool isFed(int character) const;

    eng::Sprite* homeButton = nullptr;
    ParticleSetup* burstLayer = nullptr;
    HintAnimation* hintLayer = nullptr;
    int boyNumber = 0;
    eng::Sprite* backBackground = nullptr;  // busy while the end sequence runs
    eng::Sprite* frontBackground = nullptr;
    eng::Vec2 touchPoint;
    int held = 0;
    bool popcorn = false;
    std::array<eng::Sprite*, 2> items{};
    std::array<eng::Sprite*, 2> shadows{};
    std::array<eng::Sprite*, 2> flavourHeaps{};
    eng::Sprite* tray = nullptr;
    std::array<eng::SkeletonNode*, 2> characters{};
    ToolTray itemTray;  // item 1 first, picked by box whatever the opacity
    HeldTool hand;
};
