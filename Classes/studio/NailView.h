#pragma once
// Level 4, nail art: a hand with five nails and a panel of five categories. Shapes and patterns
// go on all nails at once; a nail is painted by hand after zooming onto it, and apply-all
// copies it to the others; bracelets and rings go on the zoomed-out hand. Once every category
// has been used the level celebrates and the home button pulses.
#include <array>

#include "eng/Types.h"
#include "shell/LevelProtocol.h"
#include "studio/NailViewTables.h"

namespace eng {
class Layer;
class Sprite;
}
class Clipping_finger;

class NailView : public LevelLayer<NailView> {
public:
    static constexpr ProtocolRow kRow{.className = "NailView", .titleWord = "Ombrevale", .back = BackKeyStyle::Listener,
                                      .backDelay = 1.0f, .input = InputGating::OwnListener, .story = 4,
                                      .squeeze = false};
    static constexpr const char* kOpeningVoice = "get ready to stand out with colourful and shiny naills.mp3";

    // The layer keeps its own scale: its story overlay squeezes itself.
    bool init() override;
    // Every frame: the completion check.
    void update(float dt) override;
    // The story is over: the opening voice.
    void StartView();
    void Start_Vocal();

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    void onTouchesEnded(eng::Touch* touch, eng::Event* event);

    // The item column for the current category and page (the argument is not used).
    void funwhichThumbSelected(int unused);
    void ZoomOutHandLayer();
    // The endless rocking that marks the chosen button or item (the float is not used).
    void setRotateEffect(eng::Node* node, float unused);
    void stopRotateEffect(eng::Node* node, float unused);

    // Every frame: the home and done buttons' visibility.
    void HideLevel(float dt = 0);
    void funsoundOn(float dt = 0);
    // The general line of the button pressed last, unless a line played recently.
    void mainThumbVocal();
    // The category voice of button b, once a visit.
    void staring_Vocal(int button);
    // The hand and the panel into "Image_Save.png", handed to the gallery.
    void take_Photo();
    // Leaves for the level map through a 1 s round fade (once).
    void LevelRedirect(float dt = 0);

    // The back key leaves with no timer of the level left to fire.
    void beforeBackKeyLeave() { unscheduleAllCallbacks(); }

    template <class T>
    using PerButton = std::array<T, 6>;  // 1..5; 0 unused
    using Thumbnails = std::array<std::array<eng::Sprite*, nailview::kMaxItems>, nailview::kCategoryCount>;

    int voiceContext = 0;
    bool voiceLock = false;
    eng::Sprite* homeButton = nullptr;
    int selectedFinger = 0;
    eng::Layer* panelLayer = nullptr;
    eng::Layer* handLayer = nullptr;
    eng::Sprite* background = nullptr;  // a running action on it is the input lock
    eng::Sprite* panelBackground = nullptr;
    eng::Sprite* handPicture = nullptr;
    PerButton<eng::Sprite*> tapHints{};
    PerButton<eng::Sprite*> categoryButtons{};
    eng::Sprite* applyAllButton = nullptr;
    eng::Sprite* doneButton = nullptr;
    eng::Vec2 touchPoint;
    eng::Vec2 panelTouchPoint;
    eng::Sprite* cameraButton = nullptr;
    Thumbnails thumbnails{};  // by category; null beyond a category's items
    eng::Sprite* bracelet = nullptr;
    PerButton<eng::Sprite*> rings{};
    int nailCategory = 0;
    int page = 0;
    eng::Sprite* upArrow = nullptr;
    eng::Sprite* downArrow = nullptr;
    unsigned categoryVoiceId = 0;
    PerButton<bool> categoryVoicePlayed{};
    bool isZoomedIn = false;

private:
    void buildPanel();
    void buildThumbnails();
    void buildHand();
    void buildButtons();

    // Tap rules, each in the dispatcher's order.
    void zoomInOnFinger(int finger);
    void pressHomeButton();
    void showPage(int newPage, eng::Sprite* arrow);
    void pressCategoryButton(int button);
    // What an item tap leaves of the dispatcher: a shape ends the item loop, a colour before
    // any zoom the whole touch.
    enum class ItemTap { Missed, Taken, EndsItems, EndsTouch };
    ItemTap tapItem(nailview::Category category, int item);
    void tapShape(int item);
    bool tapColour(int item);
    void tapPattern(int item);
    void tapAdornment(const nailview::AdornmentRow& row, int item);
    void applyAll();
    void zoomOutClosure();

    // A press pulse to 1.1 and back to the button's narrowed scale; an item pulse of a thumbnail.
    void pressPulse(eng::Node* button);
    void itemPulse(eng::Node* thumbnail);
    void lock(float seconds);
    void stopWobbles(nailview::Category category);
    eng::Sprite* thumbnail(nailview::Category category, int item) const { return thumbnails[category][item]; }
    bool hits(const eng::Node* node, eng::Vec2 point) const;
};
