#pragma once
// The canteen's close-up: the girl and the chosen boy at a laid table, talking line by line
// every 3 s in their bubbles; after the last line a voice, the big burst, and 3 s later the
// level map. The room adds it as its child and keeps its own back key underneath.
#include <array>
#include <span>

#include "eng/Types.h"
#include "food/CanteenPlaylist.h"
#include "food/Canteen_viewTables.h"
#include "shell/LevelProtocol.h"

namespace eng {
class Label;
class SkeletonNode;
class Sprite;
}
class Canteen_view;
class ParticleSetup;

class canteen_zoom : public LevelLayer<canteen_zoom> {
public:
    // It does not squeeze itself: as the room's child it is squeezed with the room.
    static constexpr ProtocolRow kRow{.className = "canteen_zoom", .back = BackKeyStyle::Flag, .backDelay = 3.0f,
                                      .input = InputGating::Dispatcher, .swallow = true, .storyOverlay = false,
                                      .backSwitchesInput = false, .squeeze = false};

    // The layer, then the part that depends on the boy (1 the guitar boy, 2 the reading boy).
    static canteen_zoom* create(int boy);
    bool init() override;
    void canteenZoom_create(int boy);
    // The conversation timer: the next line, or the end after the last one.
    void setMSG(float dt = 0);
    void update(float dt) override;
    void Entry_Sound();

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    void onTouchesEnded(eng::Touch* touch, eng::Event* event);

    // Read by tests.
    int boyNumber() const { return boy; }
    int lineIndex() const { return line; }
    eng::Label* girlLabel() const { return girlText; }
    eng::Label* boyLabel() const { return boyText; }
    eng::Sprite* girlBubbleSprite() const { return girlBubble; }
    eng::Sprite* boyBubbleSprite() const { return boyBubble; }
    eng::Sprite* homeButtonSprite() const { return homeButton; }
    eng::SkeletonNode* girlNode() const { return girl; }
    eng::SkeletonNode* boyNode() const { return boy == 1 ? guitarBoy : readingBoy; }
    ParticleSetup* burstLayerNode() const { return burstLayer; }

private:
    std::span<const char* const> lines() const;
    // The room this close-up lies in (null when it stands alone).
    Canteen_view* room() const;
    void speak(eng::Sprite* open, eng::Label* text, eng::Sprite* shut, eng::Label* silent, const char* words);
    void endConversation();
    void pressHome();

    eng::Vec2 touchPoint;
    int touchEnds = 0;
    eng::Sprite* homeButton = nullptr;
    eng::Sprite* background = nullptr;
    eng::Sprite* table = nullptr;
    eng::Sprite* girlBubble = nullptr;
    eng::Sprite* boyBubble = nullptr;
    std::array<eng::Sprite*, canteen::kDishes.size()> dishes{};
    eng::SkeletonNode* girl = nullptr;
    eng::SkeletonNode* guitarBoy = nullptr;
    eng::SkeletonNode* readingBoy = nullptr;
    CanteenPlaylist girlPlaylist{{canteen::kCloseGirlPlaylist, "%s.mp3"}};
    CanteenPlaylist guitarPlaylist{{canteen::kCloseGuitarPlaylist, "Boy_2_%s.mp3"}};
    CanteenPlaylist readingPlaylist{{canteen::kCloseReadingPlaylist, "Boy_3_%s.mp3"}};
    int boy = 0;
    int line = 0;
    eng::Label* girlText = nullptr;
    eng::Label* boyText = nullptr;
    ParticleSetup* burstLayer = nullptr;
};
