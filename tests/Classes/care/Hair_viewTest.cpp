// The hair treatment on the virtual clock, played through its touch points: the tray, the
// shampoo, shower and blower rules, the comb and its germ popup, the colour tubes, the step
// end, the girl's playlist and voices, and the ways out.
#include "HairDriver.h"

#include <set>

#include "eng/Action.h"
#include "eng/EventListener.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/Random.h"
#include "shell/LevelScreen.h"
#include "toolkit/ParticleSetup.h"

namespace hairtest {
namespace {

std::vector<std::string> audioOps(const Harness& h, const std::string& op) {
    std::vector<std::string> out;
    for (const auto& e : h.events("audio"))
        if (e.fields["op"] == op) out.push_back(e.fields.contains("file") ? std::string(e.fields["file"]) : "");
    return out;
}

bool isPraise(const std::string& file) {
    for (const char* p : hair::kPraise)
        if (file == p) return true;
    return false;
}

std::size_t praiseCount(const Harness& h) {
    std::size_t n = 0;
    for (const auto& f : effectsPlayed(h)) n += isPraise(f);
    return n;
}

// The id of the last effect started from `file`, 0 when none.
unsigned lastId(const Harness& h, const std::string& file) {
    unsigned id = 0;
    for (const auto& e : h.events("audio"))
        if (e.fields["op"] == "playEffect" && e.fields["file"] == file) id = e.fields["id"];
    return id;
}

bool stopped(const Harness& h, unsigned id) {
    for (const auto& e : h.events("audio"))
        if (e.fields["op"] == "stopEffect" && e.fields["id"] == id) return true;
    return false;
}

std::size_t particles(const Harness& h, eng::Node* root) { return h.findAll<eng::ParticleSystem>(root).size(); }

class HairTest : public ::testing::Test {
protected:
    void SetUp() override {
        d.enter();
        if (HasFatalFailure()) return;
        level = d.level;
    }
    void TearDown() override { EXPECT_TRUE(eng::missingResources().empty()) << eng::missingResources().front(); }

    Harness h;
    HairDriver d{h};
    Hair_view* level = nullptr;
};

// --- the tray and the step start -------------------------------------------------------------

TEST_F(HairTest, StoryEndStartsTheShampooWithItsVoiceAndBottles) {
    d.startLevel();  // story closed, then 3.7 s
    const auto played = effectsPlayed(h);
    EXPECT_EQ(count(played, Hair_view::kOpeningVoice), 1u);
    EXPECT_EQ(count(played, "apply the shampoo.mp3"), 0u) << "the shampoo's line waits 1.0 s";
    h.advance(0.4);
    EXPECT_EQ(count(effectsPlayed(h), "apply the shampoo.mp3"), 1u);
    // The opening voice is cut at the step start.
    EXPECT_TRUE(stopped(h, lastId(h, Hair_view::kOpeningVoice)));
    for (int k = 0; k < 11; ++k)
        EXPECT_FLOAT_EQ(level->traySprite(k)->getScaleY(), k <= 2 ? 1.0f : 0.0f) << "tool " << k;
}

TEST_F(HairTest, OnlyTheCurrentStepsToolsCanBePicked) {
    d.startLevel();
    d.tap(pickPoint(hair::kCombTool));  // the comb sits at scale 0 now
    EXPECT_EQ(d.copy(), nullptr);
    d.playShampoo();
    for (int k : {0, 1, 2}) {
        d.tap(pickPoint(k));
        h.advance(0.2);
        EXPECT_EQ(d.copy(), nullptr) << "bottle " << k << " after the tray was cleared";
    }
    d.pick(hair::kShowerTool);
    ASSERT_NE(d.copy(), nullptr);
    EXPECT_EQ(level->heldToolIndex(), hair::kShowerTool);
}

TEST_F(HairTest, EveryToolIsPickedAtItsHomeAndNotAnother) {
    d.startLevel();
    for (int s = hair::kShampoo; s < hair::kStepCount; ++s) {
        if (s == hair::kShower) d.playShampoo();
        if (s == hair::kBlower) d.playShower();
        if (s == hair::kComb) d.playBlower();
        if (s == hair::kColour) {
            d.openGerms();
            d.tapAllGerms();
        }
        for (int k = 0; k < 11; ++k) {
            if (hair::kTools[k].step != s) continue;
            d.down(pickPoint(k));
            ASSERT_NE(d.copy(), nullptr) << "tool " << k;
            EXPECT_EQ(level->heldToolIndex(), k);
            EXPECT_FALSE(level->traySprite(k)->isVisible());
            EXPECT_FALSE(level->homeButtonSprite()->isVisible());
            d.up(pickPoint(k));
            h.advance(0.2);
            EXPECT_EQ(d.copy(), nullptr);
            EXPECT_TRUE(level->traySprite(k)->isVisible());
            EXPECT_TRUE(level->homeButtonSprite()->isVisible());
        }
    }
}

TEST_F(HairTest, APickWhileACopyExistsPicksNothing) {
    d.startLevel();
    d.pick(0);
    eng::Node* first = d.copy();
    ASSERT_NE(first, nullptr);
    // Lifted and touched again within the copy's 0.1 s trip home: the copy is still there.
    d.up(pickPoint(1));
    ASSERT_NE(d.copy(), nullptr) << "the copy is on its way home";
    d.down(pickPoint(1));
    EXPECT_EQ(d.copy(), first);
    EXPECT_EQ(level->heldToolIndex(), 0);
    EXPECT_TRUE(level->traySprite(1)->isVisible());
    d.up(pickPoint(1));
    h.advance(0.2);
    EXPECT_EQ(d.copy(), nullptr);
}

TEST_F(HairTest, PickingStopsThePopInOfTheOtherTools) {
    d.startLevel();
    level->Choise_tool_Work(hair::kColour);
    h.advance(0.3 + 0.1);  // the tubes are on their way up
    const float reached = level->traySprite(7)->getScaleX();
    d.pick(6);
    h.advance(0.5);
    EXPECT_FLOAT_EQ(level->traySprite(7)->getScaleX(), reached);
}

// --- shampoo -------------------------------------------------------------------------------------

TEST_F(HairTest, ABubbleFillsOnItsNinthHitWithOneScrubSound) {
    d.startLevel();
    d.pick(1);
    d.rub(shampooPoint(1), 8);
    EXPECT_LT(d.bubble(1), 1.0f);
    EXPECT_EQ(level->progress(), 0);
    d.move(shampooPoint(1));
    EXPECT_EQ(d.bubble(1), 1.0f);
    EXPECT_EQ(level->progress(), 1);
    d.rub(shampooPoint(1), 5);
    EXPECT_EQ(level->progress(), 1) << "a full bubble counts once";
    EXPECT_EQ(count(effectsPlayed(h), hair::kShampooSound), 1u);
    h.advance(1.6);
    d.move(shampooPoint(2));
    EXPECT_EQ(count(effectsPlayed(h), hair::kShampooSound), 2u) << "the scrub sound again after 1.54 s";
}

TEST_F(HairTest, AFullBubbleListedFirstShieldsALaterOne) {
    d.startLevel();
    d.pick(0);
    d.rub(hair::kBubblePoints[5], 9);  // bubble 6 full
    ASSERT_EQ(d.bubble(6), 1.0f);
    const Vec2 both{430, 225};  // bubbles 6 and 7 both in the square
    d.rub(both, 12);
    EXPECT_EQ(d.bubble(7), 0.0f);
    EXPECT_EQ(level->progress(), 1);
}

TEST_F(HairTest, ShampooProgressOutlivesAReleaseAndAnotherBottle) {
    d.startLevel();
    d.pick(0);
    d.rub(shampooPoint(3), 5);
    d.up(shampooPoint(3));
    h.advance(0.2);
    d.pick(2);
    d.rub(shampooPoint(3), 3);
    EXPECT_LT(d.bubble(3), 1.0f);
    d.move(shampooPoint(3));
    EXPECT_EQ(d.bubble(3), 1.0f);
}

// --- step end ------------------------------------------------------------------------------------

TEST_F(HairTest, EightBubblesEndTheShampooStep) {
    d.startLevel();
    d.pick(0);
    for (int k = 1; k <= 7; ++k) d.rub(shampooPoint(k), 9);
    d.rub(shampooPoint(8), 8);
    EXPECT_EQ(praiseCount(h), 0u);
    EXPECT_FLOAT_EQ(d.slotAlpha("Dust_1"), 1.0f);
    d.move(shampooPoint(8));
    EXPECT_EQ(level->progress(), 8);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(d.slotAlpha("Dust_" + std::to_string(k)), 0.0f);
    EXPECT_EQ(praiseCount(h), 1u);
    EXPECT_FALSE(level->holding());
    EXPECT_EQ(d.girlClip(), "Laugh");
    EXPECT_TRUE(level->homeButtonSprite()->isVisible()) << "shown again at the step end";

    // Input is off for 2.0 s.
    EXPECT_FALSE(level->touchInputOn());
    d.rub(shampooPoint(8), 3);
    d.up(shampooPoint(8));
    h.advance(0.4);
    EXPECT_EQ(d.copy(), nullptr);
    EXPECT_TRUE(level->traySprite(0)->isVisible());
    EXPECT_FLOAT_EQ(level->traySprite(0)->getPositionY(), hair::kTools[0].home.y - 300) << "slid away";
    EXPECT_FLOAT_EQ(level->traySprite(2)->getPositionY(), hair::kTools[2].home.y - 300);
    EXPECT_EQ(level->currentStep(), hair::kShower);

    unsigned praise = 0;
    for (const auto& e : h.events("audio"))
        if (e.fields["op"] == "playEffect" && isPraise(e.fields["file"])) praise = e.fields["id"];
    h.advance(1.3);  // the shower starts 1.6 s after the copy is home, cutting the praise
    EXPECT_EQ(count(effectsPlayed(h), "shower time.mp3"), 1u);
    EXPECT_TRUE(stopped(h, praise));
    EXPECT_FALSE(level->touchInputOn()) << "1.8 s after the step end";
    h.advance(0.3);
    EXPECT_TRUE(level->touchInputOn());
    d.pick(hair::kShowerTool);
    EXPECT_NE(d.copy(), nullptr);
}

// --- shower --------------------------------------------------------------------------------------

TEST_F(HairTest, TheShowerWashesBubblesOffInNineHitsAndShowsADropEverySecondOne) {
    d.startLevel();
    d.playShampoo();
    ASSERT_EQ(level->currentStep(), hair::kShower);
    d.pick(hair::kShowerTool);
    ASSERT_NE(d.copy(), nullptr);
    EXPECT_EQ(count(effectsPlayed(h), hair::kShowerSound), 1u);
    EXPECT_EQ(h.findAll<eng::ParticleSystem>(d.copy()).size(), 1u);

    const int dropsAfter[8] = {0, 1, 1, 2, 2, 3, 3, 4};
    for (int k = 1; k <= 8; ++k) {
        d.rub(showerPoint(k), 8);
        EXPECT_GT(d.bubble(k), 0.0f) << "bubble " << k;
        d.move(showerPoint(k));
        EXPECT_EQ(d.bubble(k), 0.0f) << "bubble " << k;
        EXPECT_EQ(level->dropsShownCount(), dropsAfter[k - 1]) << "bubble " << k;
        for (int drop = 1; drop <= 4; ++drop)
            EXPECT_EQ(d.drop(drop), drop <= dropsAfter[k - 1] ? 1.0f : 0.0f) << "bubble " << k << " drop " << drop;
    }
    EXPECT_EQ(level->progress(), 0);
    EXPECT_TRUE(stopped(h, lastId(h, hair::kShowerSound))) << "the loop stops at the step end";
    EXPECT_EQ(praiseCount(h), 2u);
}

// --- blower --------------------------------------------------------------------------------------

TEST_F(HairTest, TheBlowerDriesADropInTwelveMovesAndFourEndTheStep) {
    d.reach(hair::kBlower);
    const std::size_t praiseBefore = praiseCount(h);
    d.pick(hair::kBlowerTool);
    EXPECT_EQ(count(effectsPlayed(h), hair::kBlowerSound), 1u);
    for (int k = 1; k <= 4; ++k) {
        d.rub(blowerPoint(k), 11);
        EXPECT_GT(d.drop(k), 0.0f) << "drop " << k << " after 88 passes";
        d.move(blowerPoint(k));
        EXPECT_EQ(d.drop(k), 0.0f) << "drop " << k << " after 96 passes";
        EXPECT_EQ(level->progress(), k);
    }
    EXPECT_TRUE(stopped(h, lastId(h, hair::kBlowerSound)));
    EXPECT_EQ(praiseCount(h), praiseBefore + 1);
    h.advance(2.0);
    EXPECT_EQ(level->currentStep(), hair::kComb);
    EXPECT_EQ(count(effectsPlayed(h), "comb the hair.mp3"), 1u);
}

// --- the germ popup ------------------------------------------------------------------------------

TEST_F(HairTest, GermsWanderFromTheSetUpOnWhileThePopupIsHidden) {
    EXPECT_FLOAT_EQ(level->germLayerNode()->getScaleX(), 0.0f);
    std::set<int> kinds;
    for (int i = 0; i < hair::kGermCount; ++i) {
        kinds.insert(level->germKind(i));
        EXPECT_GE(level->germKind(i), 1);
        EXPECT_LE(level->germKind(i), 3);
    }
    h.advance(3.0);
    int moved = 0;
    for (int i = 0; i < hair::kGermCount; ++i) moved += d.germPoint(i) != hair::kGermStart;
    EXPECT_EQ(moved, hair::kGermCount);
}

struct LegCase {
    std::uint32_t r1, r2;
    Vec2 target;
};

TEST_F(HairTest, AGermLegEndsInsideTheBoxAndTakesItsLengthOverAHundred) {
    const LegCase cases[] = {
        {0, 0, {270, 140}},                    // the lower-left corner
        {0xFFFFFFFFu, 0xFFFFFFFFu, {730, 560}}, // rounds up to 1: the upper-right corner
        {0x80000000u, 0x40000000u, {500, 245}},
    };
    eng::SkeletonNode* germ = level->germNode(2);
    // The others keep still, so that the pinned numbers are this germ's.
    for (int i = 0; i < hair::kGermCount; ++i)
        if (i != 2) level->germNode(i)->stopAllActions();
    for (const LegCase& c : cases) {
        const Vec2 from = germ->getPosition();
        // The leg, then the one its end starts (to the same point).
        eng::setRandomSequence({c.r1, c.r2, c.r1, c.r2});
        level->CreatePath(germ);
        auto* leg = dynamic_cast<eng::FiniteTimeAction*>(germ->getActionByTag(hair::kGermPathTag));
        ASSERT_NE(leg, nullptr);
        EXPECT_NEAR(leg->getDuration(), from.distance(c.target) / 100.0, 1e-4);
        int frames = 0;
        while (germ->getActionByTag(hair::kGermPathTag) == leg && frames < 60 * 10) {
            h.step();
            ++frames;
        }
        // The leg's own time, the frame it starts in and the frame its end comes due.
        EXPECT_NEAR(frames / 60.0, from.distance(c.target) / 100.0, 2.5 / 60);
        EXPECT_FLOAT_EQ(germ->getPositionX(), c.target.x);
        EXPECT_FLOAT_EQ(germ->getPositionY(), c.target.y);
    }
}

TEST_F(HairTest, EveryGermTargetLiesInTheBox) {
    const eng::Rect box = hair::kGermBox;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        h.step();
        for (int i = 0; i < hair::kGermCount; ++i) {
            const Vec2 p = d.germPoint(i);
            ASSERT_TRUE(box.containsPoint(p)) << "germ " << i << " at " << p.x << ", " << p.y;
        }
    }
}

class GermPopupTest : public HairTest {
protected:
    // The comb step from its start; the germs parked apart, germs 0 and 1 on one spot.
    void openPopup() {
        d.reach(hair::kComb);
        praiseBefore = praiseCount(h);
        d.pick(hair::kCombTool);
        d.move(kOnHair);
        ASSERT_FALSE(level->holding());
        h.advance(0.5);
        EXPECT_EQ(count(effectsPlayed(h), "kill those germs.mp3"), 0u);
        h.advance(0.15);
        EXPECT_EQ(count(effectsPlayed(h), "kill those germs.mp3"), 1u) << "at the end of the comb's jump";
        EXPECT_TRUE(level->germPopupOpen());
        d.up(kOnHair);
        h.advance(1.0);  // the popup at rest
        const Vec2 spots[5] = {{400, 300}, {400, 300}, {600, 300}, {400, 500}, {600, 500}};
        for (int i = 0; i < hair::kGermCount; ++i) {
            level->germNode(i)->stopAllActions();
            level->germNode(i)->setPosition(spots[i]);
        }
    }
    std::size_t praiseBefore = 0;
};

TEST_F(GermPopupTest, TheCombOpensThePopupAndOnlyGermsTakeTaps) {
    openPopup();
    EXPECT_FLOAT_EQ(level->germLayerNode()->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(d.copy()->getScaleX(), 0.0f) << "the comb's copy shrank away";
    // A miss does nothing, not even on the home button under the popup.
    const Vec2 home = level->homeButtonSprite()->getPosition();
    d.tap(home);
    h.advance(0.7);
    EXPECT_TRUE(h.events("transition").empty());
    EXPECT_EQ(level->germsTappedCount(), 0);
}

TEST_F(GermPopupTest, TapsTakeTheLowestGermOnceAndTheFifthClosesThePopup) {
    openPopup();
    const std::size_t burstsBefore = h.findAll<ParticleSetup>(level).size();
    d.tap({400, 300});
    EXPECT_EQ(level->germsTappedCount(), 1);
    EXPECT_EQ(level->germNode(0)->getOpacity(), 0);
    EXPECT_EQ(level->germNode(1)->getOpacity(), 255) << "one touch, one germ";
    EXPECT_EQ(level->germNode(0)->getCurrent(0)->getAnimationName(), "Animation");
    EXPECT_EQ(level->germNode(0)->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(h.findAll<ParticleSetup>(level).size(), burstsBefore + 1);
    EXPECT_EQ(h.findAll<eng::Sprite>(level->germNode(0)).size(), 1u) << "its tap picture";
    d.tap({400, 300});
    EXPECT_EQ(level->germsTappedCount(), 2);
    EXPECT_EQ(level->germNode(1)->getOpacity(), 0);
    d.tap({400, 300});
    EXPECT_EQ(level->germsTappedCount(), 2) << "a tapped germ never counts again";

    std::size_t germSounds = 0;
    for (const auto& f : effectsPlayed(h)) germSounds += f.rfind("germ ", 0) == 0;
    EXPECT_EQ(germSounds, 2u);

    d.tap({600, 300});
    d.tap({400, 500});
    EXPECT_TRUE(level->germPopupOpen()) << "four taps keep it open";
    EXPECT_EQ(praiseCount(h), praiseBefore);
    d.tap({600, 500});
    EXPECT_FALSE(level->germPopupOpen());
    EXPECT_TRUE(level->homeButtonSprite()->isVisible());
    h.advance(0.45);
    EXPECT_EQ(count(effectsPlayed(h), "pop up close.mp3"), 0u);
    EXPECT_EQ(praiseCount(h), praiseBefore);
    h.advance(0.1);
    EXPECT_EQ(count(effectsPlayed(h), "pop up close.mp3"), 1u);
    EXPECT_EQ(praiseCount(h), praiseBefore + 1) << "the step ends at the start of the shrink";
    h.advance(0.6);
    EXPECT_FLOAT_EQ(level->germLayerNode()->getScaleX(), 0.0f);
    EXPECT_EQ(d.copy(), nullptr);
    EXPECT_TRUE(level->traySprite(hair::kCombTool)->isVisible());
    h.advance(1.6);
    EXPECT_EQ(level->currentStep(), hair::kColour);
    EXPECT_EQ(count(effectsPlayed(h), "choose your favourite colour for hair.mp3"), 1u);
}

TEST_F(HairTest, DuringTheScaleInTapsMeetTheGermsInThePopupsOwnSpace) {
    d.reach(hair::kComb);
    d.pick(hair::kCombTool);
    d.move(kOnHair);
    d.up(kOnHair);
    for (int i = 0; i < hair::kGermCount; ++i) {
        level->germNode(i)->stopAllActions();
        level->germNode(i)->setPosition(i == 0 ? Vec2(700, 384) : Vec2(300, 200 + 60 * i));
    }
    h.advance(1.0);  // input is back; the popup is still growing toward its rest
    ASSERT_LT(level->germLayerNode()->getScaleX(), 0.95f);
    // The germ shows nearer the centre than its box, which is still in the popup's space.
    const eng::Rect box = level->germNode(0)->getBoundingBox();
    const float shownLeft = level->convertToNodeSpace(level->germLayerNode()->convertToWorldSpace(box.origin)).x;
    const float shownRight = level->convertToNodeSpace(
        level->germLayerNode()->convertToWorldSpace(Vec2(box.getMaxX(), box.getMinY()))).x;
    ASSERT_LT(shownLeft, box.getMinX() - 4);
    ASSERT_LT(shownRight, box.getMaxX() - 4);
    d.tap({(shownLeft + box.getMinX()) / 2, 384});
    EXPECT_EQ(level->germsTappedCount(), 0) << "on the germ as it shows, off its box";
    d.tap({(shownRight + box.getMaxX()) / 2, 384});
    EXPECT_EQ(level->germsTappedCount(), 1) << "off the germ as it shows, on its box";
}

// --- colour --------------------------------------------------------------------------------------

class ColourTest : public HairTest {
protected:
    void SetUp() override {
        HairTest::SetUp();
        if (HasFatalFailure()) return;
        d.reach(hair::kColour);
    }
    bool styleShown(int style) {
        for (const char* f : hair::kStyleSlots) {
            std::string slot = f;
            slot.replace(slot.find("%d"), 2, std::to_string(style));
            if (d.slotAlpha(slot) != 1.0f) return false;
        }
        return true;
    }
    bool defaultShown() {
        for (const char* slot : hair::kDefaultHairSlots)
            if (d.slotAlpha(slot) != 1.0f) return false;
        return true;
    }
};

TEST_F(ColourTest, FiveStrokesOverTheHairChangeTheStyle) {
    d.pick(8);  // colour 3
    d.rub(kOffHair, 6);
    EXPECT_EQ(level->strokes(), 0) << "strokes count over the hair only";
    d.rub(kOnHair, 4);
    EXPECT_EQ(level->hairStyle(), 0);
    EXPECT_TRUE(defaultShown());
    d.move(kOnHair);
    EXPECT_EQ(level->hairStyle(), 3);
    h.advance(0.2);
    EXPECT_TRUE(styleShown(3));
    for (const char* slot : hair::kDefaultHairSlots) EXPECT_EQ(d.slotAlpha(slot), 0.0f) << slot;
    EXPECT_FALSE(styleShown(1));
    EXPECT_EQ(d.copy(), nullptr) << "the tube went home";
    EXPECT_FALSE(level->holding());
    EXPECT_TRUE(level->traySprite(8)->isVisible());
    EXPECT_EQ(count(effectsPlayed(h), hair::kBrushSound), 1u);
}

TEST_F(ColourTest, TheBrushSoundComesAgainOnlyAfterItsLength) {
    d.pick(6);
    d.move(kOnHair);
    EXPECT_EQ(count(effectsPlayed(h), hair::kBrushSound), 1u);
    h.advance(0.4);
    d.move(kOnHair);
    EXPECT_EQ(count(effectsPlayed(h), hair::kBrushSound), 1u);
    h.advance(0.15);
    d.move(kOnHair);
    EXPECT_EQ(count(effectsPlayed(h), hair::kBrushSound), 2u);
}

TEST_F(ColourTest, TheSameColourAgainResetsTheStrokesAndChangesNothing) {
    d.pick(6);
    d.rub(kOnHair, 5);
    h.advance(0.3);
    d.up(kOnHair);
    ASSERT_EQ(level->hairStyle(), 1);
    const std::size_t praise = praiseCount(h);
    d.pick(6);
    d.rub(kOnHair, 5);
    EXPECT_EQ(level->strokes(), 0);
    EXPECT_EQ(level->hairStyle(), 1);
    EXPECT_NE(d.copy(), nullptr) << "the tube stays in the hand";
    EXPECT_TRUE(level->holding());
    EXPECT_EQ(praiseCount(h), praise);
    h.advance(0.2);
    EXPECT_TRUE(styleShown(1));
}

TEST_F(ColourTest, StrokesCarryOverToTheNextTube) {
    d.pick(6);
    d.rub(kOnHair, 3);
    d.up(kOnHair);
    h.advance(0.2);
    d.pick(10);
    d.rub(kOnHair, 1);
    EXPECT_EQ(level->strokes(), 4);
    d.move(kOnHair);
    EXPECT_EQ(level->hairStyle(), 5);
}

TEST_F(ColourTest, StrokesDuringTheTripHomeCountUntilItEnds) {
    d.pick(7);
    d.rub(kOnHair, 5);
    ASSERT_EQ(level->hairStyle(), 2);
    EXPECT_TRUE(level->holding()) << "still held during the 0.1 s trip home";
    d.move(kOnHair);
    EXPECT_EQ(level->strokes(), 6);
    h.advance(0.2);
    EXPECT_EQ(level->strokes(), 0);
    EXPECT_EQ(d.copy(), nullptr);
    d.rub(kOnHair, 3);
    EXPECT_EQ(level->strokes(), 0) << "nothing held any more";
}

TEST_F(ColourTest, OnlyTheFirstChangeGivesTheBigBurstAndTheEndlessPulse) {
    ParticleSetup* bursts = level->burstLayerNode();
    const std::size_t before = particles(h, bursts);  // the earlier steps' sparkles
    d.pick(6);
    d.rub(kOnHair, 5);
    h.advance(0.15);  // the tube is home; its sparkle comes 0.1 s later
    EXPECT_EQ(particles(h, bursts), before + 0);
    h.advance(0.1);
    EXPECT_EQ(particles(h, bursts), before + 1);
    EXPECT_EQ(level->homeButtonSprite()->getActionByTag(kPulseTag), nullptr);
    h.advance(0.6);
    EXPECT_EQ(count(effectsPlayed(h), ParticleSetup::kBigSound), 1u);
    EXPECT_EQ(particles(h, bursts), before + 2);
    EXPECT_NE(level->homeButtonSprite()->getActionByTag(kPulseTag), nullptr);
    d.up(kOnHair);

    // A second change: only the small burst.
    d.pick(9);
    d.rub(kOnHair, 5);
    h.advance(1.5);
    EXPECT_EQ(level->hairStyle(), 4);
    EXPECT_EQ(count(effectsPlayed(h), ParticleSetup::kBigSound), 1u);
    EXPECT_EQ(particles(h, bursts), before + 3);
    h.advance(0.2);
    EXPECT_TRUE(styleShown(4));
    EXPECT_FALSE(styleShown(1)) << "the style shown before fades out";
    d.up(kOnHair);
    h.advance(20);
    EXPECT_TRUE(h.events("transition").empty()) << "the level never leaves by itself";
}

// --- releases and cancels --------------------------------------------------------------------------

struct HeldCase {
    int tool;
    int step;
    const char* loop;  // the held tool's loop sound, or null
    Vec2 at;           // where the finger is when the touch ends
};

class HeldToolTest : public HairTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldToolTest, ACancelledTouchEndsAsALift) {
    const HeldCase c = GetParam();
    d.reach(c.step);
    d.pick(c.tool);
    ASSERT_NE(d.copy(), nullptr);
    d.move(c.at);
    EXPECT_FALSE(level->homeButtonSprite()->isVisible());
    d.cancel(c.at);
    EXPECT_FALSE(level->holding());
    EXPECT_TRUE(level->homeButtonSprite()->isVisible());
    if (c.loop) {
        EXPECT_TRUE(stopped(h, lastId(h, c.loop)));
    }
    h.advance(0.2);
    EXPECT_EQ(d.copy(), nullptr);
    EXPECT_TRUE(level->traySprite(c.tool)->isVisible());
    // The next touch picks again.
    d.pick(c.tool);
    EXPECT_NE(d.copy(), nullptr);
    EXPECT_EQ(level->heldToolIndex(), c.tool);
}

INSTANTIATE_TEST_SUITE_P(Tools, HeldToolTest,
                         ::testing::Values(HeldCase{0, hair::kShampoo, nullptr, {300, 300}},
                                           HeldCase{3, hair::kShower, hair::kShowerSound, {300, 300}},
                                           HeldCase{4, hair::kBlower, hair::kBlowerSound, {300, 300}},
                                           HeldCase{5, hair::kComb, nullptr, kOffHair},
                                           HeldCase{9, hair::kColour, nullptr, kOffHair}));

// --- the girl -------------------------------------------------------------------------------------

TEST_F(HairTest, TheGirlCyclesHerIdlePlaylist) {
    // The names track 1 shows, each time it changes, over half a minute.
    std::vector<std::string> shown{d.girlClip()};
    for (int frame = 0; frame < 60 * 30; ++frame) {
        h.step();
        if (d.girlClip() != shown.back()) shown.push_back(d.girlClip());
    }
    ASSERT_GE(shown.size(), 9u);
    EXPECT_EQ(shown[0], "Idle_EB");
    const std::set<std::string> clips(hair::kIdleClips.begin(), hair::kIdleClips.end());
    for (std::size_t i = 1; i < shown.size(); ++i) {
        switch ((i - 1) % 4) {
        case 0:
            EXPECT_EQ(clips.count(shown[i]), 1u) << i << ": " << shown[i];
            break;
        case 1: EXPECT_EQ(shown[i], "Idle") << i; break;
        case 2: EXPECT_EQ(shown[i], "Idle_EB") << i; break;
        case 3: EXPECT_EQ(shown[i], "Idle") << i; break;
        }
    }
}

TEST_F(HairTest, AnAnimationVoicePlaysOncePerNewNameWhereThePackHasIt) {
    ASSERT_TRUE(eng::FileUtils::getInstance()->isFileExist("Hair_Care_View_Idle_EB.mp3"));
    ASSERT_FALSE(eng::FileUtils::getInstance()->isFileExist("Hair_Care_View_Idle.mp3"));
    ASSERT_TRUE(eng::FileUtils::getInstance()->isFileExist("Hair_Care_View_Wink.mp3"));
    ASSERT_FALSE(eng::FileUtils::getInstance()->isFileExist("Hair_Care_View_Left.mp3"));
    h.step();
    EXPECT_EQ(count(effectsPlayed(h), "Hair_Care_View_Idle_EB.mp3"), 1u) << "on the first update";
    // Idle_EB loops once (1 s) before the queue moves on: its voice does not come again.
    h.advance(0.9);
    EXPECT_EQ(count(effectsPlayed(h), "Hair_Care_View_Idle_EB.mp3"), 1u);

    // Laugh, Laugh again (a new entry of the same name), then Happy: two voices; "Idle" has none.
    level->girlNode()->setAnimation(hair::kGirlTrack, "Laugh", false);
    h.step();
    EXPECT_EQ(count(effectsPlayed(h), "Hair_Care_View_Laugh.mp3"), 1u);
    level->girlNode()->setAnimation(hair::kGirlTrack, "Laugh", false);
    level->girlNode()->addAnimation(hair::kGirlTrack, "Happy", false, 0);
    h.step();
    EXPECT_EQ(count(effectsPlayed(h), "Hair_Care_View_Laugh.mp3"), 1u);
    h.advance(1.6);
    EXPECT_EQ(count(effectsPlayed(h), "Hair_Care_View_Happy.mp3"), 1u);
    EXPECT_EQ(count(effectsPlayed(h), "Hair_Care_View_Laugh.mp3"), 1u);
    h.advance(10);
    EXPECT_EQ(count(effectsPlayed(h), "Hair_Care_View_Idle.mp3"), 0u);
    for (const auto& f : effectsPlayed(h)) {
        if (f.rfind("Hair_Care_View_", 0) != 0) continue;
        EXPECT_TRUE(eng::FileUtils::getInstance()->isFileExist(f)) << f;
    }
}

// --- leaving -------------------------------------------------------------------------------------

TEST_F(HairTest, TheHomeButtonLeavesAfterItsPressAndOnlyOnce) {
    d.startLevel();
    const Vec2 home = level->homeButtonSprite()->getPosition();
    EXPECT_FLOAT_EQ(home.x, 60 - 132);
    d.down(home);
    EXPECT_FALSE(level->touchInputOn());
    EXPECT_EQ(count(effectsPlayed(h), "other button.mp3"), 1u);
    d.up(home);
    h.keyBack();
    h.step();
    d.tap(pickPoint(0));
    EXPECT_EQ(d.copy(), nullptr) << "input is off after the press";
    h.advance(0.5);
    EXPECT_TRUE(h.events("transition").empty());
    h.advance(0.15);
    const auto t = h.events("transition");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fields["kind"], "fade");
    EXPECT_EQ(t[0].fields["duration"], 0.5);
    EXPECT_EQ(audioOps(h, "stopAllEffects").size(), 1u);
    h.keyBack();
    h.advance(1.0);
    EXPECT_EQ(h.events("transition").size(), 1u);
    EXPECT_NE(h.find<LevelScreen>(), nullptr);
}

TEST_F(HairTest, TheBackKeyLeavesOnceMidStep) {
    d.startLevel();
    d.pick(0);
    h.keyBack();
    h.step(2);
    EXPECT_TRUE(levelentry::leftForLevelMap(h));
    h.keyBack();
    d.tap(level->homeButtonSprite()->getPosition());
    h.advance(1.5);
    EXPECT_EQ(h.events("transition").size(), 1u);
    EXPECT_NE(h.find<LevelScreen>(), nullptr);
}

}  // namespace
}  // namespace hairtest
