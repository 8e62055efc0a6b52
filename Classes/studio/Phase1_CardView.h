#pragma once
// Level 3, the greeting card: seven categories opened from a side panel; four put a picture
// on the card (the sticker and the bow can also be dragged about it), three have a pencil
// write a text on it. The done button leaves at any time and pulses once all seven are done.
#include <array>

#include "eng/Types.h"
#include "shell/LevelProtocol.h"
#include "toolkit/HeldTool.h"
#include "toolkit/ToolTray.h"

namespace eng {
class Layer;
class ProgressTimer;
class Sprite;
}
class ParticleSetup;

class Phase1_CardView : public LevelLayer<Phase1_CardView> {
public:
    static constexpr ProtocolRow kRow{.className = "Phase1_CardView", .titleWord = "Corvantis",
                                      .back = BackKeyStyle::Listener, .backDelay = 1.0f,
                                      .input = InputGating::OwnListener, .story = 8};
    static constexpr int kTextRevealTag = 1532697;

    bool init() override;
    // The story is over; the card is playable as it is.
    void StartView();
    // Builds the card and the panels, once.
    void Create_PlayArea();

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    void onTouchesEnded(eng::Touch* touch, eng::Event* event);

    // 1.1 s after each sub-panel done press: the big burst and the pulse once all seven are done.
    void Check_PhaseComplete(float dt = 0);
    // The praise for a picture choice, at most once in 3 s; a third of the draws are silent.
    void appriciation();

    // A finger drags the sticker or the bow.
    bool isDragging() const { return hand.holding(); }

    // Arrays by category use 1..7 and by item 1..10; index 0 stays empty.
    template <class T>
    using PerCategory = std::array<T, 8>;
    template <class T>
    using PerItem = std::array<T, 11>;

    using LevelLayer::voiceId;  // the last voice started (an opening voice or the praise)
    ParticleSetup* burstLayer = nullptr;
    eng::ProgressTimer* textReveal = nullptr;  // the text on the card, null before the first
    eng::Sprite* pencil = nullptr;
    PerCategory<bool> doneFlags{};
    bool isComplete = false;
    PerCategory<bool> voicePlayed{};
    HeldTool hand;         // the sticker or the bow while a finger drags it
    int draggedLayer = 0;  // 3 the sticker, 7 the bow
    ToolTray draggables;   // the sticker, then the bow: the sticker wins where they overlap
    PerCategory<eng::Layer*> subPanels{};
    eng::Layer* mainPanel = nullptr;
    eng::Sprite* mainPanelBackground = nullptr;
    PerCategory<eng::Sprite*> categoryButtons{};
    PerCategory<PerItem<eng::Sprite*>> items{};  // null where a category has fewer than ten
    PerCategory<eng::Sprite*> subPanelBackgrounds{};
    PerCategory<eng::Sprite*> pageDownArrows{};
    PerCategory<eng::Sprite*> pageUpArrows{};
    PerCategory<eng::Sprite*> subPanelDoneButtons{};
    PerCategory<eng::Sprite*> cardLayers{};  // 1, 3, 5 and 7
    PerItem<eng::Vec2> itemSlots{};
    int openCategory = 0;
    eng::Sprite* doneButton = nullptr;
    float xOffset = 0;
    eng::Sprite* background = nullptr;  // its running action is the praise throttle
    eng::Vec2 touchPoint;
    PerCategory<eng::Vec2> subPanelTouchPoints{};

private:
    void openCategoryPanel(int category);
    void closeSubPanel(int category);
    void showPage(int category, int page);
    void choosePicture(int category, int item);
    void chooseText(int category, int item);
    // Every item of the category still, unturned.
    void stopItems(int category);
    // The tap on the chosen item and the endless wobble that marks it.
    void markChosen(int category, int chosen);
    void playSparkle();
};
