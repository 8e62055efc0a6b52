#pragma once
// Level 11, the outing: by day on a beach, by night under the stars. The player sweeps the
// ground with a broom; the couple walks in and the item panel opens; five items are dragged
// from the panel to their spots (carpet and basket dressed from sub-panels, the radio's music,
// the telescope's star popup at night, the heart's kiss). Then the done button, the camera,
// the photo, and back to the level map.
#include <array>
#include <functional>
#include <vector>

#include "eng/Types.h"
#include "outing/OutingViewTables.h"
#include "shell/LevelProtocol.h"
#include "toolkit/HeldTool.h"
#include "toolkit/ToolTray.h"

namespace eng {
class MotionStreak;
class Scene;
class SkeletonNode;
class Sprite;
}
class OutingStarJoinView;

class OutingView : public LevelLayer<OutingView> {
public:
    static constexpr ProtocolRow kRow{.className = "OutingView", .back = BackKeyStyle::Listener, .backDelay = 1.0f,
                                      .input = InputGating::OwnListener};
    static constexpr int kDayStory = 12;
    static constexpr int kNightStory = 13;
    static constexpr const char* kOpeningVoice = outing::kOpeningVoice;

    // The outing and its story overlay: story 12 by day, 13 by night.
    static eng::Scene* createScene(bool day);
    bool init() override;
    // Turns the built night scene into the day beach.
    void setBeachView();
    void update(float dt) override;
    // The story is over: the opening on the next frame.
    void StartView();
    void Start_Vocal(float dt = 0);

    // Panels and zoom.
    void CreateMainPanel();
    void CreateSubPanel();
    void reSetPanel();
    void ZoomInFromPoint(eng::Vec2 point);
    void ZoomOutFromPoint();

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    void onTouchesEnded(eng::Touch* touch, eng::Event* event);

    // The voice channel: a voice always plays; praise only when no voice or praise started
    // within the last 5 s.
    void playVocal(const char* file, float delay);
    void Appreciation();
    void resetIsPlayVocal(float dt = 0);
    void setParticle(eng::Vec2 point, float delay, bool big);
    void CameraClick();

    // Read by tests.
    eng::Sprite* backgroundSprite() const { return background; }
    eng::Sprite* broomSprite() const { return broom; }
    eng::Sprite* homeButtonSprite() const { return homeButton; }
    eng::Sprite* doneButtonSprite() const { return doneButton; }
    eng::Sprite* cameraButtonSprite() const { return cameraButton; }
    eng::Sprite* mainPanelSprite() const { return mainPanel; }
    eng::Sprite* panelButton(int i) const { return panelButtons[i]; }
    eng::Sprite* subPanel(int j) const { return subPanels[j]; }
    eng::Sprite* subPanelPrevArrow(int j) const { return subPanelPrev[j]; }
    eng::Sprite* subPanelNextArrow(int j) const { return subPanelNext[j]; }
    eng::Sprite* subPanelEntry(int j, int m) const { return subPanelEntries[j][m]; }
    eng::Sprite* item(int i) const { return items[i]; }
    eng::Sprite* speck(int i) const { return dustSpecks[i]; }
    int speckCount() const { return static_cast<int>(dustSpecks.size()); }
    eng::Sprite* dragIconSprite() const { return dragIcon; }
    eng::Sprite* hintArrowSprite() const { return hintArrow; }
    eng::Sprite* hintHandSprite() const { return hintHand; }
    eng::SkeletonNode* girlNode() const { return girl; }
    eng::SkeletonNode* boyNode() const { return boy; }
    eng::MotionStreak* shootingStarNode() const { return shootingStar; }
    OutingStarJoinView* starPopup() const { return starJoinView; }
    bool placed(int i) const { return itemPlaced[i]; }
    bool complete() const { return isOutingComplete; }
    bool voiceBlocked() const { return isPlayVocal; }
    int draggedItem() const { return dragIndex; }
    bool touchInputOn() const { return touchListener && touchListener->isEnabled(); }
    // An item's spot, in the layer's space.
    eng::Vec2 spotOnLayer(int i) const;

private:
    void buildDust();
    void buildCharacters();
    void shootingStarStep();
    void startBroomHint();
    // onTouchesBegan's parts: the home, done and camera buttons, then the panels and items,
    // each true when it took the touch.
    void testButtons();
    bool choosePanelItem(eng::Vec2 world);
    bool tapSubPanel(int j, eng::Vec2 world);
    void chooseDesign(int j, int m);
    void pageSubPanel(int j, bool toSecond);
    bool tapRadio();
    bool tapTelescope();
    void pickBroom();
    // Moves.
    void sweep();
    void dragItem();
    // The landing of item i at its spot.
    void land(int i, eng::Vec2 spot);
    void landRadio();
    void landTelescope();
    void landHeart();
    void bounce(eng::Node* node);
    void afterDelay(float seconds, std::function<void()> then);
    void completeOuting();
    void girlHappyVoice();
    void blockPraise();
    eng::Vec2 touchIn(eng::Touch* touch) const;
    // A panel button's icon (its first child); null when it has none.
    static eng::Node* iconOf(eng::Node* button);
    // A fresh random number, uniform in [0, 1), or in [lo, hi).
    static float unitRandom();
    static float uniformRandom(float lo, float hi) { return lo + (hi - lo) * unitRandom(); }
    bool hasChild(int tag) const { return getChildByTag(tag) != nullptr; }

    float edgeOffset = 0;
    int touchLogCount = 0;
    eng::Vec2 touchPoint;
    eng::Sprite* homeButton = nullptr;
    eng::Sprite* doneButton = nullptr;
    eng::Sprite* background = nullptr;
    std::array<eng::Sprite*, outing::kItemCount> items{};
    eng::MotionStreak* shootingStar = nullptr;
    OutingStarJoinView* starJoinView = nullptr;
    int boyNumber = 0;
    eng::SkeletonNode* girl = nullptr;
    eng::SkeletonNode* boy = nullptr;
    std::vector<eng::Sprite*> dustSpecks;
    eng::Sprite* broom = nullptr;
    eng::Sprite* dragIcon = nullptr;
    eng::Sprite* mainPanel = nullptr;
    std::array<eng::Sprite*, outing::kItemCount> panelButtons{};
    int dragIndex = -1;
    std::array<eng::Sprite*, 2> subPanels{};
    std::array<eng::Sprite*, 2> subPanelNext{};
    std::array<eng::Sprite*, 2> subPanelPrev{};
    std::array<std::vector<eng::Sprite*>, outing::kItemCount> subPanelEntries;
    std::array<bool, outing::kItemCount> itemPlaced{};
    bool isOutingComplete = false;
    eng::Sprite* cameraButton = nullptr;
    eng::Sprite* hintArrow = nullptr;
    eng::Sprite* hintHand = nullptr;
    unsigned girlVoiceId = 0;
    bool isPlayVocal = false;
    ToolTray panelTray;  // the five panel buttons, chosen by their boxes
    HeldTool hand;       // the drag picture under the finger
};
