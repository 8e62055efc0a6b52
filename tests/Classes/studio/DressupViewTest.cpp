// The dress-up played headless: taps where a player sees the buttons, arrows and thumbnails,
// checked against what the girl wears and what the level shows and plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../support/LevelFixture.h"
#include "eng/Director.h"
#include "eng/Layer.h"
#include "eng/ParticleSystem.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "eng/Texture2D.h"
#include "shell/Globals.h"
#include "studio/DressupView.h"
#include "toolkit/Helpers.h"

namespace {

using eng::Vec2;
using Slots = std::set<std::string>;

// The look with no item chosen. expectedWith starts from a copy of this set and several tests
// compare against it whole, so each name has to match the skeleton's slot name letter for letter,
// odd spellings included.
const Slots kDefaultVisible = {"body", "Dress/images/Default", "Hair/Defult_Hair", "Hair/B_defult",
                               "Shoes/DF_Shoes"};

// The number goes through std::to_string first because adding n straight to a const char* would
// move the pointer instead of appending digits.
std::string numbered(const char* prefix, int n, const char* suffix = "") {
    return prefix + std::to_string(n) + suffix;
}

// A null sprite or one without a texture gives an empty string, so a comparison with a file name
// fails as an ordinary expectation instead of dereferencing null.
std::string imageOf(const eng::Sprite* sprite) {
    return sprite && sprite->getTexture() ? sprite->getTexture()->getSourceName() : std::string();
}

// Drives the view through taps and reads the result from its fields. Tools are numbered 1 to 8 and
// thumbnails 1 to 10, and these numbers index the view's arrays directly. Tests build on the state
// that SetUp leaves: story closed, tool 1 current, thumbnail page 0, nothing chosen.
class DressupTest : public levelentry::LevelTest<DressupView> {
public:
    void SetUp() override {
        LevelTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below would go on with a level that may not exist.
        if (HasFatalFailure()) return;
        closeStory();
        h.advance(0.35);  // the first zoom and the page refresh are over
    }

    // A slot counts as visible when its colour has any alpha at all; its attachment is not looked
    // at. Returning a set makes comparisons independent of the skeleton's slot order.
    Slots visibleSlots() const {
        Slots out;
        for (const eng::Slot& slot : level->character->getSkeleton().slots())
            if (slot.color.a > 0) out.insert(slot.data->name);
        return out;
    }
    bool shown(const std::string& slot) const { return visibleSlots().count(slot) != 0; }

    // Reads the position at the moment of the call and taps there whatever state the node is in,
    // which is how tests reach dimmed arrows and buttons that are still shrinking.
    void tapNode(const eng::Node* node) { drive->tap(node->getPosition()); }
    // Button 5 is the first of the second page (tools 5 to 8). Any scale above zero counts, so the
    // answer is only settled once a page change has run out.
    bool toolPageTwo() const { return level->toolButtons[5]->getScaleX() > 0; }
    // The tool's button, paging the tool panel to it first; the zoom runs out.
    void showToolPageFor(int t) {
        // Taps an arrow only when the wanted page differs from the one showing: tool 4 belongs to
        // the first page, tool 5 to the second. The wait lets the buttons finish scaling, so that
        // toolPageTwo is right on the next call.
        if ((t > 4) != toolPageTwo()) {
            tapNode(t > 4 ? level->toolNext : level->toolPrev);
            h.advance(0.25);
        }
    }
    // The wait matters even for tools that do not change the zoom level, since callers tap a
    // thumbnail next and taps made during a running zoom are ignored.
    void chooseTool(int t) {
        showToolPageFor(t);
        tapNode(level->toolButtons[static_cast<std::size_t>(t)]);
        h.advance(0.35);
    }
    // Each round taps one arrow and reads the page again, so page must lie in 0 to 2: the arrows
    // are dimmed at both ends, and a target beyond them would keep the loop running.
    void showThumbPage(int page) {
        while (level->thumbPage < page) {
            tapNode(level->thumbNext);
            h.advance(0.35);
        }
        while (level->thumbPage > page) {
            tapNode(level->thumbPrev);
            h.advance(0.35);
        }
    }
    // Thumbnail k of the current tool, paging to it first.
    void tapThumb(int k) {
        // Four thumbnails to a page, counted from 1: thumbnail 4 gives 3 / 4 = 0, thumbnail 5
        // gives page 1, and 9 and 10 give page 2.
        showThumbPage((k - 1) / 4);
        tapNode(level->thumbs[static_cast<std::size_t>(k)]);
    }
    // The tool is tapped only when it is not current, because tapping the current one replays its
    // voice and goes back to page 0. The thumbnail tap is a toggle: calling this twice with the
    // same pair chooses the item and then clears it. No time passes after that tap.
    void choose(int t, int k) {
        if (level->currentTool != t) chooseTool(t);
        tapThumb(k);
    }
    // Remembers the current place in the audio log for effectsSince. Take it right before the
    // action under test, or the sounds of paging and tool taps are counted too.
    std::size_t mark() const { return levelentry::audioMark(h); }
    std::vector<std::string> effectsSince(std::size_t from) const { return levelentry::effectsSince(h, from); }
    // Any running action on the thumbnail counts as pulsing, so ask only once a page change has
    // had time to finish.
    bool pulsing(int k) const { return level->thumbs[static_cast<std::size_t>(k)]->getNumberOfRunningActions() > 0; }
    // Entries 1 to 8 belong to the scene, 9 to 16 lie on the girl's zoom container, 17 to 19
    // include those on tool buttons, and 20 to 29 sit on the thumbnails as 19 + k, so thumbnail 5
    // has star 24.
    eng::Sprite* star(int entry) const { return level->stars[static_cast<std::size_t>(entry)]; }
};

// --- the start -------------------------------------------------------------------------------

TEST_F(DressupTest, StoryCloseOpensTheDressToolWithItsVoiceAndTheDefaultLook) {
    EXPECT_EQ(levelentry::count(levelentry::effectsPlayed(h), "choose your favourite one.mp3"), 1u);
    // The stored id must be that of the voice just played, because a later tool change uses it to
    // cut this voice.
    EXPECT_EQ(level->toolVoice, levelentry::lastEffectId(h, "choose your favourite one.mp3"));
    EXPECT_EQ(visibleSlots(), kDefaultVisible);
    for (int k = 1; k <= 10; ++k) {
        EXPECT_EQ(imageOf(level->thumbs[static_cast<std::size_t>(k)]), numbered("DV_Panel_Tool1_Thumb", k, ".png"));
        // Thumbnails of other pages are hidden by a scale of zero, yet their images are already
        // loaded for the current tool, as the line above checks for all ten.
        EXPECT_FLOAT_EQ(level->thumbs[static_cast<std::size_t>(k)]->getScaleX(), k <= 4 ? 1.0f : 0.0f) << k;
        EXPECT_EQ(star(19 + k)->isVisible(), k == 1) << k;  // the dress marks its first thumbnail
    }
    for (int t = 1; t <= 8; ++t)
        EXPECT_FLOAT_EQ(level->toolButtons[static_cast<std::size_t>(t)]->getScaleX(), t <= 4 ? 1.0f : 0.0f) << t;
    EXPECT_TRUE(isUsable(level->toolNext));
    EXPECT_TRUE(isState(level->toolPrev, ToolState::NotYet));
    EXPECT_TRUE(isUsable(level->thumbNext));
    EXPECT_TRUE(isState(level->thumbPrev, ToolState::NotYet));
    EXPECT_FLOAT_EQ(level->zoomContainer->getScale(), 1.0f);
    // Stops the test here when track 1 is empty, since the next line dereferences the entry.
    ASSERT_NE(level->character->getCurrent(1), nullptr);
    EXPECT_EQ(level->character->getCurrent(1)->getAnimation()->name(), "Idle_EB");
    // The panels and buttons stand inside the window once the layer is squeezed.
    for (eng::Node* node : {static_cast<eng::Node*>(level->toolButtons[1]), static_cast<eng::Node*>(level->thumbs[1]),
                            static_cast<eng::Node*>(level->doneButton), static_cast<eng::Node*>(level->thumbNext)}) {
        const Vec2 at = drive->onScreen(node->getPosition());
        EXPECT_GT(at.x, 0);
        EXPECT_LT(at.x, 1024);
    }
}

TEST_F(DressupTest, StartVocalPlaysNothing) {
    const std::size_t from = mark();
    level->Start_Vocal(0);
    // One frame runs so that a sound put off until the next update would be caught as well.
    h.step();
    EXPECT_TRUE(effectsSince(from).empty());
}

// --- the slot rules, one tool at a time from the default look --------------------------------

// What the girl shows with only tool t's item s on (s = 0: the default look).
Slots expectedWith(int t, int s) {
    // Builds the expected set by editing the default look. Tools 1, 2 and 8 replace default slots
    // and so erase them first; the others only add to what is there. It holds for one tool in
    // isolation; combinations are covered by the cross cases.
    Slots out = kDefaultVisible;
    if (s == 0) return out;
    const std::string n = std::to_string(s);
    switch (t) {
    case 1:
        out.erase("Dress/images/Default");
        out.insert("Dress/images/" + n);
        // Some dresses bring a second slot that has to appear and vanish with them. Dress 4, for
        // example, gives both "Dress/images/4" and "Dress/images/4_Back_Part".
        if (s == 2) out.insert("Thumb_Black");
        if (s == 4) out.insert("Dress/images/4_Back_Part");
        if (s == 6) out.insert("Dress/images/6_Back_Part");
        if (s == 8) out.insert("Dress/images/8_Back_PArt");
        break;
    case 2:
        out.erase("Hair/Defult_Hair");
        out.erase("Hair/B_defult");
        out.insert("Hair/" + n);
        // Styles 2, 3, 4 and 8 have no back slot. Style 5 therefore adds "Hair/5" and "Hair/B_5",
        // while style 8 adds only "Hair/8"; the default back hair goes in both cases.
        if (s != 2 && s != 3 && s != 4 && s != 8) out.insert("Hair/B_" + n);
        break;
    case 3: out.insert("necklace/" + n); break;
    case 4: out.insert({"Earing/" + n + "_L", "Earing/" + n + "_R"}); break;
    case 5:
        out.insert("Braclate/" + n);
        if (s == 2) out.insert("Braclate/2_2");
        break;
    case 6:
        out.insert("Purse/" + n);
        if (s == 1) out.insert("Back_Patta");
        break;
    // Hat slots are named by hair style and hat together. With no style chosen the hat uses the
    // slots of style 1, so hat 3 shows "Hair_1_Hat_3".
    case 7: out.insert("Hair_1_Hat_" + n); break;
    case 8:
        out.erase("Shoes/DF_Shoes");
        // Shoes 1 have a separate slot for the default dress, which is what she wears here. Chosen
        // after another dress they use "Shoes/1" instead.
        out.insert(s == 1 ? "Shoes/1_Df" : "Shoes/" + n);
        break;
    }
    return out;
}

// The parameter is the tool number, so each tool gets a fresh level and its own test result.
class DressupRuleTest : public DressupTest, public ::testing::WithParamInterface<int> {};

TEST_P(DressupRuleTest, EachItemShowsExactlyItsSlotsAndClearingGivesTheDefaultBack) {
    const int t = GetParam();
    chooseTool(t);
    // Items follow each other without clearing in between, so the exact set comparison also proves
    // that the previous item's slots were taken away.
    for (int s = 1; s <= 10; ++s) {
        tapThumb(s);
        h.step();
        EXPECT_EQ(visibleSlots(), expectedWith(t, s)) << "tool " << t << " item " << s;
        EXPECT_EQ(level->itemChoice[static_cast<std::size_t>(t)], s);
        EXPECT_TRUE(pulsing(s));
    }
    const std::size_t from = mark();
    tapThumb(10);  // the pulsing thumbnail again: the choice is cleared
    h.step();
    EXPECT_EQ(visibleSlots(), kDefaultVisible) << "tool " << t;
    EXPECT_EQ(level->itemChoice[static_cast<std::size_t>(t)], 0);
    EXPECT_FALSE(pulsing(10));
    // Clearing resets the choice but not the used flag, which is what counts towards the
    // completion.
    EXPECT_TRUE(level->used[static_cast<std::size_t>(t)]);
    // Comparing the whole list, not just looking for the tap sound, is what rules out any further
    // effect.
    EXPECT_EQ(effectsSince(from), std::vector<std::string>{"Tap button.mp3"});  // no sparkle, no praise
}

// The end of Range is exclusive, so this runs tools 1 to 8.
INSTANTIATE_TEST_SUITE_P(EveryTool, DressupRuleTest, ::testing::Range(1, 9));

TEST_F(DressupTest, ChoicesWriteTheirToolsGlobals) {
    const std::vector<std::pair<int, int*>> globals = {
        {1, &DV_Selected_Dress}, {2, &DV_Selected_Hair},      {3, &DV_Selected_Necklesh}, {4, &DV_Selected_EarRing},
        {5, &DV_Selected_Bracelate}, {6, &DV_Selected_Purse}, {7, &DV_Selected_Cap},      {8, &DV_Selected_Shoes}};
    for (const auto& [t, global] : globals) {
        // Each tool gets a different item, 2 for tool 1 up to 9 for tool 8, so a choice written to
        // another tool's global would not match.
        choose(t, t + 1);
        EXPECT_EQ(*global, t + 1) << t;
    }
    // Tool 8 already has item 9 from the loop, so this second tap on it clears the choice and must
    // write 0 back.
    choose(8, 9);  // cleared
    EXPECT_EQ(DV_Selected_Shoes, 0);
}

// --- cross-reads -----------------------------------------------------------------------------

struct CrossCase {
    // Becomes the suffix of the test's name, so it must be unique among the cases and hold only
    // characters that GoogleTest accepts there.
    const char* name;
    // Tapped in this order, which matters: a repeated pair clears the item.
    std::vector<std::pair<int, int>> taps;  // (tool, thumbnail)
    // This list and the next name only the slots that matter to the case; other slots are not
    // checked.
    std::vector<std::string> shownSlots;
    std::vector<std::string> hiddenSlots;
};

class DressupCrossTest : public DressupTest, public ::testing::WithParamInterface<CrossCase> {};

TEST_P(DressupCrossTest, ToolsReadEachOthersChoices) {
    for (const auto& [t, k] : GetParam().taps) choose(t, k);
    h.step();
    for (const std::string& slot : GetParam().shownSlots) EXPECT_TRUE(shown(slot)) << slot;
    for (const std::string& slot : GetParam().hiddenSlots) EXPECT_FALSE(shown(slot)) << slot;
}

// Purse 1 has a variant for dress 4, and the right one must show whichever of the two is chosen
// last; hats follow the hair style in the same way. Shoes 1 differ: their slot is picked when the
// shoes are tapped and a later dress does not change it, so {8, 1}, {1, 3} keeps "Shoes/1_Df"
// while the reverse order shows "Shoes/1".
const CrossCase kCrossCases[] = {
    {"PurseOneThenDressFour", {{6, 1}, {1, 4}}, {"Purse/1_Dress_4", "Back_Patta"}, {"Purse/1"}},
    {"DressFourThenPurseOne", {{1, 4}, {6, 1}}, {"Purse/1_Dress_4", "Back_Patta"}, {"Purse/1"}},
    {"DressFourToFiveKeepsTheStrap", {{1, 4}, {6, 1}, {1, 5}}, {"Purse/1", "Back_Patta"}, {"Purse/1_Dress_4"}},
    {"ClearingThePurseTakesTheStrap", {{1, 4}, {6, 1}, {6, 1}}, {}, {"Purse/1", "Purse/1_Dress_4", "Back_Patta"}},
    {"OtherPurseWithDressFour", {{1, 4}, {6, 3}}, {"Purse/3"}, {"Purse/1_Dress_4", "Back_Patta"}},
    {"ClearingTheDressKeepsThePurse", {{6, 2}, {1, 3}, {1, 3}}, {"Purse/2", "Dress/images/Default"}, {}},
    {"ShoesOneBeforeADress", {{8, 1}, {1, 3}}, {"Shoes/1_Df", "Dress/images/3"}, {"Shoes/1"}},
    {"ShoesOneAfterADress", {{1, 3}, {8, 1}}, {"Shoes/1"}, {"Shoes/1_Df"}},
    {"HatThenHairStyle", {{7, 3}, {2, 5}}, {"Hair_5_Hat_3", "Hair/5", "Hair/B_5"}, {"Hair_1_Hat_3"}},
    {"HatThenHairStyleCleared",
     {{7, 3}, {2, 5}, {2, 5}},
     {"Hair_1_Hat_3", "Hair/Defult_Hair", "Hair/B_defult"},
     {"Hair_5_Hat_3", "Hair/5"}},
    {"HairStyleThenHat", {{2, 5}, {7, 3}}, {"Hair_5_Hat_3", "Hair/5"}, {"Hair_1_Hat_3"}},
    {"HairStyleThenHatCleared", {{2, 5}, {7, 3}, {7, 3}}, {"Hair/5", "Hair/B_5"}, {"Hair_5_Hat_3", "Hair_1_Hat_3"}},
    {"HairStyleWithoutBackUnderAHat", {{7, 10}, {2, 8}}, {"Hair/8", "Hair_8_Hat_10"}, {"Hair/B_8", "Hair/B_defult"}},
    {"DressTwoThenThreeDropsTheBlack", {{1, 2}, {1, 3}}, {"Dress/images/3"}, {"Thumb_Black", "Dress/images/2"}},
};

// The lambda names each test after its case, so a failure reads as the combination instead of an
// index.
INSTANTIATE_TEST_SUITE_P(Cases, DressupCrossTest, ::testing::ValuesIn(kCrossCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A later visit keeps the earlier visit's globals and reads them; the panel shows none chosen.
TEST_F(DressupTest, ALaterVisitReadsTheEarlierVisitsGlobals) {
    choose(2, 6);
    choose(1, 4);
    choose(6, 1);
    choose(7, 4);
    EXPECT_TRUE(shown("Purse/1_Dress_4"));
    EXPECT_TRUE(shown("Back_Patta"));
    // The back key has no effect until 2 s after set-up, so the visit must last that long before
    // it can be left.
    h.advance(2.0);
    h.keyBack();
    h.advance(1.5);
    eng::Director::getInstance()->replaceScene(DressupView::createScene());
    h.step(2);
    // The new scene has its own view, so both the level pointer and the driver built on the old
    // one have to be renewed before the next tap.
    level = h.find<DressupView>();
    ASSERT_NE(level, nullptr);
    drive = std::make_unique<leveldriver::LevelDriver>(h, level);
    closeStory();
    h.advance(0.35);
    EXPECT_EQ(visibleSlots(), kDefaultVisible);  // set-up shows the default look whatever they hold
    // The default look on screen does not mean that the globals were reset: this one still holds
    // the dress of the first visit, and the taps below depend on it.
    EXPECT_EQ(DV_Selected_Dress, 4);
    choose(8, 1);
    EXPECT_TRUE(shown("Shoes/1"));  // an earlier dress: the plain shoes
    choose(1, 4);
    EXPECT_TRUE(shown("Purse/1_Dress_4"));  // the earlier purse, without its strap
    EXPECT_FALSE(shown("Back_Patta"));
    choose(1, 2);
    // Dress 2 replaces dress 4, so the purse carried over from the first visit changes from its
    // dress 4 variant to the plain slot.
    EXPECT_TRUE(shown("Purse/1"));
    choose(2, 3);
    EXPECT_TRUE(shown("Hair_3_Hat_4"));  // the earlier hat, on this visit's hair style
    choose(7, 5);
    // The hat tapped now combines with style 3 from this visit and not with style 6 from the
    // first.
    EXPECT_TRUE(shown("Hair_3_Hat_5"));
    // The purse is on screen through its global alone; itemChoice holds only what was tapped in
    // this visit.
    EXPECT_EQ(level->itemChoice[6], 0);
}

// --- feedback --------------------------------------------------------------------------------

TEST_F(DressupTest, AChoiceSparklesAtItsToolsPointAndPlaysThePraiseAnimation) {
    struct Row {
        int tool, item;
        Vec2 particle;
        std::vector<std::string> animations;
    };
    const std::vector<std::string> random = {"Random_1", "Random_2", "Random_3", "Random_4", "Random_5"};
    // All rows run on the same girl and no pair occurs twice, so each tap is a choice and never a
    // clearing. Tool 5 has several rows because its sparkle point depends on the item: 1 and 10
    // share one point, 4 and 6 have their own.
    const Row rows[] = {
        {1, 3, {470, 405}, random},      {2, 1, {453, 671}, {"Hair"}},   {3, 1, {466, 571}, {"Nackless"}},
        {4, 1, {450, 625}, random},      {5, 1, {342, 407}, random},     {5, 4, {398, 501}, random},
        {5, 6, {575, 533}, random},      {5, 10, {342, 407}, random},    {6, 2, {320, 399}, random},
        {7, 2, {445, 690}, {"Hat"}},     {8, 2, {465, 86}, {"Shoes"}},
    };
    for (const Row& row : rows) {
        if (level->currentTool != row.tool) chooseTool(row.tool);
        // Paging is done before the mark so that the arrow's sounds stay out of the list and the
        // thumbnail's tap sound comes first.
        showThumbPage((row.item - 1) / 4);
        const std::size_t from = mark();
        tapThumb(row.item);
        const auto played = effectsSince(from);
        // Guards the two index reads below. More than two effects are allowed, as every third
        // choice also adds a spoken praise.
        ASSERT_GE(played.size(), 2u);
        EXPECT_EQ(played[0], "Tap button.mp3");
        EXPECT_EQ(played[1], "particle 1.mp3");
        EXPECT_EQ(level->choiceParticle->getPosition(), row.particle) << row.tool << "/" << row.item;
        EXPECT_TRUE(level->choiceParticle->isActive());
        ASSERT_NE(level->character->getCurrent(1), nullptr);
        const std::string anim = level->character->getCurrent(1)->getAnimation()->name();
        // Where the row lists several animations any of them passes, since the view picks one at
        // random; a single entry demands exactly that one.
        EXPECT_NE(std::find(row.animations.begin(), row.animations.end(), anim), row.animations.end()) << anim;
        EXPECT_GT(level->character->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(DressupTest, ThePraiseAnimationEndsInItsLastPoseWithoutTheIdle) {
    choose(2, 3);
    h.advance(1.6);
    EXPECT_EQ(level->character->getCurrent(1), nullptr);
    EXPECT_EQ(level->character->getCurrent(0), nullptr);
    EXPECT_EQ(level->character->getNumberOfRunningActions(), 0u);
    // Waits well past the end to show that no idle animation starts late on track 1.
    h.advance(3);
    EXPECT_EQ(level->character->getCurrent(1), nullptr);
}

TEST_F(DressupTest, EveryThirdChoiceIsPraisedAloudCuttingOnlyThePraiseBefore) {
    const std::vector<std::string> praise = {"Girl i love this one.mp3", "Girl looks good.mp3",
                                             "Girl it suits me.mp3",     "Girl very pretty.mp3",
                                             "Girl_gorgeous.mp3",        "Girl_stylish.mp3"};
    // Counts how many effects after the mark are one of the six praise lines, without caring
    // which, because only the rhythm is checked.
    auto praised = [&](std::size_t from) {
        std::size_t n = 0;
        for (const std::string& f : effectsSince(from)) n += levelentry::count(praise, f);
        return n;
    };
    std::vector<std::size_t> heard;
    // Selecting the tool happens outside the loop and is not a choice, so the counter is still 0
    // at the first thumbnail.
    chooseTool(4);
    for (int choice = 1; choice <= 9; ++choice) {
        const std::size_t from = mark();
        tapThumb(choice);
        heard.push_back(praised(from));
    }
    // Praise falls on choices 3, 6 and 9. The pages turned on the way, before thumbnails 5 and 9,
    // do not disturb the count.
    EXPECT_EQ(heard, (std::vector<std::size_t>{0, 0, 1, 0, 0, 1, 0, 0, 1}));
    EXPECT_EQ(level->praiseCounter, 9);
    // Clearing is no choice: it does not count.
    tapThumb(9);
    EXPECT_EQ(level->praiseCounter, 9);
    // The tool voice was not cut by the praise.
    EXPECT_FALSE(levelentry::effectStopped(h, level->toolVoice));
}

// --- panels ----------------------------------------------------------------------------------

TEST_F(DressupTest, ToolArrowsPageTheToolsAndTheDimmedOneDoesNothing) {
    std::size_t from = mark();
    tapNode(level->toolPrev);  // dimmed
    EXPECT_TRUE(effectsSince(from).empty());
    tapNode(level->toolNext);
    h.advance(0.25);
    for (int t = 1; t <= 8; ++t)
        EXPECT_FLOAT_EQ(level->toolButtons[static_cast<std::size_t>(t)]->getScaleX(), t > 4 ? 1.0f : 0.0f) << t;
    EXPECT_TRUE(isState(level->toolNext, ToolState::NotYet));
    EXPECT_TRUE(isUsable(level->toolPrev));
    // Paging only changes which buttons are on show; the current tool stays until a button is
    // tapped.
    EXPECT_EQ(level->currentTool, 1);
    from = mark();
    tapNode(level->toolNext);  // dimmed now
    EXPECT_TRUE(effectsSince(from).empty());
    tapNode(level->toolPrev);
    h.advance(0.25);
    for (int t = 1; t <= 8; ++t)
        EXPECT_FLOAT_EQ(level->toolButtons[static_cast<std::size_t>(t)]->getScaleX(), t <= 4 ? 1.0f : 0.0f) << t;
}

// Turning back before the first page change has finished: only the page turned to shows, not
// both pages over each other.
TEST_F(DressupTest, AToolPageTurnedBackAtOnceShowsOnlyItsButtons) {
    tapNode(level->toolNext);
    tapNode(level->toolPrev);  // usable again after the first tap, while the buttons still move
    // Long enough for both page changes, so a leftover from the first one would show in the scales
    // below.
    h.advance(0.5);
    for (int t = 1; t <= 8; ++t)
        EXPECT_FLOAT_EQ(level->toolButtons[static_cast<std::size_t>(t)]->getScaleX(), t <= 4 ? 1.0f : 0.0f) << t;
    EXPECT_TRUE(isUsable(level->toolNext));
    EXPECT_TRUE(isState(level->toolPrev, ToolState::NotYet));
}

// A button tapped while its page goes away still takes the tap, but its press ends hidden with
// its page instead of standing over the button of the page that came.
TEST_F(DressupTest, AToolTappedAsItsPageGoesEndsHiddenWithIt) {
    tapNode(level->toolNext);
    tapNode(level->toolButtons[4]);  // still shrinking
    // Checked before any time passes: the tool changes at the tap itself, not when the press has
    // ended.
    EXPECT_EQ(level->currentTool, 4);
    h.advance(0.5);
    for (int t = 1; t <= 8; ++t)
        EXPECT_FLOAT_EQ(level->toolButtons[static_cast<std::size_t>(t)]->getScaleX(), t > 4 ? 1.0f : 0.0f) << t;
    // Proves that button 8 can be reached and that the hidden button 4 does not take the tap.
    tapNode(level->toolButtons[8]);
    EXPECT_EQ(level->currentTool, 8);
}

TEST_F(DressupTest, ThumbnailArrowsWalkThreePagesAndTheChoicePulsesWhenItsPageShows) {
    tapThumb(9);
    EXPECT_EQ(level->thumbPage, 2);
    EXPECT_TRUE(isState(level->thumbNext, ToolState::NotYet));
    // The last page holds only thumbnails 9 and 10; the other eight must be scaled to zero.
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(level->thumbs[static_cast<std::size_t>(k)]->getScaleX() > 0, k >= 9) << k;
    std::size_t from = mark();
    tapNode(level->thumbNext);  // dimmed on the last page
    EXPECT_TRUE(effectsSince(from).empty());
    showThumbPage(1);
    // The pulse stops while its page is away although the choice stays, and it has to start again
    // when page 2 returns below.
    EXPECT_FALSE(pulsing(9));
    EXPECT_TRUE(isUsable(level->thumbNext));
    showThumbPage(0);
    EXPECT_TRUE(isState(level->thumbPrev, ToolState::NotYet));
    from = mark();
    tapNode(level->thumbPrev);  // dimmed on the first page
    EXPECT_TRUE(effectsSince(from).empty());
    showThumbPage(2);
    EXPECT_TRUE(pulsing(9));
    EXPECT_FALSE(pulsing(10));
}

TEST_F(DressupTest, ToolChangeShowsItsThumbnailsFromPageZeroAndZoomsForTheJewellery) {
    struct Row {
        int tool;
        float zoom;
        const char* voice;
        std::vector<int> starred;
    };
    // Each row differs from the tool before it, beginning from tool 1, so all of them are real
    // changes. Both directions of the zoom occur, as well as jewellery to jewellery.
    const Row rows[] = {
        {3, 1.4f, "choose your favourite one.mp3", {1, 3, 4, 5, 6, 7, 8, 9, 10}},
        {2, 1.0f, "choose a beautiful hair style.mp3", {}},
        {4, 1.4f, "select some nice hair accesories.mp3", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {5, 1.4f, "select a nice bracelet.mp3", {2, 7, 10}},
        {6, 1.0f, "choose your favourite one.mp3", {}},
        {7, 1.0f, "choose your favourite one.mp3", {10}},
        {8, 1.0f, "choose your favourite pair of shoes.mp3", {}},
        {1, 1.0f, "choose your favourite one.mp3", {1}},
    };
    for (const Row& row : rows) {
        // Saved before the change because chooseTool overwrites toolVoice with the new id, and the
        // old voice is the one that must have been stopped.
        const unsigned before = level->toolVoice;
        // Leaves page 0 first; otherwise the check that a tool change returns to it would prove
        // nothing.
        showThumbPage(1);
        // Turns the tool page before the mark, so chooseTool finds it in place and the effects are
        // just the tap and the voice.
        showToolPageFor(row.tool);
        const std::size_t from = mark();
        chooseTool(row.tool);
        EXPECT_EQ(effectsSince(from), (std::vector<std::string>{"Tap button.mp3", row.voice})) << row.tool;
        EXPECT_TRUE(levelentry::effectStopped(h, before)) << row.tool;
        EXPECT_FLOAT_EQ(level->zoomContainer->getScale(), row.zoom) << row.tool;
        EXPECT_EQ(level->thumbPage, 0);
        for (int k = 1; k <= 10; ++k) {
            eng::Sprite* thumb = level->thumbs[static_cast<std::size_t>(k)];
            EXPECT_EQ(imageOf(thumb), "DV_Panel_Tool" + std::to_string(row.tool) + "_Thumb" + std::to_string(k) + ".png");
            EXPECT_EQ(thumb->getScaleX() > 0, k <= 4);
            const bool starred = std::count(row.starred.begin(), row.starred.end(), k) != 0;
            EXPECT_EQ(star(19 + k)->isVisible(), starred) << row.tool << "/" << k;
        }
    }
    // Star offsets from the thumbnail's centre (100 x 100).
    chooseTool(3);
    EXPECT_EQ(star(19 + 5)->getPosition(), Vec2(60, 10));
    EXPECT_EQ(star(19 + 1)->getPosition(), Vec2(60, 60));
    chooseTool(7);
    EXPECT_EQ(star(19 + 10)->getPosition(), Vec2(20, 50));
}

TEST_F(DressupTest, TheZoomHoldsTheGirlAboutTheTopCentre) {
    // The container scales about this point, so its world position must not move. At a zoom of 1.4
    // a point 300 below it ends up 420 below, which is why the feet have to sink.
    const Vec2 top = level->zoomContainer->convertToWorldSpace(Vec2(512, 768));
    const Vec2 feet = level->zoomContainer->convertToWorldSpace(level->character->getPosition());
    chooseTool(4);
    EXPECT_EQ(level->zoomContainer->convertToWorldSpace(Vec2(512, 768)), top);
    EXPECT_LT(level->zoomContainer->convertToWorldSpace(level->character->getPosition()).y, feet.y);
    chooseTool(6);
    // Back at zoom 1 the feet must return exactly, so no offset may remain from the zoom.
    EXPECT_EQ(level->zoomContainer->convertToWorldSpace(level->character->getPosition()), feet);
}

TEST_F(DressupTest, ToolOnTheCurrentToolReplaysItsVoiceAndPulsesTheChoiceAgain) {
    tapThumb(6);
    EXPECT_EQ(level->thumbPage, 1);
    const std::size_t from = mark();
    // Tapping the current tool's button is no toggle: page and voice start over, but the chosen
    // item is kept.
    chooseTool(1);
    EXPECT_EQ(effectsSince(from), (std::vector<std::string>{"Tap button.mp3", "choose your favourite one.mp3"}));
    EXPECT_EQ(level->thumbPage, 0);
    EXPECT_EQ(level->itemChoice[1], 6);
    showThumbPage(1);
    EXPECT_TRUE(pulsing(6));
}

TEST_F(DressupTest, GlitterStarsFollowThisVisitsChoices) {
    struct Row {
        int tool, item;
        std::vector<std::pair<int, Vec2>> shownStars;  // entry, place
        std::vector<int> hiddenStars;
    };
    // The order of the rows counts. Within a tool each row replaces the item before it, and the
    // last row repeats {4, 5}, which clears the earrings and hides their two stars.
    const Row rows[] = {
        {1, 1, {{9, {378, 455}}, {10, {557, 521}}}, {}},
        {1, 8, {{9, {443, 473}}, {10, {482, 472}}}, {}},
        {1, 3, {}, {9, 10}},
        {3, 1, {{11, {461, 565}}}, {}},
        {3, 5, {{11, {474, 498}}}, {}},
        {3, 6, {{11, {439, 497}}}, {}},
        {3, 7, {{11, {466, 555}}}, {}},
        {3, 10, {{11, {457, 582}}}, {}},
        {3, 2, {}, {11}},
        {3, 8, {}, {11}},
        {4, 5, {{12, {424, 615}}, {13, {481, 615}}}, {}},
        {5, 2, {{14, {347, 418}}, {15, {575, 530}}}, {}},
        {5, 7, {{14, {349, 419}}}, {15}},
        {5, 3, {}, {14, 15}},
        {7, 10, {{16, {425, 691}}}, {}},
        {7, 9, {}, {16}},
        {4, 5, {}, {12, 13}},  // the earrings cleared
    };
    for (const Row& row : rows) {
        choose(row.tool, row.item);
        for (const auto& [entry, at] : row.shownStars) {
            EXPECT_TRUE(star(entry)->isVisible()) << row.tool << "/" << row.item << " star " << entry;
            EXPECT_EQ(star(entry)->getPosition(), at) << entry;
            // As children of the zoom container the stars scale and move with the girl, so their
            // places stay valid while zoomed in.
            EXPECT_EQ(star(entry)->getParent(), level->zoomContainer);
        }
        for (int entry : row.hiddenStars) EXPECT_FALSE(star(entry)->isVisible()) << row.tool << "/" << row.item << " star " << entry;
    }
    // Earlier groups keep their stars: dress 3 none, necklace 8 none, bracelet 3 none, hat 9 none.
    for (int entry = 9; entry <= 16; ++entry) EXPECT_FALSE(star(entry)->isVisible()) << entry;
}

TEST_F(DressupTest, StarsTwinkleWithTimesDrawnOncePerStar) {
    for (int entry = 1; entry <= 29; ++entry) {
        eng::Sprite* s = star(entry);
        EXPECT_EQ(imageOf(s), "DV_Star.png");
        EXPECT_EQ(s->getNumberOfRunningActions(), 1u) << entry;
    }
    // Over 7 s every scene star has faded in and out at least once.
    std::vector<int> lowest(9, 255), highest(9, 0);
    // Runs 420 single frames and keeps the extremes for each star. The lows start at 255 and the
    // highs at 0, so only opacities really seen can satisfy the limits; index 0 is unused.
    for (int frame = 0; frame < 420; ++frame) {
        h.step();
        for (int entry = 1; entry <= 8; ++entry) {
            // std::min needs both arguments to have one type, so the explicit int converts the
            // opacity.
            lowest[entry] = std::min<int>(lowest[entry], star(entry)->getOpacity());
            highest[entry] = std::max<int>(highest[entry], star(entry)->getOpacity());
        }
    }
    for (int entry = 1; entry <= 8; ++entry) {
        EXPECT_LT(lowest[entry], 10) << entry;
        EXPECT_GT(highest[entry], 245) << entry;
    }
    // The higher order draws the glitter over the girl; with the two reversed it would vanish
    // behind her.
    EXPECT_EQ(star(9)->getLocalZOrder(), 15);
    EXPECT_EQ(level->character->getLocalZOrder(), 10);
    EXPECT_EQ(star(17)->getParent(), level->toolButtons[3]);
    EXPECT_EQ(star(19)->getParent(), level->toolButtons[5]);
}

// --- completion ------------------------------------------------------------------------------

TEST_F(DressupTest, TheFirstTapOfTheEighthToolCompletesOnceHalfASecondLater) {
    for (int t = 1; t <= 7; ++t) choose(t, 2);
    EXPECT_FALSE(level->completed);
    // Opening the eighth tool does not use it; only the thumbnail tap below does.
    chooseTool(8);
    const std::size_t from = mark();
    tapThumb(3);
    // The flag is set at the tap, while the sound comes half a second later: none after 0.45 s,
    // exactly one after 0.55 s.
    EXPECT_TRUE(level->completed);
    h.advance(0.45);
    EXPECT_EQ(levelentry::count(effectsSince(from), "Tool Complete 1.mp3"), 0u);
    h.advance(0.1);
    EXPECT_EQ(levelentry::count(effectsSince(from), "Tool Complete 1.mp3"), 1u);
    // The done button pulses to (0.64, 0.8) and back to (0.8, 1) without end.
    h.advance(0.5);
    // The tolerance allows for frames that do not fall exactly on the turning point of the pulse.
    EXPECT_NEAR(level->doneButton->getScaleX(), 0.64f, 0.03f);
    EXPECT_NEAR(level->doneButton->getScaleY(), 0.8f, 0.03f);
    h.advance(0.5);
    EXPECT_NEAR(level->doneButton->getScaleX(), 0.8f, 0.03f);
    EXPECT_NEAR(level->doneButton->getScaleY(), 1.0f, 0.03f);
    // More choices: no second completion; play goes on.
    tapThumb(4);
    choose(1, 5);
    h.advance(1.0);
    EXPECT_EQ(levelentry::count(effectsSince(from), "Tool Complete 1.mp3"), 1u);
    // Completing does not leave the level by itself; the player still has to use the done button
    // or the back key.
    EXPECT_EQ(h.events("transition").size(), 0u);
}

// Cleared choices still count their tools as used; clearing after the completion does not
// start it again.
TEST_F(DressupTest, ClearedChoicesCountAndTheCompletionStaysSingle) {
    for (int t = 1; t <= 7; ++t) {
        choose(t, 1);
        // The second tap on thumbnail 1 clears what choose has just put on, leaving the tool used
        // but empty.
        tapThumb(1);
    }
    EXPECT_FALSE(level->completed);
    const std::size_t from = mark();
    chooseTool(8);
    tapThumb(1);
    EXPECT_TRUE(level->completed);
    // Clears the eighth tool inside the half second before the sound, which must neither cancel
    // the completion nor start another.
    tapThumb(1);
    h.advance(1.0);
    EXPECT_EQ(levelentry::count(effectsSince(from), "Tool Complete 1.mp3"), 1u);
}

// --- busy lock and exits ---------------------------------------------------------------------

TEST_F(DressupTest, TheZoomLocksEveryTapTheDoneButtonToo) {
    // No time is advanced after this tap, so the zoom to the jewellery is still running when the
    // taps below arrive.
    tapNode(level->toolButtons[3]);
    // This voice played once at the start and plays again for tool 3, so a count of two shows that
    // the tool tap itself was accepted.
    EXPECT_TRUE(levelentry::count(levelentry::effectsPlayed(h), "choose your favourite one.mp3") >= 2u);
    const std::size_t from = mark();
    tapNode(level->thumbs[2]);
    tapNode(level->doneButton);
    tapNode(level->thumbNext);
    EXPECT_TRUE(effectsSince(from).empty());
    EXPECT_EQ(level->itemChoice[3], 0);
    h.advance(0.4);
    // The done tap must be dropped and not merely delayed, so even after the zoom no exit may have
    // begun.
    EXPECT_EQ(h.events("transition").size(), 0u);
    // The same tap as before now works, which shows that the lock ends with the zoom.
    tapNode(level->thumbs[2]);
    EXPECT_EQ(level->itemChoice[3], 2);
}

TEST_F(DressupTest, TheDoneButtonLeavesOnceThroughAHalfSecondRoundFade) {
    const std::size_t from = mark();
    tapNode(level->doneButton);
    EXPECT_EQ(effectsSince(from), std::vector<std::string>{"other button.mp3"});
    EXPECT_TRUE(isState(level->doneButton, ToolState::Pressed));
    h.step(3);
    // After three frames the press has begun to shrink the button, before the scene change starts.
    EXPECT_LT(level->doneButton->getScaleX(), 1.0f);
    tapNode(level->thumbs[1]);  // ignored under the 10 s lock
    EXPECT_EQ(level->itemChoice[1], 0);
    h.advance(0.2);
    EXPECT_TRUE(levelentry::onlyRoundFadeTo(h, 0.5, "LevelScreen"));
    h.advance(1);
    // Asked again a second later to show that no second transition follows the first.
    EXPECT_TRUE(levelentry::onlyRoundFadeTo(h, 0.5, "LevelScreen"));
}

TEST_F(DressupTest, ABackKeyDuringTheDonePressLeavesOnceByItsOwnFade) {
    h.advance(2.0);  // the back key works from 2 s after set-up
    tapNode(level->doneButton);
    h.keyBack();
    h.step();
    h.advance(1.5);
    // The two exits differ in length, 0.5 s for the button and 1.0 s for the key, so the duration
    // tells which one ran. The key's fade must be the only one, although the button was pressed
    // first.
    EXPECT_TRUE(levelentry::onlyRoundFadeTo(h, 1.0, "LevelScreen"));
}

TEST_F(DressupTest, TheBackKeyLeavesThroughTheOneSecondRoundFade) {
    h.advance(2.0);
    h.keyBack();
    h.step();
    h.advance(1.2);
    EXPECT_TRUE(levelentry::leftForLevelMap(h));
}

TEST_F(DressupTest, AMoveAndACancelChangeNothingAndTheEndIsLogged) {
    const Slots before = visibleSlots();
    const std::size_t from = mark();
    drive->pick(Vec2(600, 400));
    // The finger goes down away from the buttons and ends on a thumbnail. Neither the cancel here
    // nor the release further down may count as a tap on it.
    drive->stroke(level->thumbs[2]->getPosition(), 3);
    drive->cancel();
    drive->pick(Vec2(600, 400));
    drive->stroke(level->thumbs[3]->getPosition(), 3);
    drive->release();
    EXPECT_TRUE(effectsSince(from).empty());
    EXPECT_EQ(visibleSlots(), before);
    const auto lines = h.debugLines();
    const Vec2 end = level->thumbs[3]->getPosition();
    // Rebuilds the logged text with both coordinates rounded to whole numbers, so a position of
    // 599.5 would appear as 600.
    const std::string line = "Vec2(POSX*" + std::to_string(static_cast<int>(std::lround(end.x))) + ", POSY*" +
                             std::to_string(static_cast<int>(std::lround(end.y))) + ")";
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

// The done button works before any tool has been used, from the first frame after the story.
TEST(DressupEntry, TheDoneButtonLeavesBeforeAnyChoice) {
    // This test does not use the fixture, so it sets the globals to their launch state itself
    // before the scene is created.
    levelentry::launchGlobals();
    levelentry::Harness h;
    h.runScene(DressupView::createScene());
    h.step();
    auto* level = h.find<DressupView>();
    // The story has to be closed first, and a failure ends the test here instead of letting the
    // tap below fail for an unclear reason.
    ASSERT_TRUE(closeStoryOverlay(level->getChildByTag(kStoryOverlayTag)));
    h.advance(0.35);
    leveldriver::LevelDriver drive(h, level);
    drive.tap(level->doneButton->getPosition());
    h.advance(0.3);
    EXPECT_TRUE(levelentry::onlyRoundFadeTo(h, 0.5, "LevelScreen"));
    EXPECT_FALSE(level->completed);
}

}  // namespace
