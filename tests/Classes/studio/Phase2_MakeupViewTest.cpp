// The makeup level played headless: taps on the panels' buttons, arrows and thumbnails where a
// player sees them, drags on the hue slider, checked against the face and what plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../support/LevelFixture.h"
#include "eng/Image.h"
#include "eng/ParticleSystem.h"
#include "eng/Random.h"
#include "eng/Slider.h"
#include "eng/Sprite.h"
#include "eng/Texture2D.h"
#include "shell/Globals.h"
#include "shell/LevelScreen.h"
#include "studio/Phase2_MakeupView.h"
#include "toolkit/Helpers.h"
#include "toolkit/ParticleSetup.h"
#include "toolkit/SpriteWithHue.h"

namespace {

using eng::Vec2;
using makeup::Face;

// Where a player taps, each in the space of the node it sits in.
Vec2 buttonAt(int category) { return {category % 2 == 0 ? 170.0f : 470.0f, 70}; }  // bottom panel
const Vec2 kBottomPrevAt{-30, 70};
const Vec2 kBottomNextAt{670, 70};
Vec2 thumbnailAt(int item) {  // side panel: rows 120 apart, the thumbnail standing on its point
    const float rows[] = {450, 330, 210, 90};
    return {90, rows[item < 8 ? item % 4 : item - 8] + 50};
}
const Vec2 kSidePrevAt{90, 650};
const Vec2 kSideNextAt{90, 10};
const Vec2 kDoneAt{1094, 698};  // layer

std::string imageOf(const eng::Sprite* sprite) {
    return sprite && sprite->getTexture() ? sprite->getTexture()->getSourceName() : std::string();
}

std::string numbered(const char* format, int k) { return getFormatedString(format, k); }

bool hidden(const eng::Node* node) { return node->getScaleX() == 0 && node->getScaleY() == 0; }

class MakeupTest : public levelentry::LevelTest<Phase2_MakeupView> {
public:
    void SetUp() override {
        LevelTest::SetUp();
        if (HasFatalFailure()) return;
        closeStory();
    }

    Vec2 inLayer(eng::Node* space, Vec2 at) const { return mk->convertToNodeSpace(space->convertToWorldSpace(at)); }
    void tapIn(eng::Node* space, Vec2 at) { drive->tap(inLayer(space, at)); }
    void tapBottom(Vec2 at) { tapIn(mk->bottomPanel, at); }
    void tapSide(Vec2 at) { tapIn(mk->sidePanel, at); }

    // The category's page shown, its button tapped, the slide and the pause over.
    void select(int category) {
        while (mk->bottomPage < category / 2) {
            tapBottom(kBottomNextAt);
            h.advance(1.05);
        }
        while (mk->bottomPage > category / 2) {
            tapBottom(kBottomPrevAt);
            h.advance(1.05);
        }
        h.advance(0.15);  // the buttons' scale-in
        tapBottom(buttonAt(category));
        h.advance(0.55);
    }
    int sidePageOf(int item) const { return item < 4 ? 0 : item < 8 ? 1 : 2; }
    // The item's side page shown, its thumbnail tapped and the pause over.
    void choose(int item) {
        while (mk->sidePage < sidePageOf(item)) {
            tapSide(kSideNextAt);
            h.advance(1.05);
        }
        while (mk->sidePage > sidePageOf(item)) {
            tapSide(kSidePrevAt);
            h.advance(1.05);
        }
        h.advance(0.15);
        tapSide(thumbnailAt(item));
        h.advance(0.55);
    }

    // A drag along the slider's track from one fraction of its length to another.
    Vec2 onSlider(float fraction) const {
        const eng::Size track = mk->hueSlider->getContentSize();
        return mk->convertToNodeSpace(mk->hueSlider->convertToWorldSpace(Vec2(track.width * fraction, track.height / 2)));
    }
    void dragSlider(float from, float to) {
        drive->pick(onSlider(from));
        drive->stroke(onSlider(to), 4);
        drive->release();
    }

    eng::Sprite* face(Face f) const { return mk->faceLayers[static_cast<std::size_t>(f)]; }
    SpriteWithHue* hair() const { return mk->hueLayer(makeup::Hair); }
    SpriteWithHue* earring() const { return mk->hueLayer(makeup::Earring); }
    std::size_t mark() const { return levelentry::audioMark(h); }
    std::vector<std::string> effectsSince(std::size_t from) const { return levelentry::effectsSince(h, from); }
    std::size_t sparkles() const { return h.findAll<eng::ParticleSystem>(mk->burstLayer).size(); }
    bool logged(const std::string& line) const {
        const auto lines = h.debugLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The bottom panel's voice lock and the touch pause both over.
    void quiet() { h.advance(3.05); }

    Phase2_MakeupView*& mk = level;
};

TEST_F(MakeupTest, SetUpBuildsTheFaceOnTheBodyAndWaitsWithPageZero) {
    // The face layers are the body's children in the table's order, shown or hidden as it says.
    std::vector<eng::Node*> children(mk->body->getChildren().begin(), mk->body->getChildren().end());
    ASSERT_EQ(children.size(), static_cast<std::size_t>(makeup::kFaceCount));
    for (int f = 0; f < makeup::kFaceCount; ++f) {
        EXPECT_EQ(children[static_cast<std::size_t>(f)], face(static_cast<Face>(f))) << f;
        EXPECT_EQ(imageOf(face(static_cast<Face>(f))), makeup::kFaceLayers[static_cast<std::size_t>(f)].image) << f;
    }
    EXPECT_TRUE(face(makeup::Hair)->isVisible());
    EXPECT_FALSE(face(makeup::Blush)->isVisible());
    EXPECT_FALSE(face(makeup::EyeShadow)->isVisible());
    EXPECT_FALSE(earring()->isVisible());
    EXPECT_FALSE(face(makeup::EarringShine)->isVisible());
    EXPECT_NE(dynamic_cast<SpriteWithHue*>(face(makeup::Hair)), nullptr);
    EXPECT_NE(dynamic_cast<SpriteWithHue*>(face(makeup::Earring)), nullptr);
    EXPECT_EQ(dynamic_cast<SpriteWithHue*>(face(makeup::EarringShine)), nullptr);
    EXPECT_FLOAT_EQ(hair()->getHue(), 0);

    // The slider: hidden, at 0.2 within 0 to 6.8, dragged within 0.2 to 6.5, standing at the right.
    eng::Slider* slider = mk->hueSlider;
    EXPECT_TRUE(hidden(slider));
    EXPECT_FLOAT_EQ(slider->getValue(), 0.2f);
    EXPECT_FLOAT_EQ(slider->getMinimumValue(), 0);
    EXPECT_FLOAT_EQ(slider->getMaximumValue(), 6.8f);
    EXPECT_FLOAT_EQ(slider->getMinimumAllowedValue(), 0.2f);
    EXPECT_FLOAT_EQ(slider->getMaximumAllowedValue(), 6.5f);
    EXPECT_FLOAT_EQ(slider->getRotation(), 90);
    EXPECT_EQ(slider->getLocalZOrder(), 90);
    EXPECT_EQ(slider->getPosition(), Vec2(954, 384));

    // Page 0 shows categories 0 and 1; its dot is the current one; previous dimmed.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(hidden(mk->categoryButtons[static_cast<std::size_t>(i)]), i >= 2) << i;
    EXPECT_EQ(imageOf(mk->pageDots[0]), "Common_round2.png");
    EXPECT_EQ(imageOf(mk->pageDots[1]), "Common_round.png");
    EXPECT_EQ(mk->bottomPrev->getOpacity(), 150);
    EXPECT_EQ(mk->bottomNext->getOpacity(), 255);
    // Nothing selected; the side panel waits outside the left edge.
    EXPECT_EQ(mk->selectedCategory, -1);
    EXPECT_LT(mk->sidePanel->convertToWorldSpace(Vec2(mk->sidePanel->getContentSize().width, 0)).x, 0);
    for (int* global : {&SetEyeBall, &SetEyeBrow, &SetBlush, &SetHair, &SetEyeShadow, &SetLipstick, &SetEyeLash, &SetEarring})
        EXPECT_EQ(*global, -1);
    // The parts a player taps are on the window.
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    for (Vec2 at : {mk->bottomPanel->convertToWorldSpace(buttonAt(0)), mk->bottomPanel->convertToWorldSpace(buttonAt(1)),
                    mk->bottomPanel->convertToWorldSpace(kBottomNextAt), mk->convertToWorldSpace(kDoneAt)}) {
        EXPECT_GT(at.x, 0);
        EXPECT_LT(at.x, win.width);
        EXPECT_GT(at.y, 0);
        EXPECT_LT(at.y, win.height);
    }
}

// Each page of the bottom panel: its two buttons, its dot, the arrows dimmed exactly at the ends.
TEST_F(MakeupTest, BottomPagingShowsTwoCategoriesAPageAndDimsTheEnds) {
    struct Page {
        int page;
        int prev, next;
    };
    const Page forward[] = {{1, 255, 255}, {2, 255, 255}, {3, 255, 150}};
    for (const Page& p : forward) {
        tapBottom(kBottomNextAt);
        h.advance(1.05);
        EXPECT_EQ(mk->bottomPage, p.page);
        EXPECT_EQ(mk->bottomPrev->getOpacity(), p.prev) << p.page;
        EXPECT_EQ(mk->bottomNext->getOpacity(), p.next) << p.page;
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(hidden(mk->categoryButtons[static_cast<std::size_t>(i)]), i / 2 != p.page) << p.page << " " << i;
        for (int d = 0; d < 4; ++d)
            EXPECT_EQ(imageOf(mk->pageDots[static_cast<std::size_t>(d)]), d == p.page ? "Common_round2.png" : "Common_round.png");
    }
    // The dimmed next arrow on the last page does nothing, not even a sound.
    const std::size_t from = mark();
    tapBottom(kBottomNextAt);
    h.advance(1.05);
    EXPECT_EQ(mk->bottomPage, 3);
    EXPECT_TRUE(effectsSince(from).empty());
    const Page back[] = {{2, 255, 255}, {1, 255, 255}, {0, 150, 255}};
    for (const Page& p : back) {
        tapBottom(kBottomPrevAt);
        h.advance(1.05);
        EXPECT_EQ(mk->bottomPage, p.page);
        EXPECT_EQ(mk->bottomPrev->getOpacity(), p.prev) << p.page;
        EXPECT_EQ(mk->bottomNext->getOpacity(), p.next) << p.page;
    }
    tapBottom(kBottomPrevAt);
    h.advance(1.05);
    EXPECT_EQ(mk->bottomPage, 0);
}

// An arrow's tap: its sound, its bounce, and every touch in the next second ignored; a tap on
// the bouncing arrow is ignored even with the input back on.
TEST_F(MakeupTest, AnArrowTapPausesInputForASecondAndItsBounceLocksIt) {
    std::size_t from = mark();
    tapBottom(kBottomNextAt);
    EXPECT_EQ(effectsSince(from), std::vector<std::string>{"other button.mp3"});
    EXPECT_GT(mk->bottomNext->getNumberOfRunningActions(), 0u);
    h.advance(0.5);
    tapBottom(kBottomNextAt);
    EXPECT_EQ(mk->bottomPage, 1) << "inside the pause";
    h.advance(0.4);  // the touch comes down about 0.97 s after the first
    tapBottom(kBottomNextAt);
    EXPECT_EQ(mk->bottomPage, 1) << "still inside the pause";
    h.advance(0.1);
    tapBottom(kBottomNextAt);
    EXPECT_EQ(mk->bottomPage, 2) << "after the pause";
    // The bounce alone: input back on at once, the arrow still bouncing.
    mk->EnableTouch();
    tapBottom(kBottomNextAt);
    EXPECT_EQ(mk->bottomPage, 2);
    h.advance(1.05);
    tapBottom(kBottomNextAt);
    EXPECT_EQ(mk->bottomPage, 3);
}

// The side panel pages 0-3, 4-7 and 8-9 of the selected category, arrows dimmed at the ends.
TEST_F(MakeupTest, SidePagingShowsTheSelectedCategorysItemsByPage) {
    select(2);
    struct Page {
        int page, first, last, prev, next;
    };
    auto expectPage = [&](const Page& p) {
        EXPECT_EQ(mk->sidePage, p.page);
        EXPECT_EQ(mk->sidePrev->getOpacity(), p.prev) << p.page;
        EXPECT_EQ(mk->sideNext->getOpacity(), p.next) << p.page;
        for (int c = 0; c < 8; ++c)
            for (int k = 0; k < 10; ++k)
                EXPECT_EQ(hidden(mk->thumbnails[c][k]), !(c == mk->selectedCategory && k >= p.first && k <= p.last))
                    << c << " " << k;
    };
    expectPage({0, 0, 3, 150, 255});
    tapSide(kSidePrevAt);  // dimmed
    h.advance(1.05);
    expectPage({0, 0, 3, 150, 255});
    for (Page p : {Page{1, 4, 7, 255, 255}, Page{2, 8, 9, 255, 150}}) {
        tapSide(kSideNextAt);
        h.advance(1.05);
        expectPage(p);
    }
    tapSide(kSideNextAt);  // dimmed
    h.advance(1.05);
    EXPECT_EQ(mk->sidePage, 2);
    tapSide(kSidePrevAt);
    h.advance(1.05);
    expectPage({1, 4, 7, 255, 255});
    // Selecting a category brings its side panel back to page 0.
    select(3);
    expectPage({0, 0, 3, 150, 255});
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(hidden(mk->thumbnails[3][k]));
}

// Selecting a category: the tap sound, its prompt, its button wobbling alone, the side panel out,
// refilled and back in next to the left edge.
TEST_F(MakeupTest, SelectingACategoryWobblesItsButtonAndSlidesItsItemsIn) {
    std::size_t from = mark();
    tapBottom(buttonAt(1));
    EXPECT_EQ(mk->selectedCategory, 1);
    EXPECT_EQ(effectsSince(from), (std::vector<std::string>{"Tap button.mp3", "choose a nice shape of eye brows.mp3"}));
    EXPECT_GT(mk->categoryButtons[1]->getNumberOfRunningActions(), 0u);
    h.advance(0.45);
    EXPECT_NEAR(mk->sidePanel->getPositionX(), -62, 0.5);
    EXPECT_NEAR(mk->sidePanel->getPositionY(), 404, 0.5);
    EXPECT_NE(mk->categoryButtons[1]->getRotation(), 0);
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(hidden(mk->thumbnails[1][k]));
    EXPECT_TRUE(hidden(mk->thumbnails[0][0]));
    // The thumbnails are on the window.
    const Vec2 top = mk->sidePanel->convertToWorldSpace(thumbnailAt(0));
    EXPECT_GT(top.x, 0);
    EXPECT_LT(top.y, 768);

    // Another category: the first one stops and stands straight; the panel slides out of view
    // with the old items, changes them there and comes back.
    h.advance(0.1);
    tapBottom(buttonAt(0));
    EXPECT_EQ(mk->selectedCategory, 0);
    EXPECT_EQ(mk->categoryButtons[1]->getRotation(), 0);
    EXPECT_EQ(mk->categoryButtons[1]->getNumberOfRunningActions(), 0u);
    EXPECT_GT(mk->categoryButtons[0]->getNumberOfRunningActions(), 0u);
    h.advance(0.15);
    EXPECT_LT(mk->sidePanel->getPositionX(), -230);
    EXPECT_FALSE(hidden(mk->thumbnails[1][0]));
    h.advance(0.1);
    EXPECT_TRUE(hidden(mk->thumbnails[1][0]));
    h.advance(0.25);
    EXPECT_NEAR(mk->sidePanel->getPositionX(), -62, 0.5);
    EXPECT_FALSE(hidden(mk->thumbnails[0][0]));
}

// The selected category's button again: no sound, no pause, no prompt; the same touch goes no further.
TEST_F(MakeupTest, TheSelectedCategoryAgainDoesNothing) {
    select(0);
    quiet();
    const std::size_t from = mark();
    tapBottom(buttonAt(0));
    EXPECT_TRUE(effectsSince(from).empty());
    // No pause: a thumbnail takes the very next tap.
    tapSide(thumbnailAt(1));
    EXPECT_EQ(SetEyeBall, 1);
}

// A wobbling category keeps its wobble across bottom pages.
TEST_F(MakeupTest, PagingKeepsTheSelectedCategoryAndItsWobble) {
    select(0);
    tapBottom(kBottomNextAt);
    h.advance(1.05);
    EXPECT_EQ(mk->selectedCategory, 0);
    tapBottom(kBottomPrevAt);
    h.advance(1.05);
    EXPECT_GT(mk->categoryButtons[0]->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(hidden(mk->categoryButtons[0]));
}

// Every category: a new item changes its face layer, sets its global and logs it, sparkles at its
// point after 0.1 s and wobbles its thumbnail; the same item again takes it off.
struct ItemCase {
    int category;
    Face layer;
    const char* itemFormat;
    const char* log;
    const char* defaultImage;  // null: hidden when taken off
    bool sliderWithItem;       // the slider shows with a new item
    bool sliderAfterOff;       // and is still shown once the item is taken off
};
const ItemCase kItemCases[] = {
    {0, makeup::Eyeball, "MakeupUse_1_%d.png", "SetEyeBall===%d", "Makeup_CharEyeball.png", false, false},
    {1, makeup::EyeBrows, "MakeupUse_2_%d.png", "SetEyeBrow===%d", "Makeup_CharEyeBrow.png", false, false},
    {2, makeup::Blush, "MakeupUse_3_%d.png", "SetBlush===%d", nullptr, false, false},
    {3, makeup::Hair, "MakeupUse_4_%d.png", "SetHair===%d", "Makeup_CharHair.png", true, true},
    {4, makeup::EyeShadow, "MakeupUse_5_%d.png", "SetEyeShadow===%d", nullptr, false, false},
    {5, makeup::Lips, "MakeupUse_6_%d.png", "SetLipstick===%d", "Makeup_CharLip.png", false, false},
    {6, makeup::EyeLashes, "MakeupUse_7_%d.png", "SetEyeLash===%d", "Makeup_CharEyeLiner.png", false, false},
    {7, makeup::Earring, "MakeupUse_8_%d.png", "SetEarring===%d", nullptr, true, false},
};
int* const kGlobals[] = {&SetEyeBall, &SetEyeBrow, &SetBlush, &SetHair, &SetEyeShadow, &SetLipstick, &SetEyeLash, &SetEarring};

class MakeupItems : public MakeupTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(MakeupItems, ANewItemPutsItOnAndTheSameAgainTakesItOff) {
    const ItemCase& c = GetParam();
    select(c.category);
    for (int k : {5, 9, 2}) {
        const std::size_t before = sparkles();
        choose(k);
        EXPECT_EQ(*kGlobals[c.category], k);
        EXPECT_TRUE(face(c.layer)->isVisible());
        EXPECT_EQ(imageOf(face(c.layer)), numbered(c.itemFormat, k));
        EXPECT_TRUE(logged(numbered(c.log, k))) << numbered(c.log, k);
        EXPECT_EQ(sparkles(), before + 1);
        for (int j = 0; j < 10; ++j)
            EXPECT_EQ(mk->thumbnails[c.category][j]->getNumberOfRunningActions() > 0, j == k) << k << " " << j;
        EXPECT_EQ(mk->usedFlags[static_cast<std::size_t>(c.category)], 1);
        EXPECT_EQ(hidden(mk->hueSlider), !c.sliderWithItem) << k;
    }
    // The same item again: off, the default image or hidden, nothing wobbling; still "used".
    choose(2);
    EXPECT_EQ(*kGlobals[c.category], -1);
    if (c.defaultImage) {
        EXPECT_TRUE(face(c.layer)->isVisible());
        EXPECT_EQ(imageOf(face(c.layer)), c.defaultImage);
    } else {
        EXPECT_FALSE(face(c.layer)->isVisible());
    }
    EXPECT_EQ(hidden(mk->hueSlider), !c.sliderAfterOff);
    for (int j = 0; j < 10; ++j) {
        EXPECT_EQ(mk->thumbnails[c.category][j]->getNumberOfRunningActions(), 0u) << j;
        EXPECT_EQ(mk->thumbnails[c.category][j]->getRotation(), 0) << j;
    }
    // And on again.
    choose(2);
    EXPECT_EQ(*kGlobals[c.category], 2);
    EXPECT_EQ(imageOf(face(c.layer)), numbered(c.itemFormat, 2));
}

INSTANTIATE_TEST_SUITE_P(Categories, MakeupItems, ::testing::ValuesIn(kItemCases),
                         [](const auto& info) { return "category_" + std::to_string(info.param.category); });

// The sparkle comes 0.1 s after the choice, on the one burst layer, at the category's point.
TEST_F(MakeupTest, TheSparkleComesATenthOfASecondAfterTheChoice) {
    select(5);
    tapSide(thumbnailAt(3));
    EXPECT_EQ(sparkles(), 0u);
    h.advance(0.12);
    const auto systems = h.findAll<eng::ParticleSystem>(mk->burstLayer);
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_EQ(systems[0]->getPosition(), Vec2(551, 297));
}

// The earring and its shine show and hide together; the shine takes the item's shine picture and
// twinkles, and an earlier earring's twinkle goes on beside the new one.
TEST_F(MakeupTest, TheEarringsShineFollowsTheItem) {
    select(7);
    eng::Sprite* shine = face(makeup::EarringShine);
    choose(4);
    EXPECT_TRUE(shine->isVisible());
    EXPECT_EQ(imageOf(shine), "Shine_MakeupUse_8_4.png");
    EXPECT_EQ(shine->getNumberOfRunningActions(), 1u);
    choose(6);
    EXPECT_EQ(imageOf(shine), "Shine_MakeupUse_8_6.png");
    EXPECT_EQ(shine->getNumberOfRunningActions(), 2u);
    choose(6);
    EXPECT_FALSE(shine->isVisible());
    EXPECT_FALSE(earring()->isVisible());
}

// A new earring's shine twinkles with three numbers drawn for it: a wait of 0.5 + 0.5 r1 s, a
// fade in over 1 + r2 s and out over 1 + 0.5 r3 s, again and again.
TEST_F(MakeupTest, TheEarringsTwinkleTakesItsTimesFromThreeDraws) {
    select(7);  // inside the prompt's lock no praise draws a number
    eng::setRandomSequence({0, 4294967295u, 0});
    tapSide(thumbnailAt(1));
    eng::Sprite* shine = face(makeup::EarringShine);
    const double start = h.now() - 1.0 / 60;  // the touch came down one frame ago
    struct Sample {
        double at;
        int opacity;
    };
    // Wait 0.5 s, fade in over 2 s (from full: no change), out over 1 s, wait, in over 2 s.
    for (Sample s : {Sample{2.4, 255}, Sample{3.0, 128}, Sample{3.6, 0}, Sample{5.0, 128}}) {
        h.advanceTo(start + s.at);
        EXPECT_NEAR(shine->getOpacity(), s.opacity, 12) << s.at;
    }
}

// A new hair or earring item: the slider shows at 0.2 while the item keeps its own colours.
TEST_F(MakeupTest, ANewHairOrEarringItemShowsTheSliderAtItsLowestDraggedValue) {
    struct Case {
        int category;
        float* stored;
        Face layer;
    };
    for (const Case& c : {Case{3, &SetColorHair, makeup::Hair}, Case{7, &SetColorEarring, makeup::Earring}}) {
        select(c.category);
        EXPECT_TRUE(hidden(mk->hueSlider)) << "selecting hides it";
        choose(1);
        EXPECT_FLOAT_EQ(mk->hueSlider->getScale(), 1) << c.category;
        EXPECT_FLOAT_EQ(mk->hueSlider->getValue(), 0.2f);
        EXPECT_FLOAT_EQ(*c.stored, 0);
        EXPECT_FLOAT_EQ(mk->hueLayer(c.layer)->getHue(), 0);
        // Dragging sets a hue inside the allowed range, stored and logged.
        dragSlider(0.2f, 0.6f);
        const float hue = mk->hueLayer(c.layer)->getHue();
        EXPECT_GE(hue, 0.2f);
        EXPECT_LE(hue, 6.5f);
        EXPECT_GT(hue, 0.2f);
        EXPECT_FLOAT_EQ(*c.stored, hue);
        EXPECT_FLOAT_EQ(mk->hueSlider->getValue(), hue);
        quiet();
    }
    EXPECT_TRUE(logged("SetColorHair==0.200000"));
    EXPECT_TRUE(logged("SetColorEarring==0.200000"));
}

// Values from code are clamped to 0..6.8, drags to 0.2..6.5; other categories ignore the slider.
TEST_F(MakeupTest, TheSliderClampsCodeToItsBoundsAndDragsToItsAllowedRange) {
    select(3);
    choose(0);
    struct Set {
        float in, out;
    };
    for (Set s : {Set{-1, 0}, Set{3, 3}, Set{10, 6.8f}, Set{6.8f, 6.8f}}) {
        mk->hueSlider->setValue(s.in);
        EXPECT_FLOAT_EQ(hair()->getHue(), s.out) << s.in;
        EXPECT_FLOAT_EQ(SetColorHair, s.out) << s.in;
    }
    dragSlider(0.5f, 1.5f);  // past the top end
    EXPECT_FLOAT_EQ(SetColorHair, 6.5f);
    dragSlider(0.5f, -0.5f);  // past the bottom end
    EXPECT_FLOAT_EQ(SetColorHair, 0.2f);
    quiet();
    select(0);  // the slider hides; a value set now recolours nothing
    mk->hueSlider->setValue(4);
    EXPECT_FLOAT_EQ(SetColorHair, 0.2f);
    EXPECT_FLOAT_EQ(hair()->getHue(), 0.2f);
}

// The slider takes its drag during the level's pause after a new item, and its touch never reaches
// the level.
TEST_F(MakeupTest, TheSliderWorksDuringTheLevelsPause) {
    select(3);
    tapSide(thumbnailAt(2));
    h.advance(0.1);
    ASSERT_FALSE(hidden(mk->hueSlider));
    dragSlider(0.3f, 0.7f);
    EXPECT_GT(SetColorHair, 0.2f);
    EXPECT_FLOAT_EQ(hair()->getHue(), SetColorHair);
}

// A touch on the shown slider is the slider's alone: the level's own listener, on and idle,
// sees neither its start nor its end.
TEST_F(MakeupTest, TheSlidersTouchNeverReachesTheLevel) {
    select(7);
    choose(2);
    quiet();
    const std::size_t before = h.debugLines().size();
    dragSlider(0.4f, 0.8f);
    const auto lines = h.debugLines();
    for (std::size_t i = before; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind("Vec2(", 0), std::string::npos) << lines[i];
    EXPECT_GT(SetColorEarring, 0.2f);
    // The same lift off the slider reaches the level.
    drive->tap(Vec2(600, 500));
    EXPECT_TRUE(logged("Vec2(POSX*600, POSY*500)"));
}

// Selecting the hair or the earrings again recolours its layer from the stored hue, the slider
// still hidden; taking the hair off keeps hue and slider; taking the earrings off hides it.
TEST_F(MakeupTest, StoredHuesComeBackAndTakingItemsOffKeepsOrHidesTheSlider) {
    select(3);
    choose(4);
    mk->hueSlider->setValue(2.5f);
    quiet();
    select(7);
    choose(3);
    mk->hueSlider->setValue(1.5f);
    quiet();
    select(0);
    hair()->setHue(0);  // as if it had lost it: the selection sets it again
    select(3);
    EXPECT_TRUE(hidden(mk->hueSlider));
    EXPECT_FLOAT_EQ(hair()->getHue(), 2.5f);
    EXPECT_FLOAT_EQ(mk->hueSlider->getValue(), 2.5f);
    // Hair off: default image, hue kept, slider as it was (hidden).
    choose(4);
    EXPECT_EQ(imageOf(hair()), "Makeup_CharHair.png");
    EXPECT_FLOAT_EQ(hair()->getHue(), 2.5f);
    EXPECT_TRUE(hidden(mk->hueSlider));
    quiet();
    // With the slider shown: a new item shows it, taking the hair off leaves it shown.
    choose(5);
    mk->hueSlider->setValue(1.0f);
    quiet();
    choose(5);
    EXPECT_FALSE(hidden(mk->hueSlider));
    EXPECT_FLOAT_EQ(hair()->getHue(), 1.0f);
    quiet();
    // Earrings: selecting recolours; taking them off hides the slider.
    select(7);
    EXPECT_FLOAT_EQ(earring()->getHue(), 1.5f);
    choose(1);
    EXPECT_FALSE(hidden(mk->hueSlider));
    quiet();
    choose(1);
    EXPECT_TRUE(hidden(mk->hueSlider));
    EXPECT_FALSE(earring()->isVisible());
}

// Praise at most once in 2 s and without stopping the voice before; a prompt skipped inside that
// lock; a prompt stops the last voice and locks praise for 3 s.
TEST_F(MakeupTest, PraiseAndPromptsShareTheBottomPanelsVoiceLock) {
    // The voices: praise clips and prompts, not the tap and sparkle sounds.
    auto voices = [&](std::size_t from) {
        std::vector<std::string> out;
        for (const std::string& f : effectsSince(from)) {
            const bool praise = std::find(makeup::kPraise.begin(), makeup::kPraise.end(), f) != makeup::kPraise.end();
            const bool prompt = std::any_of(makeup::kCategories.begin(), makeup::kCategories.end(),
                                            [&](const makeup::Category& c) { return f == c.prompt; });
            if (praise || prompt) out.push_back(f);
        }
        return out;
    };
    std::size_t from = mark();
    tapBottom(buttonAt(0));  // the prompt
    const unsigned prompt = levelentry::lastEffectId(h, "select a suitable eye lenses.mp3");
    ASSERT_NE(prompt, 0u);
    h.advance(0.55);
    tapSide(thumbnailAt(0));  // inside the prompt's 3 s: no praise
    h.advance(0.55);
    EXPECT_EQ(voices(from), std::vector<std::string>{"select a suitable eye lenses.mp3"});
    h.advance(2.0);  // the lock is over at 3.0 s
    from = mark();
    tapSide(thumbnailAt(1));
    std::vector<std::string> praised = voices(from);
    ASSERT_EQ(praised.size(), 1u);
    EXPECT_NE(std::find(makeup::kPraise.begin(), makeup::kPraise.end(), praised[0]), makeup::kPraise.end());
    EXPECT_EQ(mk->voiceId, levelentry::lastEffectId(h, praised[0]));
    // Inside its 2 s: no second praise, and a prompt of another category is skipped too.
    h.advance(0.55);
    from = mark();
    tapSide(thumbnailAt(2));
    h.advance(0.55);
    tapBottom(buttonAt(1));
    EXPECT_TRUE(voices(from).empty());
    EXPECT_EQ(mk->selectedCategory, 1);
    // After the lock: a prompt stops the praise; praise never stops a voice.
    h.advance(1.0);
    tapBottom(buttonAt(0));
    EXPECT_TRUE(levelentry::effectStopped(h, levelentry::lastEffectId(h, praised[0])));
    EXPECT_FALSE(levelentry::effectStopped(h, prompt)) << "praise left the prompt playing";
}

// Every praise clip can come; the draw is a 32-bit number modulo 18.
TEST_F(MakeupTest, TheEighteenPraiseClipsAreTheDrawsModulo18) {
    for (std::uint32_t n = 0; n < 18; ++n) {
        h.advance(2.05);
        eng::setRandomSequence({n + 18 * n});
        const std::size_t from = mark();
        mk->appriciation();
        EXPECT_EQ(effectsSince(from), std::vector<std::string>{makeup::kPraise[n]});
    }
}

// One item choice in every category celebrates once: the pulse, a new burst layer at z 1000 with
// the big burst, the thanks; later choices do not celebrate again.
TEST_F(MakeupTest, OneItemInEveryCategoryCelebratesOnce) {
    for (int c = 0; c < 7; ++c) {
        select(c);
        choose(c % 4);
    }
    EXPECT_EQ(mk->doneButton->getNumberOfRunningActions(), 0u);
    select(7);
    std::size_t from = mark();
    tapSide(thumbnailAt(0));
    const auto played = effectsSince(from);
    EXPECT_EQ(levelentry::count(played, makeup::kCelebration), 1u);
    EXPECT_EQ(mk->voiceId, levelentry::lastEffectId(h, makeup::kCelebration));
    EXPECT_NE(mk->doneButton->getActionByTag(kPulseTag), nullptr);
    for (int flag : mk->usedFlags) EXPECT_EQ(flag, 2);
    std::vector<ParticleSetup*> layers;
    for (eng::Node* child : mk->getChildren())
        if (auto* p = dynamic_cast<ParticleSetup*>(child); p && p != mk->burstLayer) layers.push_back(p);
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0]->getLocalZOrder(), 1000);
    h.step();
    EXPECT_FALSE(h.findAll<eng::ParticleSystem>(layers[0]).empty());
    EXPECT_TRUE(levelentry::count(effectsSince(from), "Tool Complete 1.mp3") == 1);
    // More choices, also taking items off: no second celebration, flags stay 2.
    h.advance(0.55);
    from = mark();
    for (int k : {0, 1, 1}) {
        choose(k);
        h.advance(2.0);
    }
    select(0);
    choose(2);
    EXPECT_EQ(levelentry::count(effectsSince(from), makeup::kCelebration), 0u);
    for (int flag : mk->usedFlags) EXPECT_EQ(flag, 2);
}

// The done button leaves at any time: both listeners off, its tap sound, a press up by a tenth and
// back in 0.5 s each, then a 0.5 s round fade; nothing else happens during the press.
TEST_F(MakeupTest, TheDoneButtonPressesAndLeavesOnce) {
    h.advanceTo(1.2);
    std::size_t from = mark();
    tapIn(mk, kDoneAt);
    EXPECT_EQ(effectsSince(from), std::vector<std::string>{"other button.mp3"});
    h.advance(0.48);
    EXPECT_NEAR(mk->doneButton->getScaleX(), 1.1f, 0.01f);
    // A second tap and the back key during the press do nothing.
    tapIn(mk, kDoneAt);
    h.keyBack();
    h.step();
    tapBottom(kBottomNextAt);
    EXPECT_EQ(mk->bottomPage, 0);
    EXPECT_TRUE(h.events("transition").empty());
    h.advance(0.6);
    ASSERT_TRUE(levelentry::onlyRoundFadeTo(h, 0.5, "LevelScreen"));
    h.advance(1.0);
    EXPECT_TRUE(levelentry::onlyRoundFadeTo(h, 0.5, "LevelScreen"));
    EXPECT_NE(h.find<LevelScreen>(), nullptr);
}

// The pulse's scale at the tap is the press's starting point.
TEST_F(MakeupTest, TheDonePressStartsFromThePulsesScale) {
    ScaleInOutEffect(mk->doneButton);
    h.advance(0.25);
    const float atTap = mk->doneButton->getScaleX();
    ASSERT_GT(atTap, 1.01f);
    tapIn(mk, kDoneAt);
    h.advance(0.5);
    // The pulse keeps running alongside; the press's own target is the tap's scale + 0.1.
    EXPECT_GT(mk->doneButton->getScaleX(), atTap);
    h.advance(0.6);
    EXPECT_TRUE(levelentry::onlyRoundFadeTo(h, 0.5, "LevelScreen"));
}

// The back key: the story first, else a 1 s round fade, once; the done press after it asks for nothing.
TEST_F(MakeupTest, TheBackKeyLeavesOnceAndTheDoneButtonThenDoesNothing) {
    h.advanceTo(1.2);
    h.keyBack();
    h.step();
    ASSERT_TRUE(levelentry::leftForLevelMap(h));
    tapIn(mk, kDoneAt);
    h.advance(1.2);
    EXPECT_TRUE(levelentry::leftForLevelMap(h));
}

// The level holds nothing across a touch: a cancel ends as a lift (its log line) and changes
// nothing, and the next tap works. (A touch that made a choice paused the listener, which then
// takes no end at all.)
TEST_F(MakeupTest, ACancelledTouchChangesNothing) {
    select(0);
    quiet();
    drive->pick(Vec2(600, 500));  // on the face: nothing there takes a tap
    drive->cancel();
    EXPECT_TRUE(logged("Vec2(POSX*600, POSY*500)"));
    EXPECT_EQ(SetEyeBall, -1);
    drive->pick(inLayer(mk->sidePanel, thumbnailAt(1)));  // the choice is made as the touch begins
    EXPECT_EQ(SetEyeBall, 1);
    drive->cancel();
    EXPECT_EQ(SetEyeBall, 1);
    EXPECT_EQ(imageOf(face(makeup::Eyeball)), "MakeupUse_1_1.png");
    h.advance(0.55);
    choose(2);
    EXPECT_EQ(SetEyeBall, 2);
}

// A second visit: no items applied, the used flags fresh, the stored hues kept: the hair is
// recoloured at once when its category is selected.
class MakeupSecondVisit : public MakeupTest {};

TEST_F(MakeupSecondVisit, StartsWithNoItemsButTheStoredHues) {
    select(3);
    choose(6);
    mk->hueSlider->setValue(3.0f);
    quiet();
    select(0);
    choose(1);
    // The next visit, in the same run.
    h.runScene(Phase2_MakeupView::createScene());
    h.step();
    mk = h.find<Phase2_MakeupView>();
    ASSERT_NE(mk, nullptr);
    drive = std::make_unique<leveldriver::LevelDriver>(h, mk);
    closeStory();
    EXPECT_EQ(SetEyeBall, -1);
    EXPECT_EQ(SetHair, -1);
    EXPECT_FLOAT_EQ(SetColorHair, 3.0f);
    EXPECT_EQ(imageOf(hair()), "Makeup_CharHair.png");
    EXPECT_FLOAT_EQ(hair()->getHue(), 0);
    for (int flag : mk->usedFlags) EXPECT_EQ(flag, 0);
    select(3);
    EXPECT_FLOAT_EQ(hair()->getHue(), 3.0f);
}

}  // namespace

namespace {

// Drawn headless through the hue shader: the hair's pixels under the hues the level gives it.
class MakeupHairPixels : public ::testing::Test {
protected:
    void SetUp() override {
        levelentry::launchGlobals();
        options_.renderer = "egl";
        h = std::make_unique<levelentry::Harness>(options_);
    }
    void open() {
        h->runScene(Phase2_MakeupView::createScene());
        h->step();
        mk = h->find<Phase2_MakeupView>();
        ASSERT_NE(mk, nullptr);
        ASSERT_TRUE(closeStoryOverlay(mk->getChildByTag(kStoryOverlayTag)));
        h->step(2);
    }
    // The window's colour at a point of the hair picture (its own space).
    bool colourOnHair(Vec2 onHair, std::array<int, 3>& rgb) {
        h->step();
        const std::string frame = h->writablePath() + "/frame.png";
        if (!h->capture(frame)) return false;
        auto image = eng::RefPtr<eng::Image>::adopt(new eng::Image());
        if (!image->initWithImageFile(frame)) return false;
        const Vec2 at = mk->hueLayer(makeup::Hair)->convertToWorldSpace(onHair);
        const std::uint32_t p =
            image->pixelAt(static_cast<int>(at.x), image->getHeight() - 1 - static_cast<int>(at.y));
        rgb = {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
        return true;
    }
    static ::testing::AssertionResult near(const std::array<int, 3>& a, const std::array<int, 3>& b) {
        for (std::size_t i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > 12)
                return ::testing::AssertionFailure() << a[0] << "," << a[1] << "," << a[2] << " against " << b[0] << ","
                                                     << b[1] << "," << b[2];
        return ::testing::AssertionSuccess();
    }

    eng::harness::Options options_;
    std::unique_ptr<levelentry::Harness> h;
    Phase2_MakeupView* mk = nullptr;
};

// A point of the hair's side, clear of its hole, its label and the face layers over it.
const Vec2 kOnHairSide{100, 500};
constexpr float kThirdTurn = 2.0943951f;

TEST_F(MakeupHairPixels, TheStoredHueTurnsTheHairsColoursAndANewItemShowsItsOwn) {
    SetColorHair = kThirdTurn;  // stored by an earlier visit
    open();
    std::array<int, 3> rgb{};
    if (!colourOnHair(kOnHairSide, rgb)) GTEST_SKIP() << "no headless GL here";
    EXPECT_TRUE(near(rgb, {0xbb, 0xf2, 0x18})) << "the default hair in its own colours";

    // Selecting the hair category puts the stored third of a turn on it: red to green, green to
    // blue, blue to red.
    auto tap = [&](eng::Node* space, Vec2 at) {
        const Vec2 w = space->convertToWorldSpace(at);
        h->touchDown(0, w);
        h->step();
        h->touchUp(0, w);
        h->step();
    };
    tap(mk->bottomPanel, kBottomNextAt);  // page 1: categories 2 and 3
    h->advance(1.05);
    tap(mk->bottomPanel, buttonAt(3));
    h->advance(0.55);
    ASSERT_TRUE(colourOnHair(kOnHairSide, rgb));
    EXPECT_TRUE(near(rgb, {0x18, 0xbb, 0xf2}));

    // A new hair item: its own colours, the slider at 0.2.
    tap(mk->sidePanel, thumbnailAt(0));
    h->advance(0.55);
    ASSERT_TRUE(colourOnHair(kOnHairSide, rgb));
    EXPECT_TRUE(near(rgb, {0x46, 0x18, 0xf2}));
    // 6.8 from code, the slider's top: a little more than a full turn, so not the item's own colours.
    mk->hueSlider->setValue(6.8f);
    ASSERT_TRUE(colourOnHair(kOnHairSide, rgb));
    EXPECT_FALSE(near(rgb, {0x46, 0x18, 0xf2}));
}

}  // namespace
