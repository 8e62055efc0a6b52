// The eating scene on the virtual clock, in both its variants: the treats at their homes, the
// girl and the boy, the drops at the finger, the idle and eating clips, the end, and the ways
// out.
#include "../support/LevelFixture.h"

#include "eng/EventListener.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "food/PopCorn_Icecream_EatView.h"
#include "food/PopCorn_Icecream_EatViewTables.h"
#include "shell/LevelScreen.h"
#include "toolkit/BusyLock.h"
#include "toolkit/HintAnimation.h"

namespace eatingtest {
namespace {

using eng::Vec2;
using levelentry::count;
using levelentry::effectsPlayed;
using levelentry::effectsSince;
using namespace eating;

// Whether the slot's alpha is 1 (shown) or 0 (hidden).
float slotAlpha(eng::SkeletonNode* skeleton, const char* slot) {
    // A missing slot gives -1, which matches neither 1 nor 0, so a test that expects a hidden slot
    // also fails when the skeleton has no slot of that name.
    eng::Slot* s = skeleton->findSlot(slot);
    return s ? s->color.a : -1;
}

// With nothing on the track this gives an empty name, so a comparison with a clip name fails as an
// ordinary expectation and no null entry is read.
std::string clipOn(eng::SkeletonNode* who) {
    eng::TrackEntry* entry = who->getCurrent(kTrack);
    return entry ? entry->getAnimationName() : "";
}

// The scene made with the treat (1 popcorn, 2 ice cream), the flavour and the canteen's boy.
struct Serving {
    // These defaults are what every plain EatingTest runs with. Other fixtures name just the field
    // they change, as in {.treat = 2}, and keep the rest: flavour 3 and boy 1.
    int treat = 1;
    int flavour = 3;
    int boy = 1;
};

class EatingTest : public levelentry::LevelTest<PopCorn_Icecream_EatView> {
protected:
    // What the scene is opened with; a test class of another serving says so.
    virtual Serving served() const { return {}; }
    // The globals must be set before createScene(), since the scene takes its variant from them.
    // All three are written each time, so no value is left over from an earlier test in the same
    // process.
    eng::Scene* makeScene() override {
        const Serving serving = served();
        Is_Popcorn_Or_Icecream = serving.treat;
        Which_Popcorn_Flavor_Selected = serving.flavour;
        whichCharacterBoy = serving.boy;
        return PopCorn_Icecream_EatView::createScene();
    }
    // The table follows the variant the level reports, not the number in the serving, so a treat
    // value of 0 still reads the ice cream homes and zones.
    const Treat& treat() const { return kTreats[level->servesPopcorn() ? kPopcorn : kIceCream]; }
    // Items count from 1 and the table from 0: home(2) reads homes[1].
    Vec2 home(int n) const { return treat().homes[static_cast<std::size_t>(n - 1)]; }
    // Takes the table index, kGirl or kBoy, unlike level->character(), which counts from 1. The
    // centre keeps ordinary drops well away from the edges, which EdgeTest covers.
    Vec2 inZone(int c) const {
        const eng::Rect& z = treat().zones[static_cast<std::size_t>(c)];
        return Vec2(z.getMidX(), z.getMidY());
    }
    // Item n picked at its home, carried to `to` and let go there.
    void drop(int n, Vec2 to) {
        // The item has to be standing at its home when this is called, so after a miss let its
        // trip home finish first. A failed ASSERT here returns from this helper alone; the calling
        // test runs on.
        drive->pick(home(n));
        ASSERT_EQ(level->heldItem(), n);
        drive->stroke(to, 4);
        drive->release();
    }
    // Feeding is read from the character's tag, not from its clip, so it holds whichever clip is
    // playing. The index is shifted by one: fed(kBoy) looks at character(2).
    bool fed(int c) const { return level->character(c + 1)->getTag() == static_cast<int>(kFedTag); }
};

class EatingIceCreamTest : public EatingTest {
protected:
    Serving served() const override { return {.treat = 2}; }
};

// --- set-up -------------------------------------------------------------------------------

struct VariantCase {
    const char* name;
    int treat;
    bool popcorn;
    float scale;
};
class VariantTest : public EatingTest, public ::testing::WithParamInterface<VariantCase> {
protected:
    Serving served() const override { return {.treat = GetParam().treat}; }
};

// Each variant's two items at their homes and scales, apart, and picked there, item 1 first.
TEST_P(VariantTest, TheTreatsStandAtTheirHomesAndArePickedThere) {
    // Checked first because home() and treat() follow the level's own answer: with the wrong
    // variant the positions below would be compared with the wrong table and could still agree.
    EXPECT_EQ(level->servesPopcorn(), GetParam().popcorn);
    for (int n : {1, 2}) {
        EXPECT_EQ(level->item(n)->getPosition(), home(n)) << n;
        EXPECT_FLOAT_EQ(level->item(n)->getScaleX(), GetParam().scale) << n;
        EXPECT_EQ(level->item(n)->getLocalZOrder(), kItemZOrder) << n;
        EXPECT_TRUE(level->itemShadow(n)->isVisible()) << n;
    }
    EXPECT_FALSE(level->item(1)->getBoundingBox().intersectsRect(level->item(2)->getBoundingBox()));
    // Each item is let go where it was picked, which feeds nobody. The 0.3 s lets it settle before
    // the next pick; a missed item is home again within 0.25 s.
    for (int n : {1, 2}) {
        drive->pick(home(n));
        EXPECT_EQ(level->heldItem(), n);
        EXPECT_EQ(level->item(n)->getLocalZOrder(), kHeldZOrder);
        EXPECT_FALSE(level->itemShadow(n)->isVisible());
        drive->release();
        h.advance(0.3);
    }
    // One sound for each pick and none for the releases, so two picks give exactly two.
    EXPECT_EQ(count(effectsPlayed(h), "Tap button.mp3"), 2u);
}

// The value 0 shows that ice cream is the fallback and not a match on 2. The last argument turns
// the case name into the test's name, so names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Eating, VariantTest,
                         ::testing::Values(VariantCase{"Popcorn", 1, true, 1.0f},
                                           VariantCase{"IceCream", 2, false, kIceCreamScale},
                                           VariantCase{"AnyOtherValueIsIceCream", 0, false, kIceCreamScale}),
                         [](const auto& info) { return std::string(info.param.name); });

// The 3 in the file name is the default flavour in Serving; change one and the other must follow.
// Comparing textures relies on the same file giving the same texture object.
TEST_F(EatingTest, PopcornBucketsCarryTheChosenFlavour) {
    for (int n : {1, 2}) {
        ASSERT_NE(level->flavourHeap(n), nullptr);
        EXPECT_EQ(level->flavourHeap(n)->getTexture(),
                  eng::Sprite::create("Flavor_Machine_Flavor_Popcorn3.png")->getTexture());
    }
}

TEST_F(EatingTest, TheGirlWearsHerDefaultOutfitAndTheBoxIsHidden) {
    eng::SkeletonNode* girl = level->character(1);
    EXPECT_EQ(slotAlpha(girl, kPopcornBox), 0);
    for (const char* slot : kOutfitShownSlots) EXPECT_EQ(slotAlpha(girl, slot), 1) << slot;
    for (const char* slot : {"Hair/B_1", "Shoes/1", "necklace/1", "Thumb_Black", "Back_Patta"})
        EXPECT_EQ(slotAlpha(girl, slot), 0) << slot;
    EXPECT_EQ(girl->getPosition(), kGirlPosition);
    EXPECT_FLOAT_EQ(girl->getScaleY(), kGirlScale);
    EXPECT_EQ(clipOn(girl), "Idle");
}

// The value put into the global and the number the scene reports are one apart: 1 gives boy number
// 2 with skeleton Car_Boy_2, and 2 gives number 3 with Car_Boy_3.
struct BoyCase {
    const char* name;
    int whichCharacterBoy;
    int number;
    const char* skeleton;
    float scale;
    Vec2 position;
};
class BoyTest : public EatingTest, public ::testing::WithParamInterface<BoyCase> {
protected:
    Serving served() const override { return {.boy = GetParam().whichCharacterBoy}; }
};

TEST_P(BoyTest, TheCanteensBoyIsShown) {
    eng::SkeletonNode* boy = level->character(2);
    EXPECT_EQ(level->boyNumberShown(), GetParam().number);
    const std::string skeleton = GetParam().skeleton;
    eng::RefPtr<eng::SkeletonNode> expected(eng::SkeletonNode::createWithFile(skeleton + ".json", skeleton + ".atlas"));
    // The hash of the loaded data identifies the skeleton, so a second node is built from the
    // expected files just to compare with.
    EXPECT_EQ(boy->getSkeletonData().hash, expected->getSkeletonData().hash);
    EXPECT_FLOAT_EQ(boy->getScaleX(), GetParam().scale);
    EXPECT_EQ(boy->getPosition(), GetParam().position);
    EXPECT_EQ(clipOn(boy), "Idle");
}

INSTANTIATE_TEST_SUITE_P(Eating, BoyTest,
                         ::testing::Values(BoyCase{"GuitarBoy", 1, 2, "Car_Boy_2", 0.9f, {785, -120}},
                                           BoyCase{"ReadingBoy", 2, 3, "Car_Boy_3", 0.7f, {765, -120}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every clip the scene sets or queues has a length, for the girl and both boys, since the
// busy marks are made of them.
TEST(EatingStandIns, EveryClipHasALength) {
    // No fixture stands behind this test, so it sets the launch globals and makes its own harness
    // before any skeleton is loaded. The skeletons below are released before the harness goes.
    levelentry::launchGlobals();
    eng::harness::Harness h;
    // Collects the clip names for one character: the two common idles, that character's column of
    // the idle table, and its eating clip and eating idle for both treats.
    auto clips = [](int c) {
        std::vector<std::string> out{"Idle", "Idle_EB"};
        for (const auto& row : kIdles) out.push_back(row[static_cast<std::size_t>(c)]);
        for (const Treat& t : kTreats) {
            out.push_back(t.eats[static_cast<std::size_t>(c)]);
            out.push_back(t.eatIdles[static_cast<std::size_t>(c)]);
        }
        return out;
    };
    std::vector<std::pair<std::string, int>> skeletons{{"girl", kGirl}};
    // Cuts the extension off by length: "Car_Boy_2" is nine characters. A boy whose file name is
    // longer or shorter would need another way to get the base name.
    for (const Boy& boy : kBoys) skeletons.push_back({std::string(boy.json).substr(0, 9), kBoy});
    for (const auto& [name, c] : skeletons) {
        eng::RefPtr<eng::SkeletonNode> who(eng::SkeletonNode::createWithFile(name + ".json", name + ".atlas"));
        for (const std::string& clip : clips(c)) EXPECT_GT(GetAnimationDuration(who.get(), clip), 0) << name << " " << clip;
    }
}

TEST_F(EatingTest, TheHintPointsFromTheFirstItemToTheGirl) {
    eng::Sprite* hand = level->hintLayerNode()->hand;
    EXPECT_EQ(hand->getPosition(), home(1) + Vec2(50, 0));
    h.advance(1.5);
    EXPECT_GT(hand->getOpacity(), 0);
    EXPECT_GT(hand->getPositionX(), home(1).x + 50);
    // Picking item 2 hides the hand too, although the hint was pointing from item 1.
    drive->pick(home(2));
    EXPECT_EQ(hand->getOpacity(), 0);
    drive->release();
}

TEST_F(EatingTest, CloudsDriftAcrossEverySixSeconds) {
    // Clouds are told from the level's other children by their texture, and just the direct
    // children are looked at.
    auto clouds = [&] {
        std::size_t n = 0;
        for (eng::Node* child : level->getChildren())
            if (auto* s = dynamic_cast<eng::Sprite*>(child);
                s && s->getTexture() == eng::Sprite::create(kCloud)->getTexture())
                ++n;
        return n;
    };
    EXPECT_EQ(clouds(), 1u);
    h.advance(6.05);
    EXPECT_EQ(clouds(), 2u);
    // The clock now stands at 26.05 s. Clouds have come at 0, 6, 12, 18 and 24 s, which makes
    // five, and the one from 0 s is gone, leaving four.
    h.advance(20.0);
    EXPECT_EQ(clouds(), 4u) << "the first has gone after 25 s";
}

// --- drops --------------------------------------------------------------------------------

struct DropCase {
    const char* name;
    int treat;
    int target;       // 0 girl, 1 boy, -1 nowhere
    int expectFed;    // 0 girl, 1 boy, -1 none
};
class ZoneTest : public EatingTest, public ::testing::WithParamInterface<DropCase> {
protected:
    Serving served() const override { return {.treat = GetParam().treat}; }
};

TEST_P(ZoneTest, ADropAtTheFingerFeedsWhoseZoneHoldsIt) {
    const int target = GetParam().target;
    // (200, 600) lies in nobody's zone for either treat, so it serves as the miss in several
    // tests.
    const Vec2 to = target < 0 ? Vec2(200, 600) : inZone(target);
    drop(1, to);
    // Both characters are checked each time, so feeding the wrong one, or both, fails as surely as
    // feeding none.
    for (int c : {kGirl, kBoy}) EXPECT_EQ(fed(c), c == GetParam().expectFed) << c;
    if (GetParam().expectFed >= 0) {
        EXPECT_EQ(level->item(1)->getPosition(), kParked);
        eng::SkeletonNode* who = level->character(GetParam().expectFed + 1);
        const char* eat = treat().eats[static_cast<std::size_t>(GetParam().expectFed)];
        EXPECT_EQ(clipOn(who), eat);
        EXPECT_TRUE(isBusy(who));
        // Stops 0.1 s short of the clip's end, which shows that the half-second idle timer does
        // not replace an eating clip that is still running.
        h.advance(GetAnimationDuration(who, eat) - 0.1);
        EXPECT_EQ(clipOn(who), eat);
    } else {
        // After a miss the z order drops back at once, while the position and the shadow are
        // checked only after 0.25 s, when the trip home has ended.
        EXPECT_EQ(level->item(1)->getLocalZOrder(), kItemZOrder);
        h.advance(0.25);
        EXPECT_EQ(level->item(1)->getPosition(), home(1));
        EXPECT_TRUE(level->itemShadow(1)->isVisible());
    }
    EXPECT_EQ(level->heldItem(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Eating, ZoneTest,
    ::testing::Values(DropCase{"PopcornToTheGirl", 1, kGirl, kGirl}, DropCase{"PopcornToTheBoy", 1, kBoy, kBoy},
                      DropCase{"PopcornNowhere", 1, -1, -1}, DropCase{"IceCreamToTheGirl", 2, kGirl, kGirl},
                      DropCase{"IceCreamToTheBoy", 2, kBoy, kBoy}, DropCase{"IceCreamNowhere", 2, -1, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The zones' edges count; a hair outside them is a miss.
struct EdgeCase {
    const char* name;
    int treat;
    Vec2 finger;
    int expectFed;
};
class EdgeTest : public EatingTest, public ::testing::WithParamInterface<EdgeCase> {
protected:
    Serving served() const override { return {.treat = GetParam().treat}; }
};

TEST_P(EdgeTest, TheZonesAreTestedAtTheFingerWithTheirEdges) {
    drop(2, GetParam().finger);
    for (int c : {kGirl, kBoy}) EXPECT_EQ(fed(c), c == GetParam().expectFed) << c;
}

// In the popcorn variant (500, 330) and (670, 730) are opposite corners of the girl's zone, so y
// 329 is one unit under its foot. A finger at (560, 300) draws the item at (560, 340), inside the
// zone, yet feeds nobody. (600, 350) would feed her popcorn but is a miss with ice cream, whose
// zones are different.
INSTANTIATE_TEST_SUITE_P(
    Eating, EdgeTest,
    ::testing::Values(EdgeCase{"PopcornGirlLowerLeft", 1, {500, 330}, kGirl},
                      EdgeCase{"PopcornGirlUpperRight", 1, {670, 730}, kGirl},
                      EdgeCase{"PopcornBetweenThem", 1, {700, 400}, -1},
                      EdgeCase{"PopcornBoyRightEdge", 1, {880, 500}, kBoy},
                      EdgeCase{"PopcornBelowTheGirl", 1, {560, 329}, -1},
                      // The item is drawn 40 above the finger: over the zone's foot, the finger below it.
                      EdgeCase{"PopcornItemOverTheZoneFingerBelow", 1, {560, 300}, -1},
                      EdgeCase{"IceCreamGirlCorner", 2, {650, 530}, kGirl},
                      EdgeCase{"IceCreamBoyCorner", 2, {730, 430}, kBoy},
                      EdgeCase{"IceCreamJustLeftOfTheGirl", 2, {549, 480}, -1},
                      EdgeCase{"IceCreamInThePopcornZoneOnly", 2, {600, 350}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EatingTest, BothItemsOnOneCharacterTheSecondComesHomeAndTheHintPointsAtTheOther) {
    drop(1, inZone(kGirl));
    ASSERT_TRUE(fed(kGirl));
    // The girl has already been fed, so this second drop in her zone counts as a miss: she does
    // not take it and it does not pass to the boy.
    drop(2, inZone(kGirl));
    EXPECT_FALSE(fed(kBoy));
    // The hint from the dropped item's home to the boy, 0.2 s later.
    eng::Sprite* hand = level->hintLayerNode()->hand;
    // The hand is put at its starting point by the drop itself; only its showing and moving wait.
    EXPECT_EQ(hand->getPosition(), home(2) + Vec2(50, 0));
    h.advance(0.25);
    EXPECT_EQ(level->item(2)->getPosition(), home(2));
    // 1.2 s after the drop the hand is somewhere on its way, so it is bounded on both sides: past
    // its start and no further than the boy's hint point, both shifted by 50.
    h.advance(0.95);
    EXPECT_GT(hand->getPositionX(), home(2).x + 50);
    EXPECT_LE(hand->getPositionX(), kHintToBoy.x + 50);
    // Shows that the refused item can still be used. It is picked at home(2), so this works only
    // because its trip home has ended.
    drop(2, inZone(kBoy));
    EXPECT_TRUE(fed(kBoy));
}

TEST_F(EatingTest, APopcornMissPointsTheHintAtTheGirlWhileSheWaits) {
    drop(2, Vec2(200, 600));
    eng::Sprite* hand = level->hintLayerNode()->hand;
    h.advance(0.1);
    EXPECT_EQ(hand->getOpacity(), 0) << "0.2 s later";
    // 1.15 s after the miss the hand is checked with a margin of 40 around its target, since it
    // need not stand exactly there at this moment.
    h.advance(1.05);
    EXPECT_GT(hand->getOpacity(), 0);
    EXPECT_NEAR(hand->getPositionX(), kHintToGirl.x + 50, 40);
}

TEST_F(EatingIceCreamTest, AnIceCreamMissShowsNoHint) {
    h.advance(1.5);
    drop(1, Vec2(200, 600));
    // Long enough to catch a late hint: after a popcorn miss the hand is already showing at 1.15
    // s.
    h.advance(2.0);
    EXPECT_EQ(level->hintLayerNode()->hand->getOpacity(), 0);
}

TEST_F(EatingTest, TheGirlShowsHerPopcornBoxWhenSheEatsPopcorn) {
    drop(1, inZone(kGirl));
    EXPECT_EQ(slotAlpha(level->character(1), kPopcornBox), 1);
}

TEST_F(EatingIceCreamTest, TheBoxStaysHiddenWhenSheEatsIceCream) {
    drop(1, inZone(kGirl));
    // Without this a missed drop would pass the test as well, because the box is hidden from the
    // start.
    ASSERT_TRUE(fed(kGirl));
    EXPECT_EQ(slotAlpha(level->character(1), kPopcornBox), 0);
}

// A feeding cuts the idle clip at once: tracks cleared, eating set.
TEST_F(EatingTest, FeedingCutsTheIdleClip) {
    // Just past the first idle tick at 0.5 s, so the boy is in the middle of a clip with more
    // queued behind it. The two ASSERTs confirm that there is something to cut.
    h.advance(0.55);
    eng::SkeletonNode* boy = level->character(2);
    ASSERT_TRUE(isBusy(boy));
    ASSERT_NE(clipOn(boy), "Eat_Popcorn");
    drop(1, inZone(kBoy));
    EXPECT_EQ(clipOn(boy), "Eat_Popcorn");
    // Idle and Idle_EB were queued behind the idle clip; had they survived the feeding they would
    // play on after the eating clip.
    EXPECT_EQ(boy->getCurrent(kTrack)->next(), nullptr) << "nothing queued after it";
}

// --- cancels ------------------------------------------------------------------------------

struct CancelCase {
    const char* name;
    int treat;
};
class CancelTest : public EatingTest, public ::testing::WithParamInterface<CancelCase> {
protected:
    Serving served() const override { return {.treat = GetParam().treat}; }
};

// A cancel is no drop, even over a zone: the item goes home as after a miss.
TEST_P(CancelTest, ACancelledDragGivesTheItemBack) {
    drive->pick(home(1));
    // The finger stops in the middle of the girl's zone, where a release would feed her, so a
    // cancel handled as a release would show up here.
    drive->stroke(inZone(kGirl), 4);
    EXPECT_FALSE(level->homeButtonNode()->isVisible());
    drive->cancel();
    EXPECT_TRUE(level->homeButtonNode()->isVisible());
    EXPECT_FALSE(fed(kGirl));
    EXPECT_EQ(level->heldItem(), 0);
    h.advance(0.25);
    EXPECT_EQ(level->item(1)->getPosition(), home(1));
    EXPECT_EQ(level->item(1)->getLocalZOrder(), kItemZOrder);
    EXPECT_TRUE(level->itemShadow(1)->isVisible());
    // By now 0.25 s have passed, just over the 0.2 s delay of the popcorn hint. Ice cream shows no
    // hint after a miss, so it is left out.
    if (level->servesPopcorn()) EXPECT_GT(level->hintLayerNode()->hand->getOpacity(), 0);
}

INSTANTIATE_TEST_SUITE_P(Eating, CancelTest,
                         ::testing::Values(CancelCase{"PopcornBucket", 1}, CancelCase{"IceCreamGlass", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Picked again during its trip home, the item stays with the finger, and its shadow stays
// hidden: the miss's delayed show belonged to the trip.
TEST_F(EatingTest, ARePickDuringTheTripHomeStopsTheTrip) {
    drop(1, Vec2(395, 500));
    // Three steps put the item on its way but not yet home, and the pick is made wherever it has
    // got to.
    h.step(3);
    drive->pick(level->item(1)->getPosition());
    ASSERT_EQ(level->heldItem(), 1);
    drive->moveTo(Vec2(300, 600));
    // 0.3 s is longer than the whole trip, so a trip still running would have pulled the item away
    // by now. It stands at y 640 because a held item is drawn 40 above the finger at 600.
    h.advance(0.3);
    EXPECT_EQ(level->item(1)->getPosition(), Vec2(300, 640));
    EXPECT_FALSE(level->itemShadow(1)->isVisible());
    // This release is a new miss, and its own trip brings the shadow back.
    drive->release();
    h.advance(0.25);
    EXPECT_TRUE(level->itemShadow(1)->isVisible());
}

// --- the idle and eating clips ------------------------------------------------------------

TEST_F(EatingTest, IdleClipsComeEveryHalfSecondOnlyWhenTheLastHasRunOut) {
    eng::SkeletonNode* girl = level->character(1);
    EXPECT_FALSE(isBusy(girl));
    h.advance(0.55);
    ASSERT_TRUE(isBusy(girl));
    const std::string clip = clipOn(girl);
    bool known = false;
    // Any clip from the girl's column of the table will do, so the test does not depend on which
    // one is chosen.
    for (const auto& row : kIdles) known = known || clip == row[kGirl];
    EXPECT_TRUE(known) << clip;
    eng::TrackEntry* next = girl->getCurrent(kTrack)->next();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getAnimationName(), "Idle");
    ASSERT_NE(next->next(), nullptr);
    EXPECT_EQ(next->next()->getAnimationName(), "Idle_EB");
    // The busy mark covers the whole chain, the chosen clip and the two queued behind it, and not
    // the first clip alone.
    const float busy = GetAnimationDuration(girl, clip) + GetAnimationDuration(girl, "Idle") +
                       GetAnimationDuration(girl, "Idle_EB");
    // The chain began at 0.5 s and the clock stood at 0.55 s, so this stops at busy - 0.05, which
    // is 0.55 s before the chain ends at busy + 0.5.
    h.advance(busy - 0.6);
    EXPECT_TRUE(isBusy(girl)) << "no new clip while the last runs";
    EXPECT_NE(clipOn(girl), clip) << "the queue has moved on to Idle or Idle_EB";
}

TEST_F(EatingTest, AFedCharacterKeepsEatingWithItsEatingIdle) {
    drop(1, inZone(kGirl));
    eng::SkeletonNode* girl = level->character(1);
    const float eat = GetAnimationDuration(girl, "PopCorn_Eat");
    // The first eating clip runs once with nothing queued. Within half a second of its end the
    // idle timer starts the clip again, this time with the eating idle behind it, and the extra
    // 0.55 s reaches that second round.
    h.advance(eat + 0.55);
    EXPECT_EQ(clipOn(girl), "PopCorn_Eat");
    ASSERT_NE(girl->getCurrent(kTrack)->next(), nullptr);
    EXPECT_EQ(girl->getCurrent(kTrack)->next()->getAnimationName(), "PopCorn_With_Idle");
    EXPECT_TRUE(isBusy(girl));
}

// --- the end and the ways out -----------------------------------------------------------

TEST_F(EatingTest, TheSecondFeedingEndsTheSceneOnce) {
    // The back key is ignored for the first two seconds. Starting after that means the key press
    // below is ignored because the scene is ending, not because it is early.
    h.advanceTo(2.1);
    drop(1, inZone(kGirl));
    EXPECT_FALSE(isBusy(level->backBackgroundNode()));
    // The mark leaves out the sounds made so far, so the counts below cover only what follows the
    // second feeding.
    const auto mark = levelentry::audioMark(h);
    drop(2, inZone(kBoy));
    const double fedAt = h.now();
    EXPECT_TRUE(isBusy(level->backBackgroundNode()));
    // Touches and the back key do nothing now.
    drive->tap(level->homeButtonNode()->getPosition());
    h.keyBack();
    h.step();
    EXPECT_EQ(count(effectsSince(h, mark), "other button.mp3"), 0u);
    // The checks at 0.95 s and 1.05 s bracket the closing sound, due 1 s after the second feeding.
    // No transition has begun by then; it is looked for at 2.55 s.
    h.advanceTo(fedAt + 0.95);
    EXPECT_EQ(count(effectsSince(h, mark), "Tool Complete 1.mp3"), 0u);
    h.advanceTo(fedAt + 1.05);
    EXPECT_EQ(count(effectsSince(h, mark), "Tool Complete 1.mp3"), 1u);
    EXPECT_TRUE(h.events("transition").empty());
    h.advanceTo(fedAt + 2.55);
    EXPECT_TRUE(levelentry::leftForLevelMap(h));
    bool stoppedAll = false;
    for (const auto& e : h.events("audio")) stoppedAll = stoppedAll || e.fields["op"] == "stopAllEffects";
    EXPECT_FALSE(stoppedAll) << "the burst plays on through the fade";
    // Lets the fade run out, so that the level screen is really there and not merely asked for.
    h.advance(1.5);
    EXPECT_NE(h.find<LevelScreen>(), nullptr);
}

TEST_F(EatingTest, TheHomeButtonLeavesOnceAndAFeedingDuringItsPressAsksForNothing) {
    // One character is fed beforehand, so the drop made during the button's press is the second
    // feeding, the one that would otherwise end the scene by itself.
    drop(1, inZone(kGirl));
    const Vec2 homeAt = level->homeButtonNode()->getPosition();
    EXPECT_FLOAT_EQ(homeAt.x, -70);
    drive->tap(homeAt);
    EXPECT_TRUE(isState(level->homeButtonNode(), ToolState::Pressed));
    // The button is still in its pressed state, so this second tap must add neither a sound nor
    // another transition.
    drive->tap(homeAt);
    drop(2, inZone(kBoy));
    h.advance(1.5);
    EXPECT_EQ(count(effectsPlayed(h), "other button.mp3"), 1u);
    EXPECT_TRUE(levelentry::onlyRoundFadeTo(h, 0.5, "LevelScreen"));
}

TEST_F(EatingTest, TheBackKeyWaitsTwoSecondsThenLeavesOnce) {
    // 1.9 s and 2.1 s lie on either side of the two-second wait; the press at 1.9 s starts no
    // transition.
    h.advanceTo(1.9);
    h.keyBack();
    h.step();
    EXPECT_TRUE(h.events("transition").empty());
    h.advanceTo(2.1);
    // From here come three requests to leave close together: the back key with an item held, the
    // back key after its release, and the home button.
    drive->pick(home(1));
    h.keyBack();
    h.step();
    drive->release();
    h.keyBack();
    drive->tap(level->homeButtonNode()->getPosition());
    h.advance(1.5);
    EXPECT_TRUE(levelentry::leftForLevelMap(h));
}

}  // namespace
}  // namespace eatingtest
