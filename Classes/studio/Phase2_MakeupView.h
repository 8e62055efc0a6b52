#pragma once
// Level 7, makeup: a girl's face built from layers on her body; eight categories on a paged
// bottom panel, each opening its ten items on a paged side panel; an item changes one face
// layer, the same item again takes it off; a slider recolours the hair and the earrings. The
// done button leaves at any time and pulses once every category has had an item.
#include <array>

#include "eng/Slider.h"
#include "eng/Types.h"
#include "shell/LevelProtocol.h"
#include "studio/Phase2_MakeupViewTables.h"
#include "toolkit/ToolTray.h"

namespace eng {
class Sprite;
}
class ParticleSetup;
class SpriteWithHue;

class Phase2_MakeupView : public LevelLayer<Phase2_MakeupView> {
public:
    static constexpr ProtocolRow kRow{.className = "Phase2_MakeupView", .titleWord = "Corvantis",
                                      .back = BackKeyStyle::Listener, .backDelay = 1.0f,
                                      .input = InputGating::OwnListener, .story = 5};

    bool init() override;
    // The story is over; the level waits for the player.
    void StartView();
    // Builds the done button, the face, both panels and the thumbnails, once.
    void Create_PlayArea();

    // The current page of each panel.
    void changeBottomPanel();
    void ChangeSidePanel();

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    void onTouchesEnded(eng::Touch* touch, eng::Event* event);

    // The selected item on the selected category's face layer, or off again.
    void ApplyItemOnCharacter();
    // The slider's value on the hair or the earring, while one of them is selected.
    void valueChanged(eng::Ref* sender, eng::Slider::EventType type);
    // A praise clip, unless the voice lock runs; it does not stop the voice before it.
    void appriciation();
    // Once every category has had an item in this visit: the pulse, the big burst, the thanks.
    void checkViewDone();
    // Nothing applied in any category (the stored hues stay).
    void setDefaultSelection();

    template <class T>
    using PerCategory = std::array<T, makeup::kCategoryCount>;
    template <class T>
    using PerItem = std::array<T, makeup::kItemCount>;

    ParticleSetup* burstLayer = nullptr;
    eng::Sprite* bottomPanel = nullptr;  // its running action is the voice lock
    eng::Sprite* bottomPrev = nullptr;
    eng::Sprite* bottomNext = nullptr;
    PerCategory<eng::Sprite*> categoryButtons{};
    PerCategory<eng::Sprite*> categoryShines{};
    int bottomPage = 0;
    std::array<eng::Sprite*, makeup::kBottomPages> pageDots{};
    int categoryCount = 0;
    eng::Sprite* sidePanel = nullptr;
    eng::Sprite* sidePrev = nullptr;
    eng::Sprite* sideNext = nullptr;
    PerCategory<PerItem<eng::Sprite*>> thumbnails{};
    PerCategory<PerItem<eng::Sprite*>> thumbnailShines{};
    std::vector<int> thumbnailCounts;
    std::vector<eng::Vec2> thumbnailPositions;
    int sidePage = 0;
    int selectedCategory = -1;
    int selectedItem = -1;
    PerCategory<int> usedFlags{};
    eng::Sprite* body = nullptr;
    std::array<eng::Sprite*, makeup::kFaceCount> faceLayers{};
    eng::Slider* hueSlider = nullptr;
    using LevelLayer::voiceId;  // the last voice started (a prompt, praise or the thanks)
    float xOffset = 0;
    eng::Sprite* doneButton = nullptr;
    eng::Sprite* background = nullptr;
    eng::Vec2 touchPoint;

    // The hair or the earring, through the hue shader.
    SpriteWithHue* hueLayer(makeup::Face face) const;

private:
    ToolTray buttonTray;     // the eight category buttons, in the bottom panel's space
    ToolTray thumbnailTray;  // the eighty thumbnails, category by category, in the side panel's space

    void buildFace();
    void buildBottomPanel();
    void buildSidePanel();
    void buildSlider();
    void pressDone();
    // A tap on a paging arrow: usable and not bouncing.
    bool takesArrowTap(eng::Sprite* arrow, eng::Vec2 inPanel) const;
    void turnPage(eng::Sprite* arrow, int& page, int step, void (Phase2_MakeupView::*show)());
    void selectCategory(int category);
    void chooseItem(int item);
    void takeOff(const makeup::Category& row);
    void putOn(const makeup::Category& row, int item);
    void showHueOf(const makeup::Category& row);
    void resetHueForNewItem(const makeup::Category& row);
    void playPrompt(const char* prompt);
};

// The shine's endless twinkle with three random numbers drawn now.
void twinkle(eng::Node* shine);
// The endless wobble that marks a chosen category button or item.
void wobble(eng::Node* node);
