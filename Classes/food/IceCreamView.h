#pragma once
// Level 10, the ice-cream branch: a fruit ice cream made in seven steps in one kitchen. Every
// station of every step is built at set-up and parked off screen; a finished step sends its
// stations away and slides the next ones in. The kitchen background doubles as the busy lock:
// a touch that begins while it runs an action does nothing. The held item is a number per
// step (the give-back on a lift is keyed by it); the node in hand follows the finger.
#include <array>

#include "eng/Types.h"
#include "food/IceCreamViewTables.h"
#include "shell/LevelProtocol.h"
#include "toolkit/HeldTool.h"
#include "toolkit/SoundThrottle.h"
#include "toolkit/StepEnd.h"
#include "toolkit/ToolTray.h"

namespace eng {
class FiniteTimeAction;
class Node;
class Sprite;
}
class HintAnimation;
class ParticleSetup;

class IceCreamView : public LevelLayer<IceCreamView> {
public:
    static constexpr ProtocolRow kRow{.className = "IceCreamView", .back = BackKeyStyle::Listener, .backDelay = 2.0f,
                                      .promotion = false, .story = 10};
    static constexpr const char* kBackground = "PopupCornView_BG.png";
    static constexpr const char* kHomeImage = "Setting_2_11.png";
    static constexpr float kHomeLock = 10.0f;

    bool init() override;
    // The story is over: the opening voices on the next frame.
    void StartView();
    // The two opening voices, run on the kitchen background, which they keep busy (3.3 s).
    void Start_Vocal(float dt = 0);
    // Brings in the stations of the step now current (3 to 7) and sends the old ones away.
    void change_IceCream_Step();

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    void onTouchesEnded(eng::Touch* touch, eng::Event* event);

    // Stops the last praise voice and plays one of six at random.
    void appreciation_Vocal();
    // The freezer's countdown, every 0.1 s until it has shown 0.
    void step6_Freeze_Timer(float dt = 0);
    void step7_Create_Cream_Roll();
    void step7_Create_Chocolate(int item);
    void step7_Create_Flower(int item);
    void step7_Create_Fruit(int item);
    void step7_Change_Panel();

    // Read by tests.
    int currentStep() const { return step; }
    int heldItem() const { return held; }
    int cutStrokes() const { return cutStrokeCount; }
    int halvesInBowl() const { return halvesInBowlCount; }
    int jarPieces() const { return jarPieceCount; }
    int doorStage() const { return doorStageValue; }
    int toppingCount(icecream::Topping kind) const { return toppingCounters[kind]; }
    eng::Node* station(icecream::Station id) const { return nodes[id]; }
    eng::Sprite* sprite(icecream::Station id) const;
    eng::Sprite* kitchen() const { return kitchen_; }
    eng::Sprite* homeButton() const { return homeButton_; }
    HintAnimation* hints() const { return hints_; }
    ParticleSetup* bursts() const { return bursts_; }
    // A station's position in the layer (the switch and the knob sit on other nodes).
    eng::Vec2 inLayer(icecream::Station id) const;

private:
    void buildStations();
    void startStationLooks();
    void buildTray();
    eng::Node* makeStation(const icecream::StationRow& row);
    StepEndContext stepEnd();
    // The press bounce of the kitchen's buttons and panel items: to 1.1 and back, 0.1 s each way.
    static eng::FiniteTimeAction* pressBounce();
    void setStep(int next) { step = next; }
    void pressHomeButton();

    // Takes the first item of this step whose box holds the touch and whose rule lets it go.
    bool pickItem();
    bool mayPick(const icecream::HeldRow& row) const;
    void take(int trayIndex);
    const icecream::HeldRow* heldRow() const;
    void giveBack();
    void giveBackDecoration();

    // steps 1 and 2
    void beganCutting();
    void movedCutting(eng::Vec2 previous);
    void cutRight();
    void cutLeft();
    void beganFruitBowl();
    void movedFruitBowl();
    void dropHalf(int half);
    void placeFruitBowl();
    // steps 3 and 4
    void beganMixer();
    void movedMixer();
    void dropPiece(int piece);
    void runBlend();
    void beganJug();
    void movedJug();
    void pourJug();
    // step 5
    void beganPan();
    void movedPan();
    void pour(const icecream::PourRow& row);
    void poured(const icecream::PourRow& row);
    void calledNext(const icecream::PourRow& row);
    void switchStoveOn();
    void stirStep();
    void stirringDone();
    void pourPanIntoBowl();
    // step 6
    void beganFreezer();
    void movedFreezer();
    void pressFreezeButton();
    // step 7
    void beganDecoration();
    void movedDecoration();
    void tapPanelItem(int item);
    void createTopping(icecream::Topping kind, int item);
    void pressNext();
    void leaveForEating();

    eng::Sprite* homeButton_ = nullptr;
    HintAnimation* hints_ = nullptr;
    ParticleSetup* bursts_ = nullptr;
    eng::Sprite* kitchen_ = nullptr;  // also the busy lock
    eng::Vec2 touchPoint;
    int step = 0;
    int held = 0;
    int cutStrokeCount = 0;
    int halvesInBowlCount = 0;
    int jarPieceCount = 0;
    int doorStageValue = 0;
    unsigned stoveSoundId = 0;
    std::array<int, 4> toppingCounters{};
    std::array<eng::Node*, icecream::kNodeCount> nodes{};  // owned by the scene graph
    std::array<eng::Sprite*, 4> lastToppings{};
    bool spoonTaken = false;  // this touch took the spoon
    ToolTray tray;            // one slot per row of the held items, in that order
    HeldTool hand;
    SoundThrottle stirSound;
};
