#pragma once
// Level 10, the popcorn branch. Phase 1, the machine: the On button pops forty pieces, the drop
// part fills a bucket. Phase 2, the flavour machine: the player picks a flavour and drags the
// bucket under its dispenser; Next opens the eating scene. Each phase lives on a child layer of
// its own, and which one is set says which phase is live.
#include <array>

#include "eng/Types.h"
#include "shell/LevelProtocol.h"
#include "toolkit/HeldTool.h"
#include "toolkit/SoundThrottle.h"
#include "toolkit/ToolTray.h"

namespace eng {
class Layer;
class ParticleSystem;
class ProgressTimer;
class Sprite;
}
class HintAnimation;

class PopupCornView : public LevelLayer<PopupCornView> {
public:
    // The back key leaves without switching the dispatch off: the round fade holds input itself.
    static constexpr ProtocolRow kRow{.className = "PopupCornView", .back = BackKeyStyle::Listener, .backDelay = 2.0f,
                                      .input = InputGating::Dispatcher, .promotion = false,
                                      .backSwitchesInput = false, .story = 11};
    static constexpr const char* kOpeningVoice = "lets make some popcorn.mp3";
    static constexpr int kHintZOrder = 1000;
    static constexpr int kPhaseZOrder = 10;
    static constexpr int kArrowZOrder = 100;
    static constexpr int kHomeZOrder = 50;
    static constexpr int kNextZOrder = 1000;

    bool init() override;
    // The story is over: the opening voice on the next frame.
    void StartView();
    void Start_Vocal(float dt = 0);

    // Removes the machine layer if there is one, else the flavour layer.
    void remove_Layer(float dt = 0);
    void create_Popcorn_Machine();
    // One step of popcorn flying into the bucket.
    void popcorn_Effect(float dt = 0);
    void create_Popcorn_Flavor_Machine(float dt = 0);
    void hide_All_Button();
    void show_All_Button();

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    void onTouchesEnded(eng::Touch* touch, eng::Event* event);

    // Read by tests.
    eng::Layer* machineLayerNode() const { return machineLayer; }
    eng::Layer* flavourLayerNode() const { return flavourLayer; }
    eng::Sprite* part(int p) const { return parts[static_cast<std::size_t>(p)]; }
    eng::Sprite* piece(int k) const { return pieces[static_cast<std::size_t>(k - 1)]; }
    eng::Sprite* heapPiece(int k) const { return heap[static_cast<std::size_t>(k - 1)]; }
    eng::Sprite* flyingPiece(int k) const { return flying[static_cast<std::size_t>(k - 1)]; }
    eng::Sprite* arrow(int k) const { return arrows[static_cast<std::size_t>(k - 1)]; }
    eng::Sprite* dispenser(int j) const { return dispensers[static_cast<std::size_t>(j - 1)]; }
    eng::Sprite* dispenserShadow(int j) const { return dispenserShadows[static_cast<std::size_t>(j - 1)]; }
    int popOrder(int i) const { return order[static_cast<std::size_t>(i - 1)]; }
    int popCount() const { return popCounter; }
    int flyingIndexNow() const { return flyingIndex; }
    eng::Sprite* machineBucket() const { return bucket; }
    eng::Sprite* flavourBucket() const { return bucket2; }
    eng::Sprite* flavourBucketShadow() const { return bucket2Shadow; }
    eng::Sprite* flavouredPopcornNode() const { return flavouredPopcorn; }
    eng::Sprite* flavourHand(int k) const { return k == 1 ? hand2p1 : hand2p2; }
    eng::Sprite* flavourBackgroundNode() const { return flavourBackground; }
    eng::ProgressTimer* titleNode() const { return titleText; }
    eng::ParticleSystem* sprinkleNode() const { return sprinkle; }
    eng::Sprite* sceneBackgroundNode() const { return sceneBackground; }
    eng::Sprite* homeButtonNode() const { return homeButton; }
    eng::Sprite* nextButtonNode() const { return nextButton; }
    HintAnimation* hintLayerNode() const { return hintLayer; }
    bool holdingBucket() const { return bucketHand.holding(); }

private:
    // Phase 1's two buttons; each returns whether it took the touch.
    bool pressOnButton();
    bool pressDropPart();
    void startPopping();
    // Phase 2's touches.
    bool chooseFlavour();
    bool pickBucket();
    void dragBucket();
    void dropBucket(int flavour);
    void letBucketGo();
    void pressNext();
    void pressHomeButton();
    void dragHint(float delay);

    HintAnimation* hintLayer = nullptr;
    eng::Sprite* sceneBackground = nullptr;
    eng::Vec2 touchPoint;
    std::array<eng::Sprite*, 10> arrows{};
    eng::Layer* machineLayer = nullptr;
    std::array<int, 40> order{};
    int popCounter = 0;
    int flyingIndex = 0;
    eng::Sprite* machineBackground = nullptr;
    std::array<eng::Sprite*, 8> parts{};
    eng::Sprite* bucket = nullptr;
    eng::Sprite* bucketFront = nullptr;
    eng::Sprite* bucketHand1 = nullptr;
    eng::Sprite* bucketHand2 = nullptr;
    std::array<eng::Sprite*, 10> heap{};
    std::array<eng::Sprite*, 40> pieces{};
    std::array<eng::Sprite*, 4> flying{};
    eng::Sprite* machineShadow = nullptr;
    SoundThrottle bucketSound;  // gated on the machine layer, never reset

    eng::Layer* flavourLayer = nullptr;
    eng::ParticleSystem* sprinkle = nullptr;
    eng::ProgressTimer* titleText = nullptr;
    eng::Sprite* flavourBackground = nullptr;
    eng::Sprite* flavourMachine = nullptr;
    std::array<eng::Sprite*, 6> dispensers{};
    std::array<eng::Sprite*, 6> dispenserShadows{};
    ToolTray dispenserTray;  // picked by box in flavour order; their opacity is not their state
    eng::Sprite* bucket2 = nullptr;
    eng::Sprite* defaultPopcorn = nullptr;
    eng::Sprite* bucket2Front = nullptr;
    eng::Sprite* bucket2Shadow = nullptr;
    eng::Sprite* hand2p1 = nullptr;
    eng::Sprite* hand2p2 = nullptr;
    eng::Sprite* flavouredPopcorn = nullptr;
    HeldTool bucketHand;

    eng::Sprite* homeButton = nullptr;
    eng::Sprite* nextButton = nullptr;

};
