// The outing on the virtual clock, played through its touch points: the night and day set-up,
// the opening, the sweep, the panels and the zoom, each landing, the voice channel, completion,
// the done button, the camera and the photo, and the ways out.
#include "OutingPlay.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "eng/AudioEngine.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/MotionStreak.h"
#include "eng/ParticleSystem.h"
#include "eng/Random.h"
#include "eng/SkeletonNode.h"
#include "shell/Globals.h"
#include "shell/LevelScreen.h"
#include "toolkit/BusyLock.h"
#include "toolkit/Helpers.h"
#include "toolkit/ParticleSetup.h"

namespace outingtest {
namespace {

using levelentry::audioMark;
using levelentry::count;
using levelentry::effectsPlayed;
using levelentry::effectsSince;
using levelentry::effectStopped;
using levelentry::lastEffectId;
using levelentry::onlyRoundFadeTo;
using namespace outing;

// Where nodes out of play are put, far beyond the screen, so that neither a touch nor a glance
// finds them.
constexpr Vec2 kParkedPoint{100000, 100000};

bool isPraise(const std::string& file) {
    return std::find(kGirlPraise.begin(), kGirlPraise.end(), file) != kGirlPraise.end() ||
           std::find(kGeneralPraise.begin(), kGeneralPraise.end(), file) != kGeneralPraise.end();
}
// Counts by file name from either praise list, so a test need not know which clip was drawn.
std::size_t praiseSince(const Harness& h, std::size_t mark) {
    const auto played = effectsSince(h, mark);
    return static_cast<std::size_t>(std::count_if(played.begin(), played.end(), isPraise));
}
// Goes through the whole log and keeps the last match, so it names the music started most
// recently, or is empty when none was started.
std::string lastMusic(const Harness& h) {
    std::string file;
    for (const auto& e : h.events("audio"))
        if (e.fields["op"] == "playMusic") file = e.fields["file"];
    return file;
}

// --- set-up ----------------------------------------------------------------------------------

TEST_F(OutingTest, TheNightIsBuiltWithDustBroomHiddenItemsAndOffScreenCouple) {
    // An ASSERT, because the loop below reads kDust by the level's own count and a larger count
    // would run past the table.
    ASSERT_EQ(level->speckCount(), 50);
    for (int i = 0; i < level->speckCount(); ++i) {
        EXPECT_EQ(level->speck(i)->getPosition(), kDust[i]);
        // The turn lies in a half-open range: -50 may occur, 50 may not.
        EXPECT_GE(level->speck(i)->getRotation(), -50.0f);
        EXPECT_LT(level->speck(i)->getRotation(), 50.0f);
    }
    EXPECT_LT(level->broomSprite()->getBoundingBox().getMaxX(), 0.0f) << "the broom waits off-screen";
    for (int i = 0; i < kItemCount; ++i) {
        EXPECT_EQ(level->item(i)->getOpacity(), 0);
        EXPECT_FALSE(level->placed(i));
        EXPECT_EQ(level->panelButton(i)->getScale(), 0.0f);
    }
    // Both wait 1500 away from their places: the girl walks from -983.85 to 516.15 and the boy
    // from 2363.66 to 863.66.
    EXPECT_FLOAT_EQ(level->girlNode()->getPositionX(), -983.85f);
    EXPECT_FLOAT_EQ(level->boyNode()->getPositionX(), 2363.66f) << "boy 2 before the canteen";
    EXPECT_EQ(h.findAll<eng::MotionStreak>().size(), 1u);
    EXPECT_EQ(level->mainPanelSprite()->getScaleX(), 0.0f);
    EXPECT_FALSE(level->starPopup()->isOpen());
    EXPECT_EQ(level->starPopup()->getScale(), 0.0f);
    EXPECT_EQ(level->dragIconSprite()->getTexture(), nullptr);
}

TEST_F(OutingTest, TheStandInsFitThePlay) {
    EXPECT_EQ(level->backgroundSprite()->getContentSize(), eng::Size(1280, 768));
    EXPECT_EQ(level->broomSprite()->getContentSize().width, 140.0f) << "the sweep is as wide as the broom";
    for (int i = 0; i < level->speckCount(); ++i) EXPECT_EQ(level->speck(i)->getContentSize(), eng::Size(40, 40));
    // Gathers the single names and the lists into one vector through a fold over the comma
    // operator, then asks for a length above 0, so a failure names the animation concerned.
    auto hasAll = [](eng::SkeletonNode* who, std::initializer_list<const char*> extra, const auto&... lists) {
        std::vector<std::string> names(extra.begin(), extra.end());
        (names.insert(names.end(), lists.begin(), lists.end()), ...);
        for (const std::string& name : names) EXPECT_GT(GetAnimationDuration(who, name), 0.0f) << name;
    };
    hasAll(level->girlNode(), {"Happy"}, kGirlPlaylist, kGirlKiss);
    hasAll(level->boyNode(), {}, kBoyPlaylist, kBoyKiss);
    // The level holds one boy at a time, so the skeletons of boys 2 and 3 are created here to
    // check that they know the same animations.
    for (int boy : {2, 3}) {
        eng::SkeletonNode* other = createSkeletonAnimation(level, getFormatedString("Sitting_Boy_%d.json", boy),
                                                           getFormatedString("Sitting_Boy_%d.atlas", boy), 1, {}, 0);
        hasAll(other, {}, kBoyPlaylist, kBoyKiss);
    }
}

TEST_F(DayOutingTest, TheBeachBackgroundIsAsWideAsTheNights) {
    EXPECT_EQ(level->backgroundSprite()->getContentSize(), eng::Size(1280, 768));
}

TEST_F(OutingTest, TheShootingStarFliesAtOnceAndEveryTenSeconds) {
    eng::MotionStreak* star = level->shootingStarNode();
    h.step();
    const Vec2 start = star->getPosition();
    EXPECT_GE(start.x, 672.72f);
    EXPECT_LE(start.x, 1272.74f);
    const double seconds = start.distance(kStarEnd) / 240.0;
    h.advance(seconds + 0.05);
    EXPECT_NEAR(star->getPositionX(), kStarEnd.x, 0.01);
    h.advance(10.0 - seconds);
    EXPECT_NEAR(star->getPositionY(), kStarStartY, 5.0) << "the next star starts at the top";
}

// By day the telescope counts as placed from the start and its button is parked, so the other four
// items are enough for completion. The heart's button sits at (90, 230).
TEST_F(DayOutingTest, TheDayTurnsTheNightIntoTheBeach) {
    EXPECT_TRUE(h.findAll<eng::MotionStreak>().empty());
    EXPECT_TRUE(level->placed(kTelescope));
    EXPECT_EQ(level->panelButton(kHeart)->getPosition(), Vec2(90, 720 - 490));
    EXPECT_EQ(level->panelButton(kTelescope)->getPosition(), kParkedPoint);
    bool skyParticle = false;
    for (auto* p : h.findAll<eng::ParticleSystem>(level->backgroundSprite()))
        skyParticle = skyParticle || p->getPlistFile() == "SkyParticle.plist";
    EXPECT_TRUE(skyParticle);
    ASSERT_NE(level->getChildByTag(kStoryOverlayTag), nullptr);
}

// Turned into a float, 0xFFFFFFFF rounds up to 2 to the power 32, so a plain division would give
// exactly 1 and a turn of exactly 50. The test holds the draw below that end.
TEST(OutingDust, EvenTheLargestDrawTurnsASpeckLessThanFiftyDegrees) {
    levelentry::launchGlobals();
    Harness h;
    // Every draw of the build at its largest: each speck's picture and its turn.
    eng::setRandomSequence(std::vector<std::uint32_t>(2 * kDust.size(), 0xFFFFFFFFu));
    h.runScene(OutingView::createScene(false));
    eng::setRandomSequence({});
    h.step();
    auto* level = h.find<OutingView>();
    ASSERT_NE(level, nullptr);
    for (int i = 0; i < level->speckCount(); ++i) EXPECT_LT(level->speck(i)->getRotation(), 50.0f) << i;
}

TEST(OutingBoys, TheReadingBoySitsFiftyFurtherRight) {
    levelentry::launchGlobals();
    // Set before the scene is created, since the build reads it to choose the boy and his place.
    // The expected 2413.66 is 50 more than the 2363.66 of the night set-up test.
    whichCharacterBoy = 2;
    Harness h;
    h.runScene(OutingView::createScene(false));
    h.step();
    auto* level = h.find<OutingView>();
    ASSERT_NE(level, nullptr);
    EXPECT_FLOAT_EQ(level->boyNode()->getPositionX(), 2413.66f);
}

// --- opening and the voice channel -----------------------------------------------------------

TEST_F(OutingTest, TheOpeningSpeaksTwiceSlidesTheBroomInAndPointsTheHand) {
    // Marked before the story closes, because that starts the opening. From there the checks fall
    // at 0.1 s (first voice), 2.85 s (the second, due at 2.7), 3.95 s (the broom at rest since
    // 3.7) and 4.45 s (the hand moving).
    const auto mark = audioMark(h);
    closeStory();
    h.advance(0.1);
    EXPECT_EQ(effectsSince(h, mark), std::vector<std::string>{kOpeningVoice});
    h.advance(2.75);
    EXPECT_EQ(count(effectsSince(h, mark), kBroomVoice), 1u);
    EXPECT_TRUE(effectStopped(h, lastEffectId(h, kOpeningVoice))) << "the second voice cuts the first";
    h.advance(1.1);
    EXPECT_EQ(level->broomSprite()->getPosition(), Vec2(200, 384));
    h.advance(0.5);
    EXPECT_TRUE(isBusy(level->hintHandSprite()));
    EXPECT_LT(level->hintHandSprite()->getPositionX(), 1000.0f);
}

TEST_F(OutingTest, PraiseWithinFiveSecondsOfAVoiceIsDroppedAndAVoiceAlwaysPlays) {
    startPlay();  // the broom's voice at 2.7 s, 1.1 s ago
    auto mark = audioMark(h);
    level->Appreciation();
    EXPECT_EQ(praiseSince(h, mark), 0u);
    // 1.1 and 3.95 make 5.05 s since the broom's voice, just past the block.
    h.advance(3.95);  // 5 s after the broom's voice
    level->Appreciation();
    EXPECT_EQ(praiseSince(h, mark), 1u);
    // The voice's block is over by now, so it is the praise just played that holds this one back:
    // a praise starts a block of its own.
    level->Appreciation();
    EXPECT_EQ(praiseSince(h, mark), 1u) << "dropped, not queued";
    h.advance(5.0);
    EXPECT_EQ(praiseSince(h, mark), 1u);
    mark = audioMark(h);
    level->playVocal("wana plays some music.mp3", 0);
    h.step(2);
    EXPECT_EQ(effectsSince(h, mark), std::vector<std::string>{"wana plays some music.mp3"});
}

// At 7.8 s the first block, begun at 2.7 s, has run out. The new voice starts another, which
// refuses praise after 4 s and lets it through after 5.1 s; counted from the first voice, the
// praise at 4 s would have played.
TEST_F(OutingTest, AVoiceRestartsThePraiseBlock) {
    startPlay();
    h.advance(4.0);  // the broom's voice was 5.1 s ago
    level->playVocal("wana plays some music.mp3", 0);
    h.step(2);
    h.advance(4.0);
    auto mark = audioMark(h);
    level->Appreciation();
    EXPECT_EQ(praiseSince(h, mark), 0u) << "4 s after the later voice";
    h.advance(1.1);
    level->Appreciation();
    EXPECT_EQ(praiseSince(h, mark), 1u);
}

// List numbers 0 and 6 bring clips with the Girl_ prefix, 1 and 3 clips without it, as an even-odd
// choice does. The 6 shows that it is not simply zero against the rest.
TEST_F(OutingTest, PraiseDrawsTheListByTheFirstNumberAndTheRowByTheSecond) {
    struct Case {
        std::uint32_t list, row;
        const char* clip;
    };
    const Case cases[] = {{0, 2, "Girl_awesome.mp3"}, {1, 13, "Lovely.mp3"}, {6, 19, "Girl_pretty.mp3"},
                          {3, 0, "Awesome.mp3"}};
    for (const Case& c : cases) {
        // Lifts the block left by the previous case, whose praise would otherwise silence this
        // one.
        level->resetIsPlayVocal();
        eng::setRandomSequence({c.list, c.row});
        const auto mark = audioMark(h);
        level->Appreciation();
        EXPECT_EQ(effectsSince(h, mark), std::vector<std::string>{c.clip});
    }
}

// --- the sweep ------------------------------------------------------------------------------

TEST_F(OutingTest, TheSweepClearsTheGroundAndTheCoupleWalksIn) {
    startPlay();
    const auto mark = audioMark(h);
    const int passes = sweepAll();
    // Both conditions are needed: sweepAll lifts a broom still held after its last pass, and that
    // too leaves kBroomLetGoTag. Pressed is what tells a finished sweep from a mere lift.
    ASSERT_TRUE(level->broomSprite()->getTag() == kBroomLetGoTag && isState(level->broomSprite(), ToolState::Pressed))
        << "not swept after " << passes << " passes";
    EXPECT_GE(count(effectsSince(h, mark), "broom stick.mp3"), 2u);
    h.advance(1.1);
    EXPECT_FLOAT_EQ(level->girlNode()->getPositionX(), 516.15f);
    EXPECT_FLOAT_EQ(level->boyNode()->getPositionX(), 863.66f);
    EXPECT_EQ(level->boyNode()->getChildren().front()->getOpacity(), 200);
    EXPECT_EQ(level->mainPanelSprite()->getScaleX(), 1.0f);
    for (int i = 0; i < kItemCount; ++i) EXPECT_EQ(level->panelButton(i)->getScale(), 1.0f);
    for (int i = 0; i < level->speckCount(); ++i) EXPECT_EQ(level->speck(i)->getPosition(), kParkedPoint);
    EXPECT_EQ(level->hintHandSprite()->getPosition(), kParkedPoint);
    EXPECT_FALSE(isBusy(level->hintHandSprite()));
    EXPECT_GT(level->broomSprite()->getPositionX(), 1500.0f);
    // The broom is never picked again.
    const auto before = audioMark(h);
    drive->tap(level->broomSprite()->getPosition());
    EXPECT_EQ(count(effectsSince(h, before), "Tap button.mp3"), 0u);
}

// Specks 2 to 49 at opacity 40 make 48 cleared ones, while speck 1 at 52 is not yet faded enough.
// The first move therefore leaves the broom held, and pushing speck 1 past the edge brings the
// count to the 49 that end the sweep.
TEST_F(OutingTest, TheSweepCompletesAtFortyNineOfFiftySpecks) {
    startPlay();
    // All but specks 0 and 1 already cleared: one more speck cleared completes it.
    for (int i = 2; i < level->speckCount(); ++i) level->speck(i)->setOpacity(40);
    level->speck(1)->setOpacity(52);
    drive->pick(level->broomSprite()->getPosition());
    drive->moveTo(broomFor(level->speck(0)->getPosition() + Vec2(0, 300)));  // nowhere near
    EXPECT_EQ(level->broomSprite()->getTag(), kBroomHeldTag);
    level->speck(1)->setPositionX(1055);  // pushed past the right edge: cleared at full opacity
    // Completion is noticed while the broom moves, so it takes another move after the speck was
    // shifted; the broom leaves the hand without a lift.
    drive->moveTo(broomFor(Vec2(200, 600)));
    EXPECT_EQ(level->broomSprite()->getTag(), kBroomLetGoTag) << "49 of 50 cleared";
    EXPECT_GT(level->speck(0)->getOpacity(), 200) << "one speck may stay";
}

TEST_F(OutingTest, ABusySpeckOrAFadedOneIsNotHitAndTheWiggleLocksTheBroomSound) {
    startPlay();
    // Speck 49 is hit first and speck 0 kept for the second half, so the two checks do not disturb
    // one another.
    eng::Sprite* speck = level->speck(49);
    drive->pick(level->broomSprite()->getPosition());
    auto mark = audioMark(h);
    drive->moveTo(broomFor(speck->getPosition()));
    EXPECT_EQ(count(effectsSince(h, mark), "broom stick.mp3"), 1u);
    EXPECT_TRUE(isBusy(speck));
    EXPECT_TRUE(isBusy(level->broomSprite())) << "the wiggle";
    const Vec2 pushedTo = speck->getPosition();
    // One unit further on, the broom still covers the speck, but both are busy: no second hit and
    // no second sound.
    drive->moveTo(broomFor(speck->getPosition()) + Vec2(1, 0));
    EXPECT_EQ(count(effectsSince(h, mark), "broom stick.mp3"), 1u) << "no sound during the wiggle";
    h.advance(0.4);
    EXPECT_GT(speck->getPositionX(), pushedTo.x - 1) << "pushed right";
    EXPECT_LT(speck->getOpacity(), 255);
    // One hit takes at most 10 off the opacity. Fading from 255 to 52 thus needs at least 21 hits,
    // which is why sweepAll works in repeated passes.
    EXPECT_GE(speck->getOpacity(), 245);

    // A speck faded below 11 is never hit again.
    eng::Sprite* faded = level->speck(0);
    faded->setOpacity(10);
    // The wait ends the wiggle and the earlier push, so that the low opacity alone can explain why
    // the speck is not hit.
    h.advance(1.0);
    drive->moveTo(broomFor(faded->getPosition()));
    EXPECT_FALSE(isBusy(faded));
}

// Letting go before the ground is clear keeps the broom where it is and leaves it usable. A cancel
// takes the same way out, including the return of the home button.
TEST_F(OutingTest, ABroomLetGoStaysAndIsPickedAgain) {
    startPlay();
    drive->pick(level->broomSprite()->getPosition());
    drive->stroke(Vec2(700, 600), 5);
    drive->release();
    EXPECT_EQ(level->broomSprite()->getTag(), kBroomLetGoTag);
    EXPECT_EQ(level->broomSprite()->getPosition(), Vec2(700, 600));
    drive->pick(Vec2(700, 600));
    EXPECT_EQ(level->broomSprite()->getTag(), kBroomHeldTag);
    drive->cancel();
    EXPECT_EQ(level->broomSprite()->getTag(), kBroomLetGoTag) << "a cancel lets it go as a lift";
    EXPECT_TRUE(level->homeButtonSprite()->isVisible());
}

// --- panels, zoom and landings ----------------------------------------------------------------

TEST_F(OutingTest, APanelTapZoomsInWithVoiceAndArrowAndTheLiftLeavesTheBackgroundAsItWas) {
    sweepAndOpenPanel();
    h.advance(5.0);  // past the sweep's praise block
    eng::Sprite* bg = level->backgroundSprite();
    // The zoom changes the background's anchor and position to grow about the item's spot. Both
    // are kept here, because a lift has to restore them exactly or the picture would drift from
    // one zoom to the next.
    const Vec2 anchor = bg->getAnchorPoint(), place = bg->getPosition();
    const auto mark = audioMark(h);
    drive->pick(buttonPoint(kRadio));
    EXPECT_EQ(level->draggedItem(), kRadio);
    EXPECT_TRUE(isState(level->panelButton(kRadio), ToolState::Pressed));
    EXPECT_EQ(level->panelButton(kRadio)->getChildren().front()->getOpacity(), 0);
    EXPECT_NEAR(level->hintArrowSprite()->getPositionX(), level->spotOnLayer(kRadio).x, 0.01);
    // The arrow bobs by up to 20 about the spot, hence the wide tolerance for its height and the
    // narrow one for x.
    EXPECT_NEAR(level->hintArrowSprite()->getPositionY(), level->spotOnLayer(kRadio).y, 20.01) << "it bobs";
    // Read while the zoom is starting. Scaling about the spot leaves its place on the layer
    // unchanged, so the target does not slide away under the finger.
    const Vec2 spotBefore = level->spotOnLayer(kRadio);
    h.advance(0.4);
    EXPECT_FLOAT_EQ(bg->getScale(), 1.5f);
    EXPECT_NEAR(level->spotOnLayer(kRadio).x, spotBefore.x, 0.01) << "the spot stays under its place";
    EXPECT_NEAR(level->spotOnLayer(kRadio).y, spotBefore.y, 0.01);
    h.step();
    EXPECT_EQ(count(effectsSince(h, mark), "wana plays some music.mp3"), 1u);
    // The icon rides 130 / 3 + 40, about 83.3, above the finger so that it stays visible.
    // placeItem subtracts the same 83.3 to bring the picture, not the finger, over the spot.
    EXPECT_EQ(level->dragIconSprite()->getPosition(), drive->at() + Vec2(0, 130.0f / 3 + 40));
    drive->release();
    h.advance(0.4);
    EXPECT_EQ(bg->getScale(), 1.0f);
    EXPECT_EQ(bg->getAnchorPoint(), anchor);
    EXPECT_EQ(bg->getPosition(), place);
    EXPECT_EQ(level->dragIconSprite()->getPosition(), kParkedPoint);
    EXPECT_EQ(level->hintArrowSprite()->getPositionX(), kParkedPoint.x);
    // The lift happened away from the spot: the zoom is undone, the icon parked, the button's
    // picture shown again, and the item is as hidden as before.
    EXPECT_EQ(level->item(kRadio)->getOpacity(), 0) << "never landed: still hidden";
    EXPECT_EQ(level->panelButton(kRadio)->getChildren().front()->getOpacity(), 255);
}

// The first tap sets the zoom going, so the background is busy when the second touch comes. A
// second zoom would start from a half-changed anchor, which is why draggedItem() must stay -1.
TEST_F(OutingTest, ATouchDuringTheZoomIsRefused) {
    sweepAndOpenPanel();
    drive->tap(buttonPoint(kRadio));
    EXPECT_TRUE(isBusy(level->backgroundSprite()));
    drive->pick(buttonPoint(kBasket));
    EXPECT_EQ(level->draggedItem(), -1);
    drive->release();
}

TEST_F(OutingTest, TheRadioLandsWithMusicNotesAndTheTapLock) {
    sweepAndOpenPanel();
    placeItem(kRadio);
    eng::Sprite* radio = level->item(kRadio);
    EXPECT_TRUE(level->placed(kRadio));
    EXPECT_EQ(radio->getOpacity(), 255);
    EXPECT_EQ(lastMusic(h), "radio music.mp3");
    EXPECT_EQ(h.findAll<eng::ParticleSystem>(radio).size(), 1u);
    h.advance(1.5);  // the panel back 1 s after the landing
    EXPECT_EQ(level->backgroundSprite()->getScale(), 1.0f);
    EXPECT_TRUE(isUsable(level->panelButton(kRadio)));
    // Computed after the background is back at scale 1, because spotOnLayer follows the zoom and
    // an earlier point could miss the radio.
    const Vec2 radioOnLayer = level->spotOnLayer(kRadio);
    auto mark = audioMark(h);
    drive->tap(radioOnLayer);
    EXPECT_EQ(count(effectsSince(h, mark), "Tap button.mp3"), 1u);
    EXPECT_TRUE(isState(radio, ToolState::Pressed));
    // The second tap comes while the radio is still Pressed, so the count of tap sounds stays at
    // 1; 2.2 s later the 2 s lock has run out.
    drive->tap(radioOnLayer);
    EXPECT_EQ(count(effectsSince(h, mark), "Tap button.mp3"), 1u) << "locked for 2 s";
    h.advance(2.2);
    EXPECT_TRUE(isUsable(radio));
    // Landing it again restarts the music with fresh notes.
    placeItem(kRadio);
    EXPECT_EQ(h.findAll<eng::ParticleSystem>(radio).size(), 1u);
}

// Unlike the radio, the carpet does not return to the main panel after landing. Its sub-panel
// replaces it, the zoom stays, and the done entry ends both.
TEST_F(OutingTest, TheCarpetOpensItsSubPanelWhoseDesignsPageAndChangeTheCarpet) {
    sweepAndOpenPanel();
    placeItem(kCarpet);
    h.advance(0.5);
    EXPECT_EQ(level->subPanel(kCarpet)->getScaleX(), 1.0f);
    EXPECT_EQ(level->mainPanelSprite()->getScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(level->backgroundSprite()->getScale(), 1.5f) << "stays zoomed";

    tapDesign(kCarpet, 2);
    // The choice shows as a colour on the entry's first child. Choosing another design has to turn
    // the old one white again, even when it sits on a page no longer shown.
    EXPECT_EQ(level->subPanelEntry(kCarpet, 2)->getChildren().front()->getColor(), kChosenColour);
    EXPECT_FLOAT_EQ(level->item(kCarpet)->getScale(), 0.9f);
    const auto mark = audioMark(h);
    tapDesign(kCarpet, 2);
    EXPECT_TRUE(effectsSince(h, mark).empty()) << "the current choice does nothing";

    // Page two: the next arrow, then design 6.
    drive->tap(onLayer(level->subPanelNextArrow(kCarpet)));
    // On the last page the next arrow goes to NotYet and refuses taps while the previous one
    // becomes usable. The scales of entries 0 and 6 tell which page is showing.
    EXPECT_TRUE(isState(level->subPanelNextArrow(kCarpet), ToolState::NotYet));
    EXPECT_TRUE(isUsable(level->subPanelPrevArrow(kCarpet)));
    h.advance(0.2);
    EXPECT_EQ(level->subPanelEntry(kCarpet, 0)->getScale(), 0.0f);
    EXPECT_EQ(level->subPanelEntry(kCarpet, 6)->getScale(), 1.0f);
    tapDesign(kCarpet, 6);
    EXPECT_EQ(level->subPanelEntry(kCarpet, 2)->getChildren().front()->getColor(), kWhite);
    drive->tap(onLayer(level->subPanelNextArrow(kCarpet)));
    EXPECT_EQ(level->subPanelEntry(kCarpet, 0)->getScale(), 0.0f) << "a dimmed arrow takes no tap";

    tapDoneEntry(kCarpet);
    EXPECT_TRUE(level->placed(kCarpet));
    EXPECT_EQ(level->subPanel(kCarpet)->getScaleX(), 0.0f);
    EXPECT_EQ(level->mainPanelSprite()->getScaleX(), 1.0f);
    EXPECT_EQ(level->backgroundSprite()->getScale(), 1.0f);
}

// Counted from the lift, the steps fall at 0.6 s (landed, both kissing), 1.6 s (the kiss heard,
// choices refused), 4.2 s (placed, the heart gone) and 5.0 s (a button answers again).
TEST_F(OutingTest, TheHeartKissesAndBlocksChoicesUntilThePanelIsBack) {
    sweepAndOpenPanel();
    const auto mark = audioMark(h);
    placeItem(kHeart);
    EXPECT_EQ(count(effectsSince(h, mark), "heart sparkle.mp3"), 1u);
    // Both characters play the kiss on track 1, the track that also carries their idle playlists.
    EXPECT_EQ(level->girlNode()->getCurrent(1)->getAnimationName(), "Kiss_Step_1");
    EXPECT_EQ(level->boyNode()->getCurrent(1)->getAnimationName(), "Kiss_Step_1");
    h.advance(1.0);
    EXPECT_EQ(count(effectsSince(h, mark), "kiss.mp3"), 1u);
    drive->tap(buttonPoint(kRadio));
    EXPECT_EQ(level->draggedItem(), -1);
    // The heart counts as placed at the end of the kiss, not at the landing, so completion cannot
    // come in the middle of it.
    EXPECT_FALSE(level->placed(kHeart));
    h.advance(2.6);
    EXPECT_TRUE(level->placed(kHeart));
    EXPECT_EQ(level->item(kHeart)->getScale(), 0.0f);
    h.advance(0.8);
    drive->pick(buttonPoint(kRadio));
    EXPECT_EQ(level->draggedItem(), kRadio) << "the panel is back at 3.8 s";
    drive->release();
}

// The home button is hidden during a drag. A cancel has to bring it back and undo the zoom just as
// a lift does, or the level would stay zoomed with no way home.
TEST_F(OutingTest, ACancelledItemDragEndsAsALift) {
    sweepAndOpenPanel();
    drive->pick(buttonPoint(kBasket));
    drive->stroke(Vec2(400, 400), 3);
    EXPECT_FALSE(level->homeButtonSprite()->isVisible());
    drive->cancel();
    EXPECT_TRUE(level->homeButtonSprite()->isVisible());
    EXPECT_EQ(level->draggedItem(), -1);
    EXPECT_EQ(level->dragIconSprite()->getPosition(), kParkedPoint);
    h.advance(0.4);
    EXPECT_EQ(level->backgroundSprite()->getScale(), 1.0f);
}

// --- the telescope and completion -------------------------------------------------------------

TEST_F(OutingTest, TheTelescopeOpensTheStarPopupWhichRefusesTheOutingsTouches) {
    sweepAndOpenPanel();
    placeItem(kTelescope);
    EXPECT_TRUE(level->starPopup()->isOpen());
    EXPECT_NE(level->getChildByTag(kStarPopupTag), nullptr);
    h.advance(1.0);
    drive->pick(buttonPoint(kRadio));
    EXPECT_EQ(level->draggedItem(), -1) << "refused while the popup is open";
    drive->release();
}

class CompletionTest : public OutingTest {
protected:
    // Every item but the telescope placed and done, the panel back after the last.
    void placeTheFour() {
        // The carpet and the basket open a sub-panel and need its done entry; the radio and the
        // heart finish by themselves and need just the wait.
        for (int i : {kCarpet, kBasket}) {
            placeItem(i);
            h.advance(0.6);  // the sub-panel opens
            tapDoneEntry(i);
        }
        placeItem(kRadio);
        h.advance(1.5);
        placeItem(kHeart);
        // Longer than for the radio, because the kiss has to end and the panel return before
        // another item can be chosen.
        h.advance(4.5);
    }
    // The telescope's popup with both boards traced, closed by itself.
    void traceBothBoards() {
        placeItem(kTelescope);
        h.advance(1.0);
        const OutingStarJoinView* popup = level->starPopup();
        for (int b : {1, 2}) {
            drive->tap(popupPoint(popup->board(b)->getPosition()));
            h.advance(0.6);
            traceLoop(b);
            // Long enough for board 1 to zoom out and free the close button, and, after board 2,
            // for the popup to close itself 1.0 s after the finish.
            h.advance(1.6);
        }
    }
    Vec2 popupPoint(Vec2 p) const {
        return level->convertToNodeSpace(level->starPopup()->convertToWorldSpace(p));
    }
    Vec2 starOnLayer(int b, int j) const {
        eng::Node* star = level->starPopup()->star(b, j);
        return level->convertToNodeSpace(star->getParent()->convertToWorldSpace(star->getPosition()));
    }
    static int stars(int b) { return static_cast<int>(starjoin::kStars[b].size()); }
    // From star 0 through every star and back to star 0.
    void traceLoop(int b) {
        drive->pick(starOnLayer(b, 0));
        // The remainder takes the finger back to star 0 at the end, without which the closing
        // segment would be missing and the board unfinished.
        for (int j = 1; j <= stars(b); ++j) drive->stroke(starOnLayer(b, j % stars(b)), 4);
        drive->release();
    }
};
class DayCompletionTest : public CompletionTest {
protected:
    bool day() const override { return true; }
};

// By night the four items are not enough. The stars complete the telescope, and the outing takes
// that up at the latest in the following step.
TEST_F(CompletionTest, TheNightCompletesOnceWithTheStarsDone) {
    sweepAndOpenPanel();
    placeTheFour();
    EXPECT_FALSE(level->complete()) << "the night also needs the stars";
    traceBothBoards();
    EXPECT_TRUE(level->starPopup()->isViewDone());
    h.step();
    EXPECT_TRUE(level->complete());
    EXPECT_TRUE(level->placed(kTelescope));
}

TEST_F(DayCompletionTest, TheDayCompletesWithFourItemsThenDoneThenCamera) {
    sweepAndOpenPanel();
    // Kept before completion, since the home button then moves 120 to the left and the done
    // button, later the camera, answers at this point. The taps on it below therefore do not go
    // home.
    const Vec2 home = level->homeButtonSprite()->getPosition();
    const auto mark = audioMark(h);
    placeTheFour();
    h.step();
    ASSERT_TRUE(level->complete());
    EXPECT_EQ(level->homeButtonSprite()->getPosition(), home - Vec2(120, 0));
    h.advance(1.1);
    EXPECT_EQ(count(effectsSince(h, mark), ParticleSetup::kBigSound), 1u);
    EXPECT_GT(level->doneButtonSprite()->getScale(), 0.0f);

    // Placing again changes nothing in the completion.
    placeItem(kRadio);
    h.advance(1.5);
    // Still 120 and not 240: completing runs once, even when an item is placed again.
    EXPECT_EQ(level->homeButtonSprite()->getPosition(), home - Vec2(120, 0));

    drive->tap(home);
    // The done tap locks the home button for 0.5 s, so a quick second tap cannot leave the level
    // or reach the camera.
    EXPECT_TRUE(isState(level->homeButtonSprite(), ToolState::Pressed)) << "the done tap's 0.5 s lock";
    h.advance(0.6);
    EXPECT_TRUE(isUsable(level->homeButtonSprite()));
    EXPECT_EQ(level->doneButtonSprite()->getPosition(), kParkedPoint);
    EXPECT_GT(level->cameraButtonSprite()->getScale(), 0.0f);
    drive->pick(buttonPoint(kRadio));
    EXPECT_EQ(level->draggedItem(), -1) << "the camera phase refuses items";
    drive->release();
    EXPECT_TRUE(h.events("transition").empty());
}

// The way to the photo is completion, the done tap, 0.6 s for its lock, then the camera tap, the
// last two at the home button's former place.
TEST_F(DayCompletionTest, ThePhotoHoldsTheBackgroundAloneAndFliesOutToTheMap) {
    sweepAndOpenPanel();
    const Vec2 home = level->homeButtonSprite()->getPosition();
    placeTheFour();
    h.advance(1.2);
    drive->tap(home);  // done
    h.advance(0.6);
    const std::string photo = eng::FileUtils::getInstance()->getWritablePath() + "Image_Save.png";
    std::filesystem::remove(photo);
    const auto mark = audioMark(h);
    drive->tap(home);  // camera
    EXPECT_EQ(count(effectsSince(h, mark), "camera click.mp3"), 1u);
    eng::Node* frame = level->getChildByTag(kPhotoFrameTag);
    ASSERT_NE(frame, nullptr);
    bool gallery = false;
    for (const auto& e : h.events("bridge"))
        gallery = gallery || (e.fields["method"] == "saveToGallry" && e.fields["args"][0] == "Image_Save.png");
    EXPECT_TRUE(gallery);
    // The frame's picture shows the render texture, flipped upright.
    auto* picture = dynamic_cast<eng::Sprite*>(frame->getChildren().back());
    ASSERT_NE(picture, nullptr);
    // A render texture holds its rows from the bottom up, so the sprite is flipped to stand
    // upright.
    EXPECT_TRUE(picture->isFlippedY());
    EXPECT_EQ(picture->getContentSize(), eng::Size(1024, 768));

    // Touches are refused while the frame is there; the back key leaves the photo's exit alone.
    drive->tap(home);
    h.keyBack();
    h.step();
    EXPECT_TRUE(h.events("transition").empty());
    h.advance(2.1);
    EXPECT_TRUE(onlyRoundFadeTo(h, 0.5, "LevelScreen"));
    bool stoppedAll = false;
    for (const auto& e : h.events("audio")) stoppedAll = stoppedAll || e.fields["op"] == "stopAllEffects";
    EXPECT_FALSE(stoppedAll) << "the photo's exit keeps the effects";
}

// The first tap presses the button and starts the exit. The second tap and the back key come
// before the fade and must not add another transition.
TEST_F(OutingTest, TheHomeButtonRestartsTheMapMusicAndLeavesOnce) {
    startPlay();
    const Vec2 home = level->homeButtonSprite()->getPosition();
    drive->tap(home);
    EXPECT_EQ(lastMusic(h), "level screen.mp3");
    EXPECT_TRUE(isState(level->homeButtonSprite(), ToolState::Pressed));
    drive->tap(home);
    h.keyBack();
    h.advance(0.4);
    EXPECT_TRUE(onlyRoundFadeTo(h, 0.5, "LevelScreen"));
}

// At 1.5 s the broom's voice, due at 2.7 s, has not been heard. The 2.0 s after the key run past
// that time, so a voice left pending would show up in the log.
TEST_F(OutingTest, TheBackKeyStopsPendingVoicesAndLeavesWithTheStandardFade) {
    closeStory();
    h.advance(1.5);  // the broom's voice still pending
    const auto mark = audioMark(h);
    h.keyBack();
    h.step();
    EXPECT_FALSE(level->touchInputOn());
    h.advance(2.0);  // the outing is gone after its fade
    EXPECT_EQ(count(effectsSince(h, mark), kBroomVoice), 0u);
    EXPECT_TRUE(levelentry::leftForLevelMap(h));
}

// --- refusals, mends and exits ------------------------------------------------------------------

TEST_F(OutingTest, TouchesAreRefusedByTheTagsTheHomeOpacityTheZoomAndTheCamera) {
    sweepAndOpenPanel();
    struct Case {
        const char* what;
        std::function<void()> set, undo;
    };
    // A bare node takes on the tags in turn, so that the tag alone is tested, without a real popup
    // or photo frame bringing other reasons to refuse.
    eng::Node* marker = eng::Node::create();
    level->addChild(marker);
    const Case cases[] = {
        {"the star popup's tag", [&] { marker->setTag(kStarPopupTag); }, [&] { marker->setTag(0); }},
        {"the photo frame's tag", [&] { marker->setTag(kPhotoFrameTag); }, [&] { marker->setTag(0); }},
        {"the home button pressed", [&] { setState(level->homeButtonSprite(), ToolState::Pressed); },
         [&] { setState(level->homeButtonSprite(), ToolState::Usable); }},
        {"the background moving",
         [&] { level->backgroundSprite()->runAction(eng::DelayTime::create(5)); },
         [&] { level->backgroundSprite()->stopAllActions(); }},
        {"the camera showing", [&] { level->cameraButtonSprite()->setScaleX(0.5f); },
         [&] { level->cameraButtonSprite()->setScaleX(0); }},
    };
    for (const Case& c : cases) {
        c.set();
        drive->pick(buttonPoint(kRadio));
        EXPECT_EQ(level->draggedItem(), -1) << c.what;
        drive->release();
        // Undone before the next case, so that one reason at a time is present; the final pick
        // shows that nothing was left behind.
        c.undo();
    }
    drive->pick(buttonPoint(kRadio));
    EXPECT_EQ(level->draggedItem(), kRadio) << "and with none of them the button answers";
    drive->release();
}

TEST_F(OutingTest, ChoosingADesignChangesTheItemsPicture) {
    sweepAndOpenPanel();
    struct Case {
        int item, design;
        const char* picture;
        float scale;
    };
    // Designs count from 0 and picture names from 1: design 3 of the carpet is OV_Carpet_4.png.
    // The carpet is shown at 0.9 of its size, the basket at full size.
    const Case cases[] = {{kCarpet, 3, "OV_Carpet_4.png", 0.9f}, {kBasket, 1, "OV_Basket_Use_2.png", 1.0f}};
    for (const Case& c : cases) {
        placeItem(c.item);
        h.advance(0.6);
        tapDesign(c.item, c.design);
        // Searches within the source name, so a folder in front of the file does not matter.
        EXPECT_NE(level->item(c.item)->getTexture()->getSourceName().find(c.picture), std::string::npos) << c.picture;
        EXPECT_FLOAT_EQ(level->item(c.item)->getScale(), c.scale);
        tapDoneEntry(c.item);
        EXPECT_TRUE(level->placed(c.item));
    }
}

// The touch square lies above the telescope's position: 20 below it misses, while 40 right and 90
// up, or 50 up, are inside. Opening presses the telescope, and the lock outlasts a popup closed
// straight away.
TEST_F(OutingTest, ThePlacedTelescopeOpensThePopupFromItsSquareOnlyAtRest) {
    sweepAndOpenPanel();
    placeItem(kTelescope);
    level->starPopup()->ClosePopup();
    h.advance(1.5);
    ASSERT_FALSE(level->starPopup()->isOpen());
    const Vec2 at = level->spotOnLayer(kTelescope);
    // Below its position (outside the square) nothing; inside the square it opens.
    drive->tap(at + Vec2(0, -20));
    EXPECT_FALSE(level->starPopup()->isOpen());
    drive->tap(at + Vec2(40, 90));
    EXPECT_TRUE(level->starPopup()->isOpen());
    EXPECT_TRUE(isState(level->item(kTelescope), ToolState::Pressed));
    level->starPopup()->ClosePopup();
    h.step();
    drive->tap(at + Vec2(40, 90));
    EXPECT_FALSE(level->starPopup()->isOpen()) << "locked while it fades back";
    h.advance(2.1);
    // By now the lock has run out, so the zoom started by this pick is what refuses the tap on the
    // telescope.
    drive->pick(buttonPoint(kRadio));  // zoomed: the telescope's tap is refused
    drive->release();
    drive->tap(at + Vec2(0, 50));
    EXPECT_FALSE(level->starPopup()->isOpen());
}

TEST_F(OutingTest, ABroomSweptToTheEndDuringItsSlideInLeavesNoHintRunning) {
    closeStory();
    // The slide-in lasts from 2.7 s to 3.7 s, so at 3.2 s the broom can be picked while it is
    // still moving.
    h.advance(3.2);  // the broom on its way in
    // 49 of 50 specks count as cleared, so the first move of the broom ends the sweep before the
    // hint has begun. The hint set to follow the slide-in has to be dropped with it.
    for (int i = 1; i < level->speckCount(); ++i) level->speck(i)->setOpacity(40);
    drive->pick(level->broomSprite()->getPosition());
    drive->moveTo(Vec2(600, 600));
    ASSERT_EQ(level->broomSprite()->getTag(), kBroomLetGoTag);
    drive->release();
    h.advance(2.0);  // past the slide-in's end, where the hint would start
    EXPECT_FALSE(isBusy(level->hintHandSprite()));
    EXPECT_EQ(level->hintHandSprite()->getPosition(), kParkedPoint);
}

// The voice follows the start of a Happy, not the frames during which it plays, so a second later
// the count is still 1. With the star popup open the same animation stays silent.
TEST_F(OutingTest, TheGirlSaysHappyOncePerHappyAndNotUnderThePopup) {
    sweepAndOpenPanel();
    eng::SkeletonNode* girl = level->girlNode();
    auto mark = audioMark(h);
    girl->setAnimation(1, "Happy", false);
    h.step(2);
    EXPECT_EQ(count(effectsSince(h, mark), "Girl_1_happy.mp3"), 1u);
    h.advance(1.0);
    EXPECT_EQ(count(effectsSince(h, mark), "Girl_1_happy.mp3"), 1u) << "one voice per Happy";

    level->starPopup()->OpenPopup();
    h.advance(1.0);
    mark = audioMark(h);
    girl->setAnimation(1, "Happy", false);
    h.step(2);
    EXPECT_EQ(count(effectsSince(h, mark), "Girl_1_happy.mp3"), 0u);
}

// An entry waiting behind the current one after 120 s shows that the playlist is queued anew as it
// runs down; otherwise the characters would come to a stop.
TEST_F(OutingTest, BothCharactersKeepTheirPlaylistsQueued) {
    h.step();
    for (eng::SkeletonNode* who : {level->girlNode(), level->boyNode()}) {
        const eng::TrackEntry* current = who->getCurrent(1);
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->getAnimationName(), "Idle");
        ASSERT_NE(current->next(), nullptr) << "the playlist is queued behind the first Idle";
    }
    h.advance(120.0);
    for (eng::SkeletonNode* who : {level->girlNode(), level->boyNode()}) {
        ASSERT_NE(who->getCurrent(1), nullptr);
        EXPECT_NE(who->getCurrent(1)->next(), nullptr);
    }
}

TEST_F(OutingTest, TheDoneTapsLockLeavesTheBackKeyWorking) {
    sweepAndOpenPanel();
    level->doneButtonSprite()->setScale(1);  // as if the outing were complete
    // Moved aside as completion does, because the done button sits at the home button's place and
    // the tap must reach it.
    level->homeButtonSprite()->setPositionX(level->homeButtonSprite()->getPositionX() - 120);
    drive->tap(level->doneButtonSprite()->getPosition());
    ASSERT_TRUE(isState(level->homeButtonSprite(), ToolState::Pressed));
    // The done tap leaves the home button Pressed, just as a home tap does, but no exit is under
    // way. The back key must therefore not take Pressed alone as a sign of leaving.
    h.keyBack();
    h.advance(1.2);
    EXPECT_TRUE(levelentry::leftForLevelMap(h));
}

// The back key has two uses: with the story showing it closes that and the level goes on, so the
// popup must not have been switched off by the same press.
TEST_F(OutingTest, ABackPressThatOnlyClosesTheStoryLeavesThePopupPlayable) {
    h.advance(1.1);
    h.keyBack();
    h.step(2);
    ASSERT_EQ(level->getChildByTag(kStoryOverlayTag), nullptr);
    OutingStarJoinView* popup = level->starPopup();
    EXPECT_TRUE(popup->touchInputOn());
    popup->OpenPopup();
    h.advance(0.6);
    drive->tap(level->convertToNodeSpace(popup->convertToWorldSpace(popup->board(1)->getPosition())));
    EXPECT_EQ(popup->zoomedBoard(), 1);
}

// With the popup open the key leaves the outing altogether instead of closing the popup, whose
// touches go off so that nothing can be traced during the fade.
TEST_F(OutingTest, TheBackKeyInTheOpenPopupSwitchesItOffAndTheOutingLeaves) {
    startPlay();
    OutingStarJoinView* popup = level->starPopup();
    popup->OpenPopup();
    h.advance(0.6);
    h.keyBack();
    h.step(2);
    EXPECT_FALSE(popup->touchInputOn());
    EXPECT_TRUE(levelentry::leftForLevelMap(h));
}

TEST(OutingPhoto, ThePictureHoldsTheBackgroundAndWhatStandsOnItAlone) {
    levelentry::launchGlobals();
    eng::harness::Options options;
    // Pixels are compared here, so real drawing is needed. When a trial capture fails, the test is
    // skipped instead of failing.
    options.renderer = "egl";
    Harness h(options);
    h.runScene(OutingView::createScene(true));
    h.step();
    auto* level = h.find<OutingView>();
    ASSERT_NE(level, nullptr);
    if (!h.capture(h.writablePath() + "/frame.png")) GTEST_SKIP() << "no headless GL here";
    ASSERT_TRUE(closeStoryOverlay(level->getChildByTag(kStoryOverlayTag)));
    h.step();
    level->item(kRadio)->setOpacity(255);
    // Put well inside the picture, so that its absence from the photo means something.
    level->broomSprite()->setPosition(300, 600);
    // An uneven scene scale, which must neither squeeze the photo nor be lost by taking it: it is
    // read again after the click.
    h.runningScene()->setScaleY(0.9f);
    level->CameraClick();
    EXPECT_FLOAT_EQ(h.runningScene()->getScaleY(), 0.9f);
    auto picture = eng::RefPtr<eng::Image>::adopt(new eng::Image());
    ASSERT_TRUE(picture->initWithImageFile(h.writablePath() + "/Image_Save.png"));
    ASSERT_EQ(picture->getWidth(), 1024);
    ASSERT_EQ(picture->getHeight(), 768);
    EXPECT_FALSE(picture->hasAlpha());
    auto rgb = [&](Vec2 at) {
        // Image rows count from the top and the layer's y from the bottom, so y = 0 is row 767.
        // Red is in the highest byte of the pixel, followed by green and blue.
        const std::uint32_t p = picture->pixelAt(static_cast<int>(at.x), 767 - static_cast<int>(at.y));
        return std::array<int, 3>{int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
    };
    // Allows a difference of 12 in each colour channel, which leaves room for small drawing
    // differences while telling the expected colours from another picture.
    auto near = [](std::array<int, 3> a, std::array<int, 3> b) {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[i] - b[i]) > 12) return false;
        return true;
    };
    // The radio on the background is in it (its spot less the background's 128 overhang, at
    // the top of its face); the broom and the home button are not.
    EXPECT_TRUE(near(rgb(kItems[kRadio].spot + Vec2(-128, 55)), {0x81, 0xea, 0xa2}));
    EXPECT_FALSE(near(rgb(Vec2(300 + 10, 600 + 55)), {0x81, 0xe3, 0xea})) << "the broom";
    EXPECT_FALSE(near(rgb(Vec2(1094, 708 + 34)), {0x81, 0xea, 0x9d})) << "the home button";
}

}  // namespace
}  // namespace outingtest
