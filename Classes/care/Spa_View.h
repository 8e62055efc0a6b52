#pragma once
// Level 6, the spa: face care with eighteen tools on a paged panel. A tool dragged from the
// panel works on the face while it moves: rubbing tools reveal a new look through a render
// texture the old look was baked into, the others pop and clean pimples, lay and peel a nose
// strip, lay cucumber slices on the eyes or count their moves over the face. Fourteen steps in
// any order; the level waits for the home button.
#include <array>
#include <vector>

#include "care/Spa_ViewTables.h"
#include "eng/Types.h"
#include "shell/LevelProtocol.h"
#include "toolkit/HeldTool.h"
#include "toolkit/SoundThrottle.h"
#include "toolkit/ToolTray.h"

namespace eng {
class Node;
class ParticleSystem;
class RenderTexture;
class Sprite;
class Touch;
}

class Spa_View : public LevelLayer<Spa_View> {
public:
    static constexpr ProtocolRow kRow{.className = "Spa_View", .back = BackKeyStyle::Flag, .backDelay = 3.0f,
                                      .input = InputGating::Dispatcher, .story = 1};
    static constexpr const char* kOpeningVoice = "to look better i need refreshing spa can you help me.mp3";
    static constexpr float kRightEdgeShift = 130.0f;
    static constexpr int kHomeZOrder = 100;

    enum Expression { Ouch = 1, Happy = 2 };

    bool init() override;
    // The story is over: the opening voice.
    void StartView();

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    void onTouchesEnded(eng::Touch* touch, eng::Event* event);

    void Character_Expression(Expression expression);
    void Character_EyeOpen();
    void Character_EyeClose();
    void ChangeBottomPanel();
    // Puts the care state back at a page change.
    void reset();
    // Bakes the present look into the textures for the tool just picked.
    void setMask();
    void apprication();
    void CheckViewDone();
    void hideUI();
    void showUI();
    void Tap_Sound();

    // Read by tests.
    int currentTool() const { return tool; }
    int heldSlice() const { return slice; }
    int page() const { return pageShown; }
    bool stepDone(int flag) const { return steps[static_cast<std::size_t>(flag - 1)]; }
    bool completionShown() const { return completionShownFlag; }
    int dotCount() const { return dotCounter; }
    int dropCount() const { return dropCounter; }
    int moveCount(int counted) const { return moveCounters[static_cast<std::size_t>(counted)]; }
    bool maskFilled() const { return maskFilledFlag; }
    bool showerBaked() const { return showerBakedFlag; }
    unsigned toolSound() const { return toolSoundId; }
    eng::Sprite* icon(int i) const { return icons[static_cast<std::size_t>(i)]; }
    eng::Sprite* blusherPieceNode() const { return blusherPiece; }
    eng::Sprite* sliceNode(int i) const { return slices[static_cast<std::size_t>(i)]; }
    eng::Sprite* panelNode() const { return panel; }
    eng::Sprite* nextButton() const { return next; }
    eng::Sprite* prevButton() const { return prev; }
    eng::Sprite* homeButtonNode() const { return homeButton; }
    eng::Sprite* heldSprite() const { return held; }
    eng::Sprite* eraserNode() const { return eraser; }
    eng::RenderTexture* maskTextureNode() const { return maskTexture; }
    eng::RenderTexture* darkCircleTextureNode() const { return darkCircleTexture; }
    eng::Sprite* noseStripNode() const { return noseStrip; }
    eng::Sprite* eyeCucumber(int i) const { return eyeCucumbers[static_cast<std::size_t>(i)]; }
    eng::Sprite* openEyesNode() const { return openEyes; }
    eng::Sprite* closedEyesNode() const { return closedEyes; }
    eng::Sprite* faceNode() const { return faceBase; }
    eng::Sprite* dirtNode() const { return dirt; }
    eng::Sprite* maskLayerNode() const { return maskLayer; }
    eng::Sprite* brushMaskNode() const { return brushMask; }
    eng::Sprite* waterNode() const { return water; }
    eng::Sprite* darkCircle(int i) const { return darkCircles[static_cast<std::size_t>(i)]; }
    eng::Sprite* lipsNode() const { return lips; }
    eng::Sprite* eyebrowsNode() const { return eyebrows; }
    const std::vector<eng::Sprite*>& faceDotNodes() const { return faceDots; }
    const std::vector<eng::Sprite*>& dropNodes() const { return drops; }
    const std::vector<eng::Sprite*>& eyeDotNodes() const { return eyeDots; }
    const std::vector<eng::Sprite*>& pimpleNodes() const { return pimples; }
    const std::vector<eng::Sprite*>& ringNodes() const { return rings; }

private:
    // Set-up.
    void buildFace();
    void buildRubbing();
    void buildPimples();
    void buildPanel();
    // Touch began.
    bool pressHomeButton();
    bool turnPage();
    void pickTool(int number, eng::Node* iconNode);
    void pickSlice(int which);
    void takeStrip();
    eng::Sprite* makeHeldSprite(int number);
    int counterOf(int number) const;
    // Move rules, one per kind of tool.
    void rubRule(eng::Touch* touch);
    void popperRule();
    void cleanerRule();
    void stripRule();
    void sliceRule();
    void countedRule();
    void dragStrip();
    // Rubbing.
    void stamp(eng::RenderTexture* target, eng::Vec2 current, eng::Vec2 previous, eng::Vec2 offset);
    void checkFaceDots();
    void checkDrops();
    void checkEyeDots();
    void washOffCucumbers();
    void clearTexture(eng::RenderTexture* target);
    // Care.
    void stripFallsOff();
    void peelTest();
    bool layCucumber(int eye);
    // A step is done: its flag, a burst at `burstAt`, the completion test, praise.
    void completeStep(int flag, eng::Vec2 burstAt);
    // The held sprite and its children go; the hand is empty.
    void removeHeldSprite();
    void startEyeTimer();
    void stopEyeTimer();
    void eyeTimerTick(float);
    void eyeCloseTick(float);
    void completionTick(float);
    eng::Vec2 markerPoint() const;
    eng::Vec2 toPanel(eng::Vec2 layerPoint) const;
    void showStripIconAfterPeel();

    // Scene nodes, owned by the scene graph.
    eng::Sprite* background = nullptr;
    eng::Sprite* faceBase = nullptr;
    eng::Sprite* openEyes = nullptr;
    eng::Sprite* closedEyes = nullptr;
    eng::Sprite* eyebrows = nullptr;
    eng::Sprite* lips = nullptr;
    std::array<eng::Sprite*, 2> darkCircles{};    // left, right
    std::array<eng::Sprite*, 2> highlights{};     // left, right
    eng::Sprite* dirt = nullptr;
    eng::Sprite* maskLayer = nullptr;
    eng::Sprite* brushMask = nullptr;
    eng::Sprite* water = nullptr;
    eng::Sprite* noseStrip = nullptr;
    std::array<eng::Sprite*, 2> eyeCucumbers{};   // left, right
    eng::Sprite* eraser = nullptr;
    eng::RenderTexture* maskTexture = nullptr;
    eng::RenderTexture* darkCircleTexture = nullptr;
    eng::ParticleSystem* pimpleParticle = nullptr;
    eng::Sprite* panel = nullptr;
    eng::Sprite* next = nullptr;
    eng::Sprite* prev = nullptr;
    eng::Sprite* homeButton = nullptr;
    std::array<eng::Sprite*, spa::kToolCount> icons{};
    eng::Sprite* blusherPiece = nullptr;
    std::array<eng::Sprite*, 2> slices{};
    eng::Sprite* held = nullptr;
    eng::Sprite* heldMarker = nullptr;
    eng::ParticleSystem* toolParticle = nullptr;
    std::vector<eng::Sprite*> faceDots, eyeDots, drops, pimples, rings;

    // The pickers, one tray per parent space: panel icons, the slices on the plate, and the
    // second group of panel icons with the blusher piece. Each slot's tool number is kept
    // beside it.
    ToolTray firstPickers, slicePickers, secondPickers;
    HeldTool hand;              // the held sprite following the finger
    SoundThrottle rubSounds;    // gated on the layer, shared by rubbing and the blusher

    int tool = 0;               // 0 none held, else 1 to 18
    int slice = 0;              // 0 none, 1 or 2
    std::array<int, 2> eyeSlices{};  // the slice (1 or 2) last laid on the left and right eye
    int pageShown = 0;
    std::array<int, spa::kToolCount + 1> pickCounters{};  // per icon, the last the blusher piece
    std::array<bool, spa::kStepCount> steps{};
    bool completionShownFlag = false;
    unsigned toolSoundId = 0;
    eng::Vec2 touchPoint;
    eng::Vec2 stripStart;
    int dotCounter = 0;
    int dropCounter = 0;
    bool maskFilledFlag = false;
    bool showerBakedFlag = false;
    std::array<int, 5> moveCounters{};  // steamer, blusher, sprays 1 to 3
};
