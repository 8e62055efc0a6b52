#pragma once
// Level 8, dress-up: a skeleton girl dressed from eight tools by slot rules. Tool buttons on
// the left in two pages of four, the current tool's ten thumbnails on the right in pages of
// four, four and two; a thumbnail tap puts its item on (or takes it off) and praises it. Input
// waits while the zoom container moves. The level never ends by itself: once every tool has
// been used the done button pulses.
#include <array>
#include <string>

#include "eng/Types.h"
#include "shell/LevelProtocol.h"
#include "studio/DressupViewTables.h"
#include "toolkit/ToolTray.h"

namespace eng {
class Event;
class Layer;
class ParticleSystem;
class SkeletonNode;
class Sprite;
class Touch;
}
class ParticleSetup;

class DressupView : public LevelLayer<DressupView> {
public:
    static constexpr ProtocolRow kRow{.className = "DressupView", .back = BackKeyStyle::Listener, .backDelay = 2.0f,
                                      .promotion = false, .story = 6};

    bool init() override;
    // The story is over; the dress tool opens with the panels.
    void StartView();
    void Start_Vocal(float);

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    void onTouchesEnded(eng::Touch* touch, eng::Event* event);

    // Panels and play.
    void change_Thumb();
    void thumb_Selected_Effect(float = 0);
    void char_Happy_Anim();
    void appreciation_Vocal();
    void show_Gliter_Particle();
    // The slot rules: the current tool's choice on the girl.
    void changeCharDress();

    // The scene's state, public so that tests read it.
    ParticleSetup* burstLayer = nullptr;
    eng::Sprite* background = nullptr;
    eng::Vec2 touchPoint;
    int currentTool = dressup::Dress;
    std::array<int, dressup::kToolCount + 1> itemChoice{};  // 1..8
    int thumbPage = 0;
    unsigned toolVoice = 0;
    std::array<bool, dressup::kToolCount + 1> used{};  // 1..8
    bool completed = false;
    eng::Layer* zoomContainer = nullptr;
    eng::Sprite* leftPanel = nullptr;
    eng::Sprite* rightPanel = nullptr;
    std::array<eng::Sprite*, dressup::kToolCount + 1> toolButtons{};  // 1..8
    std::array<eng::Sprite*, dressup::kItemCount + 1> thumbs{};       // 1..10
    eng::Sprite* toolNext = nullptr;
    eng::Sprite* toolPrev = nullptr;
    eng::Sprite* thumbNext = nullptr;
    eng::Sprite* thumbPrev = nullptr;
    std::array<eng::Sprite*, dressup::kStarCount + 1> stars{};  // 1..29
    eng::ParticleSystem* choiceParticle = nullptr;
    eng::SkeletonNode* character = nullptr;
    eng::Sprite* dropShadow = nullptr;
    int praiseCounter = 0;
    eng::Sprite* doneButton = nullptr;

private:
    // Set-up.
    void buildContainer();
    void buildPanels();
    void dressDefaultLook();
    eng::Sprite* twinklingStar(eng::Node* parent, eng::Vec2 at, int zOrder = 0);
    // Input.
    void pressDone();
    bool pageTools(eng::Sprite* arrow, int firstShown, eng::Sprite* other);
    bool nextThumbPage();
    bool prevThumbPage();
    void showThumbPage(int page);
    void chooseTool(int tool);
    void tapThumb(int item);
    // Slot rules, one per tool; `s` is the tool's item choice after the tap.
    void dressRule(int s);
    void hairStyleRule(int s);
    void necklaceRule(int s);
    void earringsRule(int s);
    void braceletRule(int s);
    void purseRule(int s);
    void hatRule(int s);
    void shoesRule(int s);
    void putPurseOn();
    void feedback(int tool, int s);
    void checkCompletion();
    void complete();
    bool onPage(int item) const;
    bool onToolPage(int tool) const;
    // The chosen thumbnail's endless pulse.
    void pulseChoice(int item);
    std::string slotName(const char* format, int item) const;

    ToolTray toolTray;   // index i: tool i + 1
    ToolTray thumbTray;  // index i: thumbnail i + 1
};
