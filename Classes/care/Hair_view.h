#pragma once
// Level 5, the hair treatment: shampoo, shower, blower, comb and colour, one step at a time.
// The player drags the step's tool from the tray onto the girl's hair; the comb opens a popup
// of wandering germs to tap away. The colour step stays until the player leaves.
#include <array>
#include <functional>
#include <string>

#include "eng/EventListenerTouch.h"
#include "eng/Types.h"
#include "shell/LevelProtocol.h"
#include "toolkit/HeldTool.h"
#include "toolkit/ToolTray.h"

namespace eng {
class Layer;
class Sprite;
class SkeletonNode;
}
class ParticleSetup;

class Hair_view : public LevelLayer<Hair_view> {
public:
    static constexpr ProtocolRow kRow{.className = "Hair_view", .back = BackKeyStyle::Listener, .backDelay = 1.0f,
                                      .input = InputGating::OwnListener, .story = 3};
    static constexpr const char* kOpeningVoice = "IT'S TIME FOR THE HAIR TREATMENT.mp3";
    static constexpr int kCopyTag = 500;
    static constexpr int kBurstZOrder = 100;
    static constexpr int kGermLayerZOrder = 210;
    static constexpr int kGermBurstZOrder = 1000;
    static constexpr int kHomeZOrder = 100;

    bool init() override;
    // The idle playlist and the animation voices, every frame.
    void update(float dt) override;
    // The story is over: the opening voice, and the first step 3.0 s later.
    void StartView();
    void Start_Vocal();
    // Starts step 0 to 4: the tray cleared, the step's voice and its tools popping in.
    void Choise_tool_Work(int step);
    // Every tray sprite to scale 0.
    void Create_PlayArea();
    // Ends the current step: praise, input off, the girl laughs, the copy home, the next step.
    void work_done_method();
    void apprication();
    void hide_UI();
    void Show_UI();

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    void onTouchesEnded(eng::Touch* touch, eng::Event* event);

    // The germ popup: built hidden in the set-up; one leg of a germ's wandering.
    void CreateGermLayer();
    void CreatePath(eng::Node* germ);

    // Read by tests.
    int currentStep() const { return step; }
    int progress() const { return progressCounter; }
    int strokes() const { return colourStrokes; }
    int hairStyle() const { return hairStyleShown; }
    int dropsShownCount() const { return dropsShown; }
    int germsTappedCount() const { return germsTapped; }
    bool germPopupOpen() const { return germPopupOpenFlag != 0; }
    bool holding() const { return holdingFlag; }
    int heldToolIndex() const { return heldTool; }
    int germKind(int i) const { return germKinds[i]; }
    eng::SkeletonNode* girlNode() const { return girl; }
    eng::Sprite* traySprite(int k) const { return traySprites[k]; }
    eng::Sprite* homeButtonSprite() const { return homeButton; }
    eng::Layer* germLayerNode() const { return germLayer; }
    eng::SkeletonNode* germNode(int i) const { return germs[i]; }
    ParticleSetup* burstLayerNode() const { return burstLayer; }
    bool touchInputOn() const { return touchListener && touchListener->isEnabled(); }

private:
    // The rules of the held tool, applied at every move of its copy.
    void shampooRule();
    void showerRule();
    void blowerRule();
    void combRule();
    void colourRule();
    void changeHairStyle(int style);
    // The shampoo and brush sounds: played while the scrub flag is up, which then stays down
    // for the sound's length.
    void playScrubSound(const char* file, float pause);
    // The copy of the held tool goes home in 0.1 s and is removed, the tool and its shadow
    // seen again; then `atHome` runs.
    void copyHome(std::function<void()> atHome = {});
    void popIn(eng::Sprite* tool);
    void pickTool(int k);
    void pressHome();
    // The germ popup.
    void openGermPopup();
    bool tapGerm();
    void closeGermPopup();
    eng::Vec2 layerPoint(eng::Touch* touch) const;

    ParticleSetup* burstLayer = nullptr;
    eng::Sprite* trayPanel = nullptr;
    eng::Sprite* homeButton = nullptr;
    int firstColourFlag = 0;
    std::array<int, 30> germKinds{};
    int step = 0;
    eng::SkeletonNode* girl = nullptr;
    std::array<eng::Sprite*, 30> traySprites{};
    std::array<eng::Sprite*, 30> shadowSprites{};
    bool scrubSoundFlag = false;  // the scrub sound may play; down for the sound's length
    unsigned toolSoundId = 0;
    int heldTool = 0;
    bool holdingFlag = false;  // moves count (also on the colour copy's trip home)
    int hairStyleShown = 0;
    int progressCounter = 0;
    int colourStrokes = 0;
    int dropsShown = 0;
    eng::Layer* germLayer = nullptr;
    eng::Sprite* germPopupBg = nullptr;
    eng::Sprite* germPopupBack = nullptr;
    std::array<eng::SkeletonNode*, 5> germs{};
    int germPopupOpenFlag = 0;
    int germsTapped = 0;
    eng::Sprite* background = nullptr;
    eng::Vec2 touchPoint;
    std::string lastTrackName;
    ToolTray tray;   // slots filled once from the tray and shadow sprites; picked by box alone (scale 0 has none)
    HeldTool hand;   // the copy standing in for the picked tool, while it is still to go home
};
