#pragma once
// Level 2, the canteen: the girl, a guitar boy and a reading boy run their playlists with
// voices; one boy, chosen at random, shows in a thought bubble 5 s after set-up, and a tap on
// him opens the close-up conversation, which ends the level.
#include <array>
#include <string>

#include "eng/Types.h"
#include "food/CanteenPlaylist.h"
#include "food/Canteen_viewTables.h"
#include "shell/LevelProtocol.h"

namespace eng {
class SkeletonNode;
class Sprite;
}

class Canteen_view : public LevelLayer<Canteen_view> {
public:
    static constexpr ProtocolRow kRow{.className = "Canteen_view", .back = BackKeyStyle::Flag, .backDelay = 3.0f,
                                      .input = InputGating::Dispatcher, .backSwitchesInput = false, .story = 7};

    // Picks the boy the later levels show (whichCharacterBoy 1 or 2).
    bool init() override;
    // The three playlists, while neither the close-up nor the story is open.
    void update(float dt) override;
    // The story is over; the canteen's timing runs from its set-up.
    void StartView();
    // 5 s after set-up: the bubble with the chosen boy, who becomes tappable.
    void thinkPopup(float dt = 0);
    // The standard back key, without an input switch (the row), also stops the per-frame update.
    void beforeBackKeyLeave();
    // The home button's leave: the update, effects and the layer's actions stopped, a 0.5 s fade.
    void UINevigate(int);

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    void onTouchesEnded(eng::Touch* touch, eng::Event* event);

    // The level's leaving flag, which the close-up takes too: the first exit wins.
    bool takeLevelLeave() { return startLeaving(); }
    using LevelLayer::leaveForMap;

    // Read by tests.
    int chosenBoy() const { return boy; }
    bool bubbleShown() const { return bubbleShownFlag; }
    eng::SkeletonNode* girlNode() const { return girl; }
    eng::SkeletonNode* guitarBoyNode() const { return guitarBoy; }
    eng::SkeletonNode* readingBoyNode() const { return readingBoy; }
    eng::Sprite* homeButtonSprite() const { return homeButton; }
    eng::Sprite* thoughtBubble() const { return bubble; }

private:
    // Opens the close-up when `skeleton` is the chosen boy and holds the point.
    bool tapBoy(eng::SkeletonNode* skeleton, int number);
    void pressHome();

    eng::Vec2 touchPoint;
    int touchEnds = 0;
    eng::Sprite* homeButton = nullptr;
    eng::Sprite* background = nullptr;
    eng::Sprite* table = nullptr;
    eng::SkeletonNode* girl = nullptr;
    eng::SkeletonNode* guitarBoy = nullptr;
    eng::SkeletonNode* readingBoy = nullptr;
    CanteenPlaylist girlPlaylist{{canteen::kGirlPlaylist, "Girl_%s.mp3"}};
    CanteenPlaylist guitarPlaylist{{canteen::kGuitarPlaylist, "guitar.mp3", true}};
    CanteenPlaylist readingPlaylist{{canteen::kReadingPlaylist, "Boy_3_%s.mp3"}};
    bool bubbleShownFlag = false;
    eng::Sprite* bubble = nullptr;
    eng::Sprite* bubblePicture = nullptr;
    int boy = 1;
    std::array<eng::Sprite*, 3> shadows{};
};
