// The greeting card played headless: touches at the places a player sees the card's parts,
// checked against what the card shows and plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/LevelFixture.h"
#include "eng/Layer.h"
#include "eng/ParticleSystem.h"
#include "eng/ProgressTimer.h"
#include "eng/Random.h"
#include "eng/Sprite.h"
#include "eng/Texture2D.h"
#include "shell/LevelScreen.h"
#include "shell/Navigation.h"
#include "studio/Phase1_CardView.h"
#include "toolkit/Helpers.h"
#include "toolkit/ParticleSetup.h"

namespace {

using levelentry::Harness;
using eng::Vec2;

// Where the card's parts are, each in the space of the node it sits in.
const Vec2 kButtonAt[8] = {{}, {68, 647}, {71, 548}, {63, 439}, {79, 338}, {71, 239}, {74, 149}, {62, 81}};
const Vec2 kSlotAt[6] = {{}, {78, 645}, {78, 537}, {78, 390}, {78, 255}, {78, 110}};
const Vec2 kTextItemAt[4] = {{}, {88, 606}, {88, 399}, {88, 167}};
const Vec2 kPageDownAt{65, 30};
const Vec2 kPageUpAt{67, 726};
const Vec2 kPanelDoneAt{200, 700};
const Vec2 kDoneAt{1094, 698};
const Vec2 kStickerAt{618, 209};
const Vec2 kBowAt{722, 322};

std::string imageOf(const eng::Sprite* sprite) {
    return sprite && sprite->getTexture() ? sprite->getTexture()->getSourceName() : std::string();
}

std::string cardPicture(int category, int item) {
    return "ph1_card_SubPanelUse" + std::to_string(category) + "_" + std::to_string(item) + ".png";
}

bool isSparkle(const std::string& file) { return file.rfind("Sparkle ", 0) == 0; }

class CardTest : public levelentry::LevelTest<Phase1_CardView> {
public:
    void SetUp() override {
        LevelTest::SetUp();
        if (HasFatalFailure()) return;
        closeStory();  // as its skip button does: the card is playable
    }

    // A point of `space` where the window sees it, and in the card's own space.
    Vec2 onScreen(eng::Node* space, Vec2 at) const { return space->convertToWorldSpace(at); }
    Vec2 onCard(eng::Node* space, Vec2 at) const { return card->convertToNodeSpace(onScreen(space, at)); }
    // A finger down and up (one frame apart), and the frame that takes the lift.
    void tapIn(eng::Node* space, Vec2 at) { drive->tap(onCard(space, at)); }
    eng::Layer* panel(int category) const { return card->subPanels[category]; }
    eng::Layer* openPanel() const { return card->subPanels[card->openCategory]; }
    // A category opened from the main panel, its slides over and its lock gone.
    void open(int category) {
        tapIn(card->mainPanel, kButtonAt[category]);
        h.advance(1.05);
    }
    void closeOpenPanel() {
        tapIn(openPanel(), kPanelDoneAt);
        h.advance(1.05);
    }
    void choosePictureAtSlot(int slot) {
        tapIn(openPanel(), kSlotAt[slot]);
        h.advance(0.55);
    }
    std::size_t mark() const { return levelentry::audioMark(h); }
    std::vector<nlohmann::ordered_json> audioSince(std::size_t from) const { return levelentry::audioSince(h, from); }
    std::vector<std::string> effectsSince(std::size_t from) const { return levelentry::effectsSince(h, from); }
    std::vector<eng::ParticleSystem*> bursts() const { return h.findAll<eng::ParticleSystem>(card->burstLayer); }

    Phase1_CardView*& card = level;
};

TEST_F(CardTest, SetUpShowsTheCardWithItsFirstPicturesAndTheMainPanel) {
    for (int l : {1, 3, 5, 7}) EXPECT_EQ(imageOf(card->cardLayers[l]), cardPicture(l, 1)) << l;
    EXPECT_EQ(card->getChildByTag(Phase1_CardView::kTextRevealTag), nullptr);
    // The main panel shows its seven buttons at the left edge; every sub-panel is off-screen.
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    for (int l = 1; l <= 7; ++l) {
        const Vec2 button = onScreen(card->mainPanel, kButtonAt[l]);
        EXPECT_GT(button.x, 0) << l;
        EXPECT_LT(button.x, win.width / 4) << l;
        EXPECT_LT(onScreen(panel(l), kPanelDoneAt).x + 45, 0) << l;
    }
    // The layout squeeze: the layer 0.8 across, the background widened back over the window.
    EXPECT_FLOAT_EQ(card->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(card->background->getBoundingBox().size.width * card->getScaleX(), win.width);
    // The done button is on-screen at the top right.
    const Vec2 done = onScreen(card, kDoneAt);
    EXPECT_GT(done.x, win.width * 0.75f);
    EXPECT_LT(done.x + 36, win.width);
}

// Each category button at its place opens its own sub-panel: the main panel slides out, the
// sub-panel in, and its done button brings the main panel back.
TEST_F(CardTest, EachCategoryButtonOpensItsSubPanel) {
    for (int l = 1; l <= 7; ++l) {
        tapIn(card->mainPanel, kButtonAt[l]);
        h.advance(0.4);
        EXPECT_EQ(card->openCategory, l);
        EXPECT_EQ(panel(l)->getPosition(), Vec2(-630, 0)) << "the sub-panel waits 0.5 s";
        h.advance(0.65);
        EXPECT_EQ(card->mainPanel->getPosition(), Vec2(-630, 0)) << l;
        EXPECT_EQ(panel(l)->getPosition(), Vec2(-130, 0)) << l;
        for (int other = 1; other <= 7; ++other)
            if (other != l) {
                EXPECT_LT(panel(other)->getPositionX(), -499) << l << " " << other;
            }
        closeOpenPanel();
        EXPECT_EQ(card->mainPanel->getPosition(), Vec2(-130, 0)) << l;
        EXPECT_EQ(panel(l)->getPosition(), Vec2(-500, 0)) << l;
    }
}

// The buttons' hit areas are their content size centred on their places: 6 and 7, the
// closest pair, are told apart, and the gap between them takes nothing.
TEST_F(CardTest, CategoryButtonsAreHitByTheirContentSize) {
    struct Case {
        Vec2 at;  // in the main panel
        int opens;
    };
    const Case cases[] = {
        {{74, 149 + 29}, 6}, {{74 + 54, 149}, 6}, {{62, 81 - 29}, 7}, {{62, 81 + 29}, 7}, {{68, 115}, 0},
        {{62 - 70, 81}, 0},
    };
    for (const Case& c : cases) {
        const std::size_t from = mark();
        tapIn(card->mainPanel, c.at);
        h.advance(1.05);
        if (c.opens == 0) {
            EXPECT_TRUE(effectsSince(from).empty()) << c.at.x << "," << c.at.y;
            EXPECT_EQ(card->mainPanel->getPosition(), Vec2(-130, 0));
        } else {
            EXPECT_EQ(card->openCategory, c.opens) << c.at.x << "," << c.at.y;
            EXPECT_EQ(panel(c.opens)->getPosition(), Vec2(-130, 0));
            closeOpenPanel();
        }
    }
}

// The first test that matches ends a touch: a sticker dropped over a panel's item, a category
// button or the done button does not start a drag there.
TEST_F(CardTest, TheFirstMatchingPartTakesTheTouch) {
    eng::Sprite* sticker = card->cardLayers[3];
    // A place of `space` in the card's own space, where the sticker is put down.
    auto under = [&](eng::Node* space, Vec2 at) { sticker->setPosition(card->convertToNodeSpace(onScreen(space, at))); };

    // Over the first category button: the button opens its category.
    under(card->mainPanel, kButtonAt[1]);
    tapIn(card->mainPanel, kButtonAt[1]);
    EXPECT_FALSE(card->isDragging());
    h.advance(1.05);
    EXPECT_EQ(card->openCategory, 1);
    EXPECT_EQ(panel(1)->getPosition(), Vec2(-130, 0));

    // Under item 3 of the open sub-panel: the item is chosen.
    under(panel(1), kSlotAt[3]);
    tapIn(panel(1), kSlotAt[3]);
    EXPECT_FALSE(card->isDragging());
    EXPECT_EQ(imageOf(card->cardLayers[1]), cardPicture(1, 3));
    h.advance(0.55);
    // Under the sub-panel's done button: the sub-panel closes.
    under(panel(1), kPanelDoneAt);
    tapIn(panel(1), kPanelDoneAt);
    EXPECT_FALSE(card->isDragging());
    EXPECT_TRUE(card->doneFlags[1]);
    h.advance(1.05);

    // Over the level's done button: the card leaves.
    under(card, kDoneAt);
    tapIn(card, kDoneAt);
    EXPECT_FALSE(card->isDragging());
    h.advance(0.5);
    ASSERT_EQ(h.events("transition").size(), 1u);
    EXPECT_EQ(h.events("transition")[0].fields["duration"], 0.5);
}

// What an open sub-panel offers lies on the window and apart: its items (at slots 108 to 147
// apart), both arrows and its done button; in a text category its three texts.
TEST_F(CardTest, AnOpenSubPanelsPartsAreOnTheWindowAndApart) {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    for (int l = 1; l <= 7; ++l) {
        open(l);
        std::vector<eng::Sprite*> parts = {card->subPanelDoneButtons[l]};
        if (l % 2 == 1) {
            parts.push_back(card->pageDownArrows[l]);
            parts.push_back(card->pageUpArrows[l]);
        }
        for (int k = 1; k <= (l % 2 == 1 ? 5 : 3); ++k) parts.push_back(card->items[l][k]);
        std::vector<eng::Rect> boxes;
        for (eng::Sprite* part : parts) {
            const eng::Rect box = part->getBoundingBox();
            const Vec2 low = onScreen(panel(l), box.origin);
            const Vec2 high = onScreen(panel(l), Vec2(box.getMaxX(), box.getMaxY()));
            EXPECT_GE(low.x, 0) << l << " " << imageOf(part);
            EXPECT_GE(low.y, 0) << l << " " << imageOf(part);
            EXPECT_LE(high.x, win.width) << l << " " << imageOf(part);
            EXPECT_LE(high.y, win.height) << l << " " << imageOf(part);
            boxes.push_back(box);
        }
        for (std::size_t a = 0; a < boxes.size(); ++a)
            for (std::size_t b = a + 1; b < boxes.size(); ++b)
                EXPECT_FALSE(boxes[a].intersectsRect(boxes[b])) << l << ": " << imageOf(parts[a]) << " and " << imageOf(parts[b]);
        closeOpenPanel();
    }
}

// Picture categories page between items 1-5 and 6-10 by their arrows; the usable arrow is the
// one at 255.
TEST_F(CardTest, PictureCategoriesPageBetweenTwoPages) {
    for (int l : {1, 3, 5, 7}) {
        open(l);
        eng::Sprite* down = card->pageDownArrows[l];
        eng::Sprite* up = card->pageUpArrows[l];
        EXPECT_EQ(down->getOpacity(), 255);
        EXPECT_EQ(up->getOpacity(), 150);

        std::size_t from = mark();
        tapIn(panel(l), kPageUpAt);  // not usable yet
        EXPECT_TRUE(effectsSince(from).empty()) << l;

        tapIn(panel(l), kPageDownAt);
        EXPECT_EQ(effectsSince(from), std::vector<std::string>{"other button.mp3"}) << l;
        h.advance(0.45);
        EXPECT_EQ(down->getOpacity(), 150);
        EXPECT_EQ(up->getOpacity(), 255);
        for (int k = 1; k <= 10; ++k) EXPECT_FLOAT_EQ(card->items[l][k]->getScale(), k > 5 ? 1.0f : 0.0f) << l << " " << k;
        // The second page's item 7 sits where item 2 was.
        choosePictureAtSlot(2);
        EXPECT_EQ(imageOf(card->cardLayers[l]), cardPicture(l, 7));

        from = mark();
        tapIn(panel(l), kPageDownAt);  // no third page
        EXPECT_TRUE(effectsSince(from).empty()) << l;
        tapIn(panel(l), kPageUpAt);
        h.advance(0.45);
        for (int k = 1; k <= 10; ++k) EXPECT_FLOAT_EQ(card->items[l][k]->getScale(), k <= 5 ? 1.0f : 0.0f) << l << " " << k;
        choosePictureAtSlot(2);
        EXPECT_EQ(imageOf(card->cardLayers[l]), cardPicture(l, 2));
        closeOpenPanel();
    }
}

// Text categories have three items and no usable arrows.
TEST_F(CardTest, TextCategoriesShowThreeItemsAndNoArrows) {
    for (int l : {2, 4, 6}) {
        open(l);
        EXPECT_EQ(card->pageDownArrows[l]->getOpacity(), 0);
        EXPECT_EQ(card->pageUpArrows[l]->getOpacity(), 0);
        EXPECT_EQ(card->items[l][4], nullptr);
        const std::size_t from = mark();
        tapIn(panel(l), kPageDownAt);
        tapIn(panel(l), kPageUpAt);
        EXPECT_TRUE(effectsSince(from).empty()) << l;
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(card->items[l][k]->getPosition(), kTextItemAt[k]);
        closeOpenPanel();
    }
}

// A picture choice: the card layer's image, the wobble marking the item, the praise draw, a
// sparkle at once and the burst's in the next frame at the card layer.
TEST_F(CardTest, APictureChoiceChangesTheCardAndMarksTheItem) {
    struct Case {
        int category, slot;
    };
    for (const Case c : {Case{1, 4}, Case{3, 1}, Case{5, 5}, Case{7, 2}}) {
        open(c.category);
        card->background->stopAllActions();  // no praise window left from an earlier case
        eng::setRandomSequence({0, 1, 2});   // praise 0, the sparkle 2, the burst's sparkle 3
        const std::size_t from = mark();
        const std::size_t burstsBefore = bursts().size();
        eng::Sprite* item = card->items[c.category][c.slot];
        const std::size_t running = item->getNumberOfRunningActions();
        tapIn(panel(c.category), kSlotAt[c.slot]);
        EXPECT_EQ(imageOf(card->cardLayers[c.category]), cardPicture(c.category, c.slot));
        EXPECT_EQ(item->getNumberOfRunningActions(), running + 2) << "the item bounces and wobbles";
        const std::vector<std::string> played = {"Boy_Awesome job.mp3", "Tap button.mp3", "Sparkle 2.mp3",
                                                 "Sparkle 3.mp3"};
        EXPECT_EQ(effectsSince(from), played) << c.category;
        ASSERT_EQ(bursts().size(), burstsBefore + 1);
        EXPECT_EQ(bursts().back()->getPlistFile(), "eventPartical1.plist");
        EXPECT_EQ(bursts().back()->getPosition(), card->cardLayers[c.category]->getPosition());

        h.advance(0.4);
        EXPECT_NEAR(item->getRotation(), -3.0f, 0.3f) << "the wobble's first swing";
        h.advance(0.2);
        // The chosen item takes no second tap.
        const std::size_t again = mark();
        tapIn(panel(c.category), kSlotAt[c.slot]);
        EXPECT_TRUE(effectsSince(again).empty());
        // Another item takes over the wobble.
        const int other = c.slot == 1 ? 2 : 1;
        choosePictureAtSlot(other);
        EXPECT_EQ(imageOf(card->cardLayers[c.category]), cardPicture(c.category, other));
        EXPECT_EQ(item->getNumberOfRunningActions(), 0u);
        EXPECT_FLOAT_EQ(item->getRotation(), 0.0f);
        EXPECT_GT(card->items[c.category][other]->getNumberOfRunningActions(), 0u);
        closeOpenPanel();
    }
}

// The chosen item goes on wobbling while its page is hidden and after it comes back.
TEST_F(CardTest, TheWobbleOutlastsPageChanges) {
    open(5);
    choosePictureAtSlot(3);
    eng::Sprite* chosen = card->items[5][3];
    tapIn(panel(5), kPageDownAt);
    h.advance(0.45);
    EXPECT_FLOAT_EQ(chosen->getScale(), 0.0f);
    EXPECT_GT(chosen->getNumberOfRunningActions(), 0u);
    tapIn(panel(5), kPageUpAt);
    h.advance(0.45);
    EXPECT_GT(chosen->getNumberOfRunningActions(), 0u);
    const std::size_t from = mark();
    tapIn(panel(5), kSlotAt[3]);
    EXPECT_TRUE(effectsSince(from).empty()) << "still the chosen item";
}

// A text choice: the pencil of its category writes for 2.4 s and parks, the text is uncovered
// from its top in 3 s, two sparkles 2.5 s later, no praise, and a 4 s lock.
TEST_F(CardTest, ATextIsWrittenOutByThePencil) {
    open(4);
    const std::size_t from = mark();
    tapIn(panel(4), kTextItemAt[2]);
    EXPECT_EQ(effectsSince(from), std::vector<std::string>{"Tap button.mp3"});

    eng::Sprite* pencil = card->pencil;
    EXPECT_EQ(imageOf(pencil), "ph1_cardview_pensil4.png");
    auto* reveal = dynamic_cast<eng::ProgressTimer*>(card->getChildByTag(Phase1_CardView::kTextRevealTag));
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal, card->textReveal);
    EXPECT_EQ(reveal->getParent(), card);
    EXPECT_EQ(reveal->getPosition(), Vec2(571, 556));
    EXPECT_EQ(reveal->getType(), eng::ProgressTimer::Type::Bar);
    EXPECT_EQ(reveal->getMidpoint(), Vec2(0.5f, 1));
    EXPECT_EQ(reveal->getBarChangeRate(), Vec2(0, 1));
    EXPECT_EQ(imageOf(reveal->getSprite()), "ph1_card_TextUse4_2.png");
    EXPECT_EQ(reveal->getSprite()->getParent(), nullptr) << "only the timer is on the card";

    const double chosenAt = h.now() - 2.0 / 60;  // the down came two frames ago
    h.advanceTo(chosenAt + 1.2);
    EXPECT_NEAR(pencil->getPositionX(), 554, 2);
    EXPECT_NEAR(pencil->getPositionY(), 399, 2);
    EXPECT_NEAR(reveal->getPercentage(), 40, 2);
    // Uncovered from the top edge down, across the whole width.
    const eng::Rect shown = reveal->getVisibleRect();
    const eng::Size whole = reveal->getContentSize();
    EXPECT_FLOAT_EQ(shown.getMaxY(), whole.height);
    EXPECT_NEAR(shown.size.height, whole.height * reveal->getPercentage() / 100, 0.5f);
    EXPECT_FLOAT_EQ(shown.getMinX(), 0);
    EXPECT_FLOAT_EQ(shown.size.width, whole.width);
    h.advanceTo(chosenAt + 2.3);
    EXPECT_LT(pencil->getPositionY(), 345);
    EXPECT_GT(pencil->getPositionY(), 330);
    h.advanceTo(chosenAt + 2.45);
    EXPECT_EQ(pencil->getPosition(), Vec2(100000, 100000));
    EXPECT_TRUE(effectsSince(from + 1).empty()) << "nothing until 2.5 s";
    const std::size_t burstsBefore = bursts().size();
    h.advanceTo(chosenAt + 2.6);
    const auto played = effectsSince(from + 1);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_TRUE(isSparkle(played[0]) && isSparkle(played[1]));
    ASSERT_EQ(bursts().size(), burstsBefore + 1);
    EXPECT_EQ(bursts().back()->getPosition(), Vec2(498, 550));
    h.advanceTo(chosenAt + 3.05);
    EXPECT_FLOAT_EQ(reveal->getPercentage(), 100);

    // Locked for 4 s: the other texts wait.
    tapIn(panel(4), kTextItemAt[1]);
    EXPECT_EQ(imageOf(card->textReveal->getSprite()), "ph1_card_TextUse4_2.png");
    h.advanceTo(chosenAt + 4.05);
    tapIn(panel(4), kTextItemAt[1]);
    EXPECT_EQ(imageOf(card->textReveal->getSprite()), "ph1_card_TextUse4_1.png");
}

// The card carries one text: a later choice from any text category replaces it.
TEST_F(CardTest, ANewTextReplacesTheLastOne) {
    struct Case {
        int category, item;
        const char* pencil;
        const char* text;
    };
    const Case cases[] = {{2, 1, "ph1_cardview_pensil2.png", "ph1_card_TextUse2_1.png"},
                          {4, 3, "ph1_cardview_pensil4.png", "ph1_card_TextUse4_3.png"},
                          {6, 2, "ph1_cardview_pensil6.png", "ph1_card_TextUse6_2.png"}};
    for (const Case& c : cases) {
        open(c.category);
        tapIn(panel(c.category), kTextItemAt[c.item]);
        EXPECT_EQ(imageOf(card->pencil), c.pencil);
        h.advance(4.05);
        closeOpenPanel();
        int texts = 0;
        for (eng::Node* child : card->getChildren()) {
            if (child->getTag() != Phase1_CardView::kTextRevealTag) continue;
            ++texts;
            EXPECT_EQ(imageOf(static_cast<eng::ProgressTimer*>(child)->getSprite()), c.text);
        }
        EXPECT_EQ(texts, 1) << c.category;
        EXPECT_EQ(h.findAll<eng::ProgressTimer>(card).size(), 1u);
    }
}

// A category's opening voice plays at its first opening only; later openings leave the voice
// that is playing alone. The three text categories each have their first opening.
TEST_F(CardTest, OpeningVoicesPlayOncePerCategory) {
    const char* voices[8] = {"",
                             "Choose the one that you like.mp3",
                             "Choose your favourite text.mp3",
                             "Choose your favourite sticker.mp3",
                             "Choose your favourite text.mp3",
                             "select a nice design.mp3",
                             "Choose your favourite text.mp3",
                             "select  the nice bow.mp3"};
    for (int l = 1; l <= 7; ++l) {
        const std::size_t from = mark();
        open(l);
        const auto played = effectsSince(from);
        ASSERT_FALSE(played.empty()) << l;
        EXPECT_EQ(played.front(), voices[l]) << l;
        closeOpenPanel();
    }
    open(3);
    const std::size_t from = mark();
    closeOpenPanel();
    open(3);
    for (const auto& f : audioSince(from)) {
        EXPECT_NE(f["op"], "stopEffect") << "a later opening stops nothing";
        if (f["op"] == "playEffect") {
            EXPECT_NE(f["file"], voices[3]);
        }
    }
}

// The fifteen-way praise draw: ten lines, five silent draws; each draw stops the last voice.
TEST_F(CardTest, PraiseDrawsOneOfFifteen) {
    const char* lines[15] = {"Boy_Awesome job.mp3", "Boy_Awesome work.mp3", "Boy_Good work.mp3", "Boy_Great.mp3",
                             "Boy_Nice job.mp3",    "Boy_Perfect.mp3",      "Boy_Nice.mp3",      "Boy_Fantastic work.mp3",
                             "Boy_Good choice.mp3", nullptr,                "Boy_Wow.mp3",       nullptr,
                             nullptr,               nullptr,                nullptr};
    for (std::uint32_t r = 0; r < 30; ++r) {
        card->background->stopAllActions();
        const unsigned lastVoice = card->voiceId;
        eng::setRandomSequence({r});
        const std::size_t from = mark();
        card->appriciation();
        const auto audio = audioSince(from);
        ASSERT_FALSE(audio.empty());
        EXPECT_EQ(audio[0]["op"], "stopEffect");
        EXPECT_EQ(audio[0]["id"], lastVoice);
        const char* line = lines[r % 15];
        if (line) {
            ASSERT_EQ(audio.size(), 2u) << r;
            EXPECT_EQ(audio[1]["file"], line) << r;
            EXPECT_EQ(card->voiceId, audio[1]["id"].get<unsigned>());
        } else {
            EXPECT_EQ(audio.size(), 1u) << r;
        }
        EXPECT_GT(card->background->getNumberOfRunningActions(), 0u) << "every draw opens the window";
    }
}

// After a draw, silent or not, the next praise waits 3 s.
TEST_F(CardTest, PraiseWaitsThreeSecondsAfterAnyDraw) {
    for (std::uint32_t first : {0u, 9u}) {
        card->background->stopAllActions();
        eng::setRandomSequence({first});
        card->appriciation();
        h.advance(2.9);
        const std::size_t from = mark();
        eng::setRandomSequence({3});
        card->appriciation();
        EXPECT_TRUE(audioSince(from).empty()) << first;
        h.advance(0.15);
        card->appriciation();
        EXPECT_EQ(effectsSince(from), std::vector<std::string>{"Boy_Great.mp3"}) << first;
    }
    // Through play: two pictures within 3 s praise once.
    open(1);
    card->background->stopAllActions();
    eng::setRandomSequence({4, 0, 0, 4, 0, 0});
    const std::size_t from = mark();
    choosePictureAtSlot(1);
    choosePictureAtSlot(2);
    const auto played = effectsSince(from);
    EXPECT_EQ(levelentry::count(played, "Boy_Nice job.mp3"), 1u);
}

// A dragged sticker or bow follows the finger outside the rectangle x 0..200, y 50..950
// (also left of x 0, over the panels), stays put inside it, and hides the done button while
// it moves.
TEST_F(CardTest, DraggingKeepsOutOfThePanelRectangle) {
    struct Case {
        Vec2 to;  // the card's space
        bool follows;
    };
    const Case cases[] = {{{400, 300}, true},  {{201, 300}, true}, {{200, 300}, false}, {{0, 300}, false},
                          {{100, 50}, false},  {{100, 49}, true},  {{-60, 400}, true},  {{100, 700}, false}};
    for (int layer : {3, 7}) {
        eng::Sprite* picture = card->cardLayers[layer];
        Vec2 last = picture->getPosition();
        for (const Case& c : cases) {
            drive->pick(last);
            ASSERT_TRUE(card->isDragging());
            ASSERT_EQ(card->draggedLayer, layer);
            drive->stroke(c.to);
            EXPECT_EQ(card->doneButton->isVisible(), !c.follows) << c.to.x << "," << c.to.y;
            if (c.follows) last = c.to;
            EXPECT_NEAR(picture->getPositionX(), last.x, 0.01f) << c.to.x << "," << c.to.y;
            EXPECT_NEAR(picture->getPositionY(), last.y, 0.01f) << c.to.x << "," << c.to.y;
            drive->release();
            EXPECT_TRUE(card->doneButton->isVisible());
            EXPECT_FALSE(card->isDragging());
            picture->setPosition(layer == 3 ? kStickerAt : kBowAt);
            last = picture->getPosition();
        }
    }
}

// Where the sticker and the bow overlap, the sticker is picked; a touch on the bow alone
// picks the bow. Either pick sounds, without a lock.
TEST_F(CardTest, TheStickerWinsWhereItOverlapsTheBow) {
    const eng::Rect sticker = card->cardLayers[3]->getBoundingBox();
    const eng::Rect bow = card->cardLayers[7]->getBoundingBox();
    ASSERT_TRUE(sticker.intersectsRect(bow)) << "the stand-ins overlap a little";
    EXPECT_FALSE(bow.containsPoint(kStickerAt)) << "but each can be told apart";
    EXPECT_FALSE(sticker.containsPoint(kBowAt));
    const Vec2 both{(std::max(sticker.getMinX(), bow.getMinX()) + std::min(sticker.getMaxX(), bow.getMaxX())) / 2,
                    (std::max(sticker.getMinY(), bow.getMinY()) + std::min(sticker.getMaxY(), bow.getMaxY())) / 2};
    struct Case {
        Vec2 at;
        int picked;
    };
    for (const Case& c : {Case{both, 3}, Case{kStickerAt, 3}, Case{kBowAt, 7}}) {
        const std::size_t from = mark();
        drive->pick(c.at);
        EXPECT_TRUE(card->isDragging());
        EXPECT_EQ(card->draggedLayer, c.picked);
        EXPECT_EQ(effectsSince(from), std::vector<std::string>{"Tap button.mp3"});
        drive->release();
    }
}

// A drag the system cancels ends as a lift: the done button is back and nothing follows.
TEST_F(CardTest, ACancelledDragEndsAsALift) {
    drive->pick(kStickerAt);
    drive->stroke({450, 250}, 3);
    ASSERT_FALSE(card->doneButton->isVisible());
    drive->cancel();
    EXPECT_TRUE(card->doneButton->isVisible());
    EXPECT_FALSE(card->isDragging());
    EXPECT_EQ(card->cardLayers[3]->getPosition(), Vec2(450, 250));
}

// The input locks: after each kind of press the card takes no touch for its time (probed by a
// tap on the sticker, which always answers with a tap sound).
TEST_F(CardTest, EachPressLocksInputForItsTime) {
    struct Case {
        const char* what;
        std::function<void(CardTest&)> press;
        double lock;
    };
    const Case cases[] = {
        {"category button", [](CardTest& t) { t.tapIn(t.card->mainPanel, kButtonAt[3]); }, 1.0},
        {"page arrow", [](CardTest& t) { t.tapIn(t.openPanel(), kPageDownAt); }, 0.4},
        {"picture", [](CardTest& t) { t.tapIn(t.openPanel(), kSlotAt[4]); }, 0.5},
        {"sub-panel done", [](CardTest& t) { t.tapIn(t.openPanel(), kPanelDoneAt); }, 1.0},
        {"category button again", [](CardTest& t) { t.tapIn(t.card->mainPanel, kButtonAt[2]); }, 1.0},
        {"text", [](CardTest& t) { t.tapIn(t.openPanel(), kTextItemAt[1]); }, 4.0},
    };
    for (const Case& c : cases) {
        const double pressed = h.now() - 2.0 / 60;
        c.press(*this);
        h.advanceTo(pressed + c.lock - 0.1);
        std::size_t from = mark();
        tapIn(card, kStickerAt);
        EXPECT_EQ(levelentry::count(effectsSince(from), "Tap button.mp3"), 0u) << c.what;
        h.advanceTo(pressed + c.lock + 0.05);
        from = mark();
        tapIn(card, kStickerAt);
        EXPECT_EQ(levelentry::count(effectsSince(from), "Tap button.mp3"), 1u) << c.what;
        h.advance(0.5);
    }
}

// A sub-panel's done button marks its category done with or without a choice; 1.1 s after the
// press that sets the seventh flag the big burst plays and the done button pulses, once.
TEST_F(CardTest, TheSeventhDoneCompletesTheCardOnce) {
    for (int l = 1; l <= 6; ++l) {
        open(l);
        closeOpenPanel();
        EXPECT_TRUE(card->doneFlags[l]);
    }
    h.advance(0.2);
    EXPECT_FALSE(card->isComplete);
    open(7);
    const std::size_t from = mark();
    const double pressed = h.now();
    tapIn(panel(7), kPanelDoneAt);
    h.advanceTo(pressed + 1.05);
    EXPECT_EQ(levelentry::count(effectsSince(from), "Tool Complete 1.mp3"), 0u);
    EXPECT_EQ(card->doneButton->getActionByTag(kPulseTag), nullptr);
    h.advanceTo(pressed + 1.2);
    EXPECT_TRUE(card->isComplete);
    EXPECT_EQ(levelentry::count(effectsSince(from), "Tool Complete 1.mp3"), 1u);
    ASSERT_FALSE(bursts().empty());
    EXPECT_EQ(bursts().back()->getPlistFile(), "PhaseCompleteParticle.plist");
    EXPECT_NE(card->doneButton->getActionByTag(kPulseTag), nullptr);

    // Later presses change nothing.
    open(2);
    closeOpenPanel();
    h.advance(1.5);
    EXPECT_EQ(levelentry::count(effectsSince(from), "Tool Complete 1.mp3"), 1u);
    EXPECT_TRUE(h.events("transition").empty());
}

// The done button leaves at any time, before anything is done: the press, then 0.4 s later
// the effects stop and a 0.5 s round fade to the level map starts.
TEST_F(CardTest, TheDoneButtonLeavesBeforeAnythingIsDone) {
    const double pressed = h.now();
    const std::size_t from = mark();
    tapIn(card, kDoneAt);
    // The press locks the card: the sticker takes no touch.
    tapIn(card, kStickerAt);
    // The press: up to 1.1 in 0.2 s, back to 1 in 0.2 s, silent.
    h.advanceTo(pressed + 0.2);
    EXPECT_TRUE(effectsSince(from).empty());
    EXPECT_NEAR(card->doneButton->getScale(), 1.1f, 0.01f);
    h.advanceTo(pressed + 0.35);
    EXPECT_LT(card->doneButton->getScale(), 1.05f);
    EXPECT_TRUE(h.events("transition").empty());
    h.advanceTo(pressed + 0.5);
    ASSERT_TRUE(levelentry::onlyRoundFadeTo(h, 0.5, "LevelScreen"));
    h.advance(0.7);
    EXPECT_NE(h.find<LevelScreen>(), nullptr);
}

// The back key during the done button's press leaves by its own fade; the press then asks for
// nothing more.
TEST_F(CardTest, TheBackKeyDuringTheDonePressLeavesOnce) {
    h.advanceTo(1.2);  // the back key works after 1 s
    tapIn(card, kDoneAt);
    h.advance(0.1);
    h.keyBack();
    h.step(2);
    ASSERT_TRUE(levelentry::leftForLevelMap(h));
    const std::size_t from = mark();
    h.advance(0.5);  // past the end of the press
    EXPECT_EQ(h.events("transition").size(), 1u);
    for (const auto& f : audioSince(from)) EXPECT_NE(f["op"], "stopAllEffects");
    h.advance(1.0);
    EXPECT_NE(h.find<LevelScreen>(), nullptr);
}

// The card draws, bottom to top: background, done button, paper, the panels, the text, then
// the card's pictures (category 1, the design, the sticker, the bow), the pencil and the bursts.
TEST_F(CardTest, TheCardsPartsDrawInTheirOrder) {
    open(2);
    tapIn(panel(2), kTextItemAt[1]);
    std::vector<eng::Node*> drawn(card->getChildren().begin(), card->getChildren().end());
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](eng::Node* a, eng::Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
    std::vector<eng::Node*> expected = {card->background, card->doneButton};
    auto at = [&](eng::Node* node) { return std::find(drawn.begin(), drawn.end(), node) - drawn.begin(); };
    // The paper is the one child between the done button and the main panel.
    ASSERT_EQ(at(card->mainPanel), at(card->doneButton) + 2);
    expected.push_back(drawn[static_cast<std::size_t>(at(card->doneButton) + 1)]);
    EXPECT_EQ(imageOf(dynamic_cast<eng::Sprite*>(expected.back())), "ph1_card_paper.png");
    expected.push_back(card->mainPanel);
    for (int l = 1; l <= 7; ++l) expected.push_back(panel(l));
    expected.push_back(card->textReveal);
    for (int l : {1, 5, 3, 7}) expected.push_back(card->cardLayers[l]);
    expected.push_back(card->pencil);
    expected.push_back(card->burstLayer);
    std::vector<eng::Node*> seen;
    for (eng::Node* node : drawn)
        if (std::find(expected.begin(), expected.end(), node) != expected.end()) seen.push_back(node);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(card->cardLayers[3]->getLocalZOrder(), 1);
    EXPECT_EQ(card->pencil->getLocalZOrder(), 10);
    EXPECT_EQ(card->burstLayer->getLocalZOrder(), 100);
}

// The panels slide after their waits: opening, the main panel goes after 0.2 s and the
// sub-panel comes after 0.5 s; closing, the sub-panel goes after 0.2 s and the main panel
// comes back after 0.5 s. Each slide takes 0.3 s.
TEST_F(CardTest, PanelsSlideAfterTheirWaits) {
    constexpr float kMoving = NAN;  // between its two places
    struct Case {
        double at;  // seconds after the press
        float mainX, subX;
    };
    const Case opening[] = {{0.15, -130, -630}, {0.45, kMoving, -630}, {0.55, -630, kMoving}, {0.85, -630, -130}};
    const Case closing[] = {{0.15, -630, -130}, {0.45, -630, kMoving}, {0.55, kMoving, -500}, {0.85, -130, -500}};
    auto check = [&](const Case& c, int l, const char* what) {
        if (!std::isnan(c.mainX)) {
            EXPECT_FLOAT_EQ(card->mainPanel->getPositionX(), c.mainX) << l << " " << what << " " << c.at;
        }
        if (!std::isnan(c.subX)) {
            EXPECT_FLOAT_EQ(panel(l)->getPositionX(), c.subX) << l << " " << what << " " << c.at;
        }
    };
    for (int l : {4, 7}) {
        double pressed = h.now();
        tapIn(card->mainPanel, kButtonAt[l]);
        EXPECT_EQ(card->categoryButtons[l]->getNumberOfRunningActions(), 1u) << "the button bounces";
        for (const Case& c : opening) {
            h.advanceTo(pressed + c.at);
            check(c, l, "opening");
        }
        h.advanceTo(pressed + 1.05);
        pressed = h.now();
        tapIn(panel(l), kPanelDoneAt);
        EXPECT_EQ(card->subPanelDoneButtons[l]->getNumberOfRunningActions(), 1u) << "the button bounces";
        for (const Case& c : closing) {
            h.advanceTo(pressed + c.at);
            check(c, l, "closing");
        }
        h.advanceTo(pressed + 1.05);
    }
}

// The pencil starts at (538, 442) turned -17 degrees and turns to -47, 13 and back to -17 on
// each of its two legs (0.3, 0.6 and 0.3 s) while it moves.
TEST_F(CardTest, ThePencilTurnsAsItWrites) {
    open(6);
    tapIn(panel(6), kTextItemAt[3]);
    const double chosenAt = h.now() - 2.0 / 60;
    eng::Sprite* pencil = card->pencil;
    EXPECT_NEAR(pencil->getPositionX(), 538, 2);
    EXPECT_NEAR(pencil->getPositionY(), 442, 2);
    EXPECT_NEAR(pencil->getRotation(), -17, 4);
    struct Case {
        double at;
        float rotation;
    };
    for (const Case c : {Case{0.3, -47}, Case{0.9, 13}, Case{1.2, -17}, Case{1.5, -47}, Case{2.1, 13}}) {
        h.advanceTo(chosenAt + c.at);
        EXPECT_NEAR(pencil->getRotation(), c.rotation, 4) << c.at;
    }
    h.advanceTo(chosenAt + 2.45);
    EXPECT_NEAR(pencil->getRotation(), -17, 1);
}

// A category's first opening stops the voice that was last started (here a praise line)
// before its own voice plays, and its voice becomes the last one.
TEST_F(CardTest, AFirstOpeningStopsTheLastVoice) {
    open(1);
    eng::setRandomSequence({0, 0, 0});
    choosePictureAtSlot(3);
    const unsigned praise = card->voiceId;
    closeOpenPanel();
    const std::size_t from = mark();
    tapIn(card->mainPanel, kButtonAt[3]);
    const auto audio = audioSince(from);
    ASSERT_GE(audio.size(), 2u);
    EXPECT_EQ(audio[0]["op"], "stopEffect");
    EXPECT_EQ(audio[0]["id"], praise);
    EXPECT_EQ(audio[1]["file"], "Choose your favourite sticker.mp3");
    EXPECT_EQ(card->voiceId, audio[1]["id"].get<unsigned>());
}

// The chosen text, tapped again once the lock is over, writes nothing; another text does.
TEST_F(CardTest, TheChosenTextTakesNoSecondTap) {
    open(2);
    tapIn(panel(2), kTextItemAt[2]);
    h.advance(4.05);
    eng::ProgressTimer* shown = card->textReveal;
    const std::size_t from = mark();
    tapIn(panel(2), kTextItemAt[2]);
    EXPECT_TRUE(effectsSince(from).empty());
    EXPECT_EQ(card->textReveal, shown);
    EXPECT_EQ(card->pencil->getPosition(), Vec2(100000, 100000));
    tapIn(panel(2), kTextItemAt[3]);
    EXPECT_EQ(imageOf(card->textReveal->getSprite()), "ph1_card_TextUse2_3.png");
    EXPECT_EQ(card->items[2][2]->getNumberOfRunningActions(), 0u) << "the wobble moves to the new text";
    EXPECT_EQ(card->items[2][3]->getNumberOfRunningActions(), 2u) << "the text bounces and wobbles";
}

// The stand-ins keep neighbours apart: the seven category buttons (68 to 109 units apart) and
// the second page's items at the first page's slots.
TEST_F(CardTest, NeighbouringButtonsAndSecondPageItemsDoNotOverlap) {
    for (int a = 1; a <= 7; ++a)
        for (int b = a + 1; b <= 7; ++b)
            EXPECT_FALSE(card->categoryButtons[a]->getBoundingBox().intersectsRect(card->categoryButtons[b]->getBoundingBox()))
                << a << " and " << b;
    for (int l : {1, 3, 5, 7}) {
        open(l);
        tapIn(panel(l), kPageDownAt);
        h.advance(0.45);
        for (int a = 6; a <= 10; ++a) {
            for (int b = a + 1; b <= 10; ++b)
                EXPECT_FALSE(card->items[l][a]->getBoundingBox().intersectsRect(card->items[l][b]->getBoundingBox()))
                    << l << ": " << a << " and " << b;
            EXPECT_FALSE(card->items[l][a]->getBoundingBox().intersectsRect(card->pageDownArrows[l]->getBoundingBox()));
            EXPECT_FALSE(card->items[l][a]->getBoundingBox().intersectsRect(card->pageUpArrows[l]->getBoundingBox()));
            EXPECT_FALSE(card->items[l][a]->getBoundingBox().intersectsRect(card->subPanelDoneButtons[l]->getBoundingBox()));
        }
        closeOpenPanel();
    }
}

}  // namespace
