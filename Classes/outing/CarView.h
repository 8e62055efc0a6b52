#pragma once
// Level 9, the car repair: five tools on a panel and three repair popups. Tool 1 polishes the
// rust, tool 5 fills the fuel, tools 2, 3 and 4 dropped on the car open the battery, lamp and
// wire popups. Five tasks in any order; the fifth starts the level end, which returns to the map.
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
class SkeletonNode;
class Sprite;
}
class HintAnimation;
class ParticleSetup;

class CarView : public LevelLayer<CarView> {
public:
    static constexpr ProtocolRow kRow{.className = "CarView", .back = BackKeyStyle::Listener, .backDelay = 2.0f,
                                      .promotion = false, .story = 9};

    bool init() override;
    void create_CarMain();
    void GenerateCloudAnimation();
    // The story is over; the car comes forward with the repair.
    void StartView();
    void Start_Vocal();
    void char_Random_Anim();
    // Both characters cheer; the call that finds all five tasks done starts the level end.
    void char_Happy_Anim();
    void appreciation_Vocal(bool play);
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    void onTouchesEnded(eng::Touch* touch, eng::Event* event);

    void create_Lamp_Popup();
    void show_Hint();
    void create_Wire_Popup();
    void create_Battery_Popup();

    // Members, in the order the level uses them; public so that tests read the state.
    HintAnimation* hintA = nullptr;
    HintAnimation* hintB = nullptr;
    std::array<HintAnimation*, 5> rustArrows{};
    ParticleSetup* burstLayer = nullptr;
    eng::Sprite* background = nullptr;
    eng::Vec2 touchPoint;
    unsigned instructionVoiceId = 0;
    eng::Layer* mainLayer = nullptr;
    int heldTool = 0;
    bool rustPolished = false;
    bool batteryFixed = false;
    bool lampFixed = false;
    bool wiresConnected = false;
    bool fuelFilled = false;
    bool levelEndStarted = false;
    std::array<eng::Vec2, 5> toolHomes{};
    eng::Sprite* carBody = nullptr;
    std::array<eng::Sprite*, 6> bodyParts{};  // by car::BodyPartIndex
    eng::Sprite* toolPanel = nullptr;
    std::array<eng::Sprite*, 5> toolIcons{};
    eng::Sprite* fuelGauge = nullptr;
    eng::Sprite* gaugeNeedle = nullptr;
    std::array<eng::Sprite*, 2> trees{};
    std::array<eng::SkeletonNode*, 2> characters{};
    eng::ParticleSystem* wireSpark = nullptr;
    eng::ParticleSystem* polishingDust = nullptr;
    eng::ParticleSystem* engineSmoke = nullptr;
    eng::ParticleSystem* fuelFlow = nullptr;
    eng::ParticleSystem* glassSparkle = nullptr;
    std::array<eng::ParticleSystem*, 5> glitters{};

    // The lamp popup.
    eng::Layer* lampPopup = nullptr;
    int heldLampItem = 0;
    int lampStep = 0;
    eng::Sprite* bulbBase = nullptr;
    eng::Sprite* bulb = nullptr;
    eng::Sprite* glassPiece = nullptr;
    eng::Sprite* lampClose = nullptr;
    std::array<eng::Sprite*, 2> lampSwitches{};  // by car::LampSideIndex
    std::array<eng::Sprite*, 2> lampCables{};
    eng::Sprite* hintGhost = nullptr;

    // The wire popup.
    eng::Layer* wirePopup = nullptr;
    int heldLeftEnd = 0;
    int heldRightEnd = 0;
    unsigned toolSoundId = 0;
    eng::Sprite* wireClose = nullptr;
    std::array<eng::Sprite*, 3> looseLeft{}, looseRight{}, wireBoxes{}, joinedLeft{}, joinedRight{};
    std::array<eng::Sprite*, 3> leftHandles{}, leftSockets{}, rightHandles{}, rightSockets{};
    std::array<eng::ParticleSystem*, 3> fingerSparks{}, socketSparks{};

    // The battery popup.
    eng::Layer* batteryPopup = nullptr;
    eng::Layer* batteryLayer = nullptr;
    int heldFuse = 0;
    eng::Sprite* batteryClose = nullptr;
    eng::Sprite* batterySwitch = nullptr;
    std::array<eng::Sprite*, 4> looseFuses{}, fittedFuses{};
    eng::ProgressTimer* chargeBar = nullptr;
    eng::ParticleSystem* chargeParticles = nullptr;

    eng::Sprite* homeButton = nullptr;
    int boyNumber = 0;

    // The refusal of a touch that begins: the open popup or the main layer runs an action.
    bool refusesTouch() const;
    eng::Layer* openPopup() const;

private:
    // Where a closed popup's tool comes back: full scale, its shadow image, its home; what
    // else a close does depends on the popup (the table in the closing code).
    void putToolBack(int tool);
    enum class Popup { Battery, Wire, Lamp };
    // A close by the button (bounce, removal 0.2 s later) or by the back key (at once).
    void closePopup(Popup popup, bool byButton);
    void removePopup(Popup popup);
    eng::Layer* popupLayer(Popup popup) const;
    bool closeButtonHit(eng::Sprite* button) const;
    void popupSucceeded(Popup popup);

    // On the car.
    void beganOnCar();
    void movedOnCar();
    void endedOnCar();
    void pickTool(int tool);
    void polish();
    void finishPolish();
    void dropOnCar(int tool);
    bool dropHits(int tool) const;
    void fillFuel();
    void showToolImage(int tool, bool held);
    void levelEnd();

    // The lamp popup.
    void beganOnLamp();
    void movedOnLamp();
    void endedOnLamp();
    eng::Sprite* lampItem(int item) const;
    void placeLampItem(int item);
    void tapCable();
    void tapSwitch();
    void finishLamp();

    // The wire popup.
    void startWires();
    void beganOnWire();
    void movedOnWire();
    void endedOnWire();
    void holdEnd(int colour, bool right);
    void putEndIn(int colour, bool right);
    void finishWires(bool rightEndLast);

    // The battery popup.
    void beganOnBattery();
    void movedOnBattery();
    void endedOnBattery();
    void fitFuse(int fuse);
    void switchBatteryOn();

    eng::Vec2 layerPoint(eng::Touch* touch) const;

    ToolTray tray;           // the five tool icons, in tool order
    HeldTool hand;           // the tool, lamp item or fuse in the finger
    SoundThrottle polishThrottle;
    ToolTray lampItems;      // the glass piece, the bulb, the bulb base (lamp steps 1 to 3)
    ToolTray lampCableTray;  // blue, red
    ToolTray lampSwitchTray; // blue, red
    ToolTray wireEnds;       // left 1, right 1, left 2, right 2, left 3, right 3
    ToolTray fuseTray;       // fuses 1 to 4
    int fusesFitted = 0;
};
