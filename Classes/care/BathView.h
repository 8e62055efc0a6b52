#pragma once
// Level 1, the bath: the girl in her tub, washed with six tools in ten steps. Each step's
// tool is picked at opacity 255, dragged to its target and, where it works a slot of the
// girl's skeleton, moves that slot's alpha by the progress rule until the step is done; its
// end hands over to the next tool with a voice, a hint, a burst and praise. The tap after the
// hair is dry drains the tub and the level returns to the map by itself.
#include <array>
#include <functional>
#include <string>

#include "care/BathViewTables.h"
#include "eng/Types.h"
#include "shell/LevelProtocol.h"
#include "toolkit/HeldTool.h"
#include "toolkit/SoundThrottle.h"
#include "toolkit/StepEnd.h"
#include "toolkit/ToolTray.h"

namespace eng {
class FiniteTimeAction;
class ParticleSystem;
class SkeletonNode;
class Sprite;
}
class HintAnimation;
class ParticleSetup;
class SkeletonSprite;

class BathView : public LevelLayer<BathView> {
public:
    static constexpr ProtocolRow kRow{.className = "BathView", .back = BackKeyStyle::Listener, .backDelay = 2.0f,
                                      .promotion = false, .story = 2};
    static constexpr const char* kOpeningVoice = "lets add flower.mp3";
    static constexpr const char* kSkeletonJson = "bath view final.json";
    static constexpr const char* kSkeletonAtlas = "bath view final.atlas";
    static constexpr int kTrack = 1;
    static constexpr float kHoldGirl = 1500.0f;  // seconds: a tool acts on the girl
    static constexpr int kBlowingTag = 10;       // the skeleton node's tag while the air reaches the hair
    static constexpr eng::Vec2 kParked{100000, 100000};

    // `activeTool` codes and tray indexes (bathtables).
    using Tool = bathtables::Tool;
    using TrayIndex = bathtables::TrayIndex;
    using enum bathtables::Tool;
    using enum bathtables::TrayIndex;

    bool init() override;
    // The story is over: the opening voice on the next frame, the arrow at the flower plate.
    void StartView();
    void Start_Vocal(float dt = 0);
    // Every 0.1 s: a new idle clip when the girl is not busy.
    void char_Random_Anim(float dt = 0);
    void appreciation_Vocal();

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    void onTouchesEnded(eng::Touch* touch, eng::Event* event);

    // Read by tests.
    int getActiveTool() const { return activeTool; }
    int getShowerStage() const { return showerStage; }
    eng::SkeletonNode* girl() const { return skeleton; }
    eng::Sprite* trayTool(int index) const;
    eng::Sprite* homeButton() const { return homeButton_; }
    eng::Sprite* background() const { return background_; }
    eng::Sprite* proxy() const { return proxy_; }
    eng::Sprite* flower(int i) const { return flowers[i]; }
    eng::Sprite* pinkWater() const { return pinkWater_; }
    SkeletonSprite* foamBlob() const { return foamBlob_; }
    eng::ParticleSystem* waterJet() const { return waterJet_; }
    eng::ParticleSystem* dryerAir() const { return dryerAir_; }
    eng::ParticleSystem* showerSpray() const { return showerSpray_; }
    ParticleSetup* burstLayer() const { return burstLayer_; }
    HintAnimation* hintLayer() const { return hintLayer_; }
    float slotAlpha(const std::string& slot) const;
    // A bone's point carried into the layer (where the hints and hit rects sit).
    eng::Vec2 bonePoint(const std::string& bone) const;
    eng::Vec2 foamBlobPoint() const;

private:
    void buildScene();
    void buildTools();
    // The girl: her actions stopped, tracks cleared, `first` set and `then` queued (either may
    // be null), busy for `hold` seconds (no delay when hold is 0).
    void takeGirl(const char* first, bool firstLoop, const char* then, bool thenLoop, float hold);
    float clipLength(const char* clip) const;
    void setSlot(const char* slot, float alpha);
    StepEndContext stepEnd();

    // A tray tool as the sprite it is.
    eng::Sprite* tool(int trayIndex) const;
    // The hand is empty and no tool is active (a completion that moves the tool itself).
    void dropTool();
    void pickTool(int trayIndex);
    void pickShower();
    void homeExit();
    void levelEnd();
    void putBack();

    // The drag of each tool; each tests its own target and runs its step's branch on a hit.
    void dragFlowerPlate();
    void dragFoamBottle();
    void dragMaskBrush();
    void dragShower();
    void dragHairShampoo();
    void rubFoam();
    void dragBlower();
    void settleBlowing(bool onHair);
    // Follows the finger; true once the tool's box meets the square at that design corner.
    bool heldOnto(TrayIndex index, eng::Vec2 square);
    // The progress rule on one slot, or on both hair slots together; true when the step is done.
    bool slotRule(const char* slot, bool rising);
    bool hairRule(bool rising);

    void pour(TrayIndex index, eng::Vec2 at, float tilt, eng::FiniteTimeAction* pouring, std::function<void()> atHome);
    void dropFlowers();
    void pourFoam();
    void maskDone();
    void showerStops();
    void maskRinsed();
    void hairWet();
    void shampooPoured();
    void foamRubbed();
    void foamRinsed();
    void hairDry();
    void showerSlidesIn(const char* voice);
    void showerLeaves(const char* voice);
    void stopToolSound();

    HintAnimation* hintLayer_ = nullptr;
    ParticleSetup* burstLayer_ = nullptr;
    eng::Sprite* background_ = nullptr;  // also the busy lock: a touch while it runs an action is ignored
    eng::Vec2 touchPoint;
    std::array<eng::Vec2, 10> toolHome{};
    std::array<eng::Vec2, 10> flowerPos{};
    int activeTool = None;
    int showerStage = 0;
    unsigned toolSoundId = 0;
    eng::Sprite* maskBowl = nullptr;
    std::array<eng::Sprite*, 10> flowers{};
    eng::Sprite* pinkWater_ = nullptr;
    eng::Sprite* proxy_ = nullptr;
    eng::Sprite* waterShimmer = nullptr;
    eng::Sprite* bubbleOverlay = nullptr;
    SkeletonSprite* foamBlob_ = nullptr;
    eng::ParticleSystem* waterJet_ = nullptr;
    eng::ParticleSystem* dryerAir_ = nullptr;
    eng::ParticleSystem* showerSpray_ = nullptr;
    eng::SkeletonNode* skeleton = nullptr;
    eng::Sprite* homeButton_ = nullptr;
    ToolTray tray;           // one slot per TrayIndex: tool, shadow, home at toolHome
    HeldTool hand;
    SoundThrottle throttle;  // gated on the burst layer, whose actions a lift stops
};
