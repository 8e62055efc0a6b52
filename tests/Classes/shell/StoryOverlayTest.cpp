/*
 * Runs the story overlay on top of a small probe level inside a harness whose clock the tests
 * advance themselves. The fixture's boot builds the level, lays the overlay over it and registers
 * the probe's starter, so that closing the overlay shows up as a count of starts. Each test then
 * moves to a moment, taps or presses back, and reads the result from the scene tree or from the
 * harness's recorded events. Once the overlay has closed, tests look it up by tag and leave the
 * story pointer alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ScreenTestSupport.h"
#include "care/BathView.h"
#include "eng/Director.h"
#include "eng/Harness.h"
#include "eng/Layer.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "shell/Globals.h"
#include "shell/LevelEntries.h"
#include "shell/LevelProtocol.h"
#include "shell/Story_view.h"

using eng::Vec2;
using eng::harness::Harness;
using screens::audioOps;

namespace {

// Boot already spends one step, so times are shifted by this frame to count from the end of
// set-up.
constexpr double kFrame = 1.0 / 60.0;

// A level under the overlay: the standard back key of a listener-style level (2 s), and
// counts of its starts and touches.
class StoryProbeLevel : public LevelLayer<StoryProbeLevel> {
public:
    // The probe has no row of its own; it borrows the one of BathView, the class name its starter
    // is registered under.
    static constexpr ProtocolRow kRow = BathView::kRow;
    bool init() override {
        // Calls the plain layer's init directly, then adds just the two inputs the tests need.
        if (!eng::Layer::init()) return false;
        attachTouchListener();
        setupBackKey();
        return true;
    }
    // Reached through the registered starter when the overlay closes. A count, not a flag, so that
    // a second start is caught too.
    void StartView() { ++started; }
    bool onTouchesBegan(eng::Touch*, eng::Event*) {
        ++touches;
        return true;
    }
    void onTouchesMoved(eng::Touch*, eng::Event*) {}
    void onTouchesEnded(eng::Touch*, eng::Event*) {}
    int started = 0, touches = 0;
};

struct StoryOverlay : ::testing::Test {
    // The harness is owned here; level and story are plain pointers into the scene tree, and story
    // must not be followed after the overlay closes.
    std::unique_ptr<Harness> h;
    StoryProbeLevel* level = nullptr;
    Story_view* story = nullptr;

    // A level squeezed as every level but the nail level is, with story `number` over it.
    void boot(int number, bool squeezed = true) {
        // Destroys the previous harness first. Assigning the new one directly would construct it
        // while the old one still lives, which matters where one test boots repeatedly.
        h.reset();
        resetGlobals();
        h = std::make_unique<Harness>();
        setStoryStarter("BathView", startViewOf<StoryProbeLevel>());
        auto* scene = eng::Scene::create();
        level = StoryProbeLevel::create();
        scene->addChild(level);
        story = Story_view::create(number);
        level->addChild(story, 10000, kStoryOverlayTag);
        if (squeezed) level->setScaleX(0.8f);
        h->runScene(scene);
        h->step();
    }
    // Undoes the starters a test registered, so that the next test begins with the normal level
    // entries.
    void TearDown() override { restoreLevelEntries(); }
    void at(double seconds) { h->advanceTo(seconds + kFrame); }
    // Searches by tag, so it can be asked after the overlay has gone.
    bool open() const { return level->getChildByTag(kStoryOverlayTag) != nullptr; }
    Vec2 skip() const { return screens::onScreen(story->skipButton()); }
    // Steps until the overlay has closed; the time it closed, or -1.
    double closeTime(double until) {
        // The answer is exact to one frame. The limit is compared with the raw clock, while the
        // result has the set-up frame taken off, matching at(). The -1 makes a later time
        // comparison fail.
        while (h->now() < until) {
            h->step();
            if (!open()) return h->now() - kFrame;
        }
        return -1;
    }
};

std::string textImage(int story) { return "Story_text_" + std::to_string(story) + ".png"; }

}  // namespace

// For story 2 the text and narration come at 1.5 s and the overlay closes at 1.5 + 3.83 + 0.2 =
// 5.53 s.
TEST_F(StoryOverlay, EveryStoryShowsItsTextPlaysItsNarrationAndClosesAfterItsLength) {
    struct Row {
        int story;
        const char* narration;
        double length;
    };
    // The last two rows lie just outside the table on either side: no narration and length 0, so
    // the overlay closes at about 1.7 s.
    const Row rows[] = {
        {1, "spa view.mp3", 5.55},       {2, "bath view.mp3", 3.83},     {3, "hair care view.mp3", 6.23},
        {4, "nail care view.mp3", 5.63}, {5, "makeup view.mp3", 5.47},   {6, "dressup.mp3", 6.65},
        {7, "canteen view.mp3", 4.72},   {8, "card view.mp3", 5.06},     {9, "car wash.mp3", 6.18},
        {10, "ice cream.mp3", 4.85},     {11, "pop corn view.mp3", 7.51}, {12, "day outing.mp3", 6.12},
        {13, "night outing.mp3", 5.63},  {14, "photo shoot.mp3", 6.46},  {0, nullptr, 0},
        {15, nullptr, 0},
    };
    for (const Row& r : rows) {
        // Story 4 belongs to the level that is not squeezed, so there the overlay carries the 0.8
        // itself; elsewhere it stays at 1 and takes the squeeze from its parent.
        boot(r.story, r.story != 4);
        EXPECT_FLOAT_EQ(story->getScaleX(), r.story == 4 ? 0.8f : 1.0f) << r.story;
        at(1.45);
        EXPECT_EQ(story->storyText(), nullptr) << r.story;
        // Taken just before the text is due, so the list below holds only what sounded in that
        // short window.
        const std::size_t mark = h->events("audio").size();
        at(1.55);
        ASSERT_NE(story->storyText(), nullptr) << r.story;
        // Numbers outside the table have no picture in the pack; the sprite is made all the same.
        if (r.narration) {
            EXPECT_TRUE(screens::shows(story->storyText(), textImage(r.story))) << r.story;
        }
        EXPECT_EQ(story->storyText()->getPosition(), Vec2(688.71f, 65)) << r.story;
        std::vector<std::string> played;
        // The prefix "playEffect " is 11 characters long; cutting it leaves the file name.
        for (const auto& op : audioOps(*h, mark))
            if (op.rfind("playEffect ", 0) == 0) played.push_back(op.substr(11));
        EXPECT_EQ(played, r.narration ? std::vector<std::string>{r.narration} : std::vector<std::string>{}) << r.story;
        EXPECT_FLOAT_EQ(storyFor(r.story).length, static_cast<float>(r.length)) << r.story;

        EXPECT_EQ(level->started, 0) << r.story;
        const double closed = closeTime(20);
        EXPECT_NEAR(closed, 1.5 + r.length + 0.2, 0.06) << r.story;
        EXPECT_EQ(level->started, 1) << r.story;
        if (r.narration) {
            const auto ops = audioOps(*h);
            EXPECT_NE(std::ranges::find(ops, "stopEffect"), ops.end());
        }
    }
}

TEST_F(StoryOverlay, SetUpPlacesItsPartsAndSendsItsScreenName) {
    boot(2);
    EXPECT_EQ(h->analyticsScreens(), std::vector<std::string>{"Quillmere : Story_view"});
    // The whole list is compared, so an extra bridge call or another order fails as well.
    EXPECT_EQ(screens::bridgeMethods(*h), (std::vector<std::string>{"sendScreen", "ZelPromotion_ShowHomeScreenPopup",
                                                                    "ZelPromotion_HideMoreButton"}));
    EXPECT_EQ(story->skipButton()->getPosition(), Vec2(1094, 708));
    EXPECT_EQ(story->skipButton()->getLocalZOrder(), 100);
    EXPECT_TRUE(screens::shows(story->characterSprite(), "Char_3.png"));
    EXPECT_EQ(story->characterSprite()->getPosition(), Vec2(226.47f, 202.3f));
    // The skip button sits near the right edge of the squeezed screen.
    EXPECT_NEAR(skip().x, 512 + (1094 - 512) * 0.8f, 0.01f);
}

// A cycle is a whole number of seconds plus 0.3 s. With a wait of 3 the eyes shut at about 3.2 s,
// open 0.1 s later and shut again at about 6.5 s.
TEST_F(StoryOverlay, CharacterBlinksOnceEveryCycleOfTwoToFiveSeconds) {
    boot(11);
    std::vector<double> blinkStarts, blinkEnds;
    bool shut = false;
    while (h->now() < 9.0) {
        h->step();
        // Only the changes between two frames are recorded, so a blink lasting several frames
        // counts once.
        const bool nowShut = screens::shows(story->characterSprite(), "Char_3_3.png");
        if (nowShut && !shut) blinkStarts.push_back(h->now());
        if (!nowShut && shut) blinkEnds.push_back(h->now());
        shut = nowShut;
    }
    ASSERT_GE(blinkStarts.size(), 2u);
    ASSERT_GE(blinkEnds.size(), 1u);
    const double cycle = blinkStarts[1] - blinkStarts[0];
    // Recovers the wait from the measured cycle: 3.3 - 0.3 rounds to 3. The first blink is then
    // checked against the same number, so the wait must not change between cycles.
    const double wait = std::round(cycle - 0.3);
    EXPECT_GE(wait, 2);
    EXPECT_LE(wait, 5);
    EXPECT_NEAR(cycle, wait + 0.3, 0.05);
    EXPECT_NEAR(blinkStarts[0], wait + 0.2, 0.07);
    EXPECT_NEAR(blinkEnds[0] - blinkStarts[0], 0.1, 0.04);
}

TEST_F(StoryOverlay, SkipDuringTheWaitClosesWithoutTextOrNarration) {
    boot(2);
    at(0.5);
    const std::size_t mark = h->events("audio").size();
    h->tap(skip());
    // A press leaves its mark in the opacity, 254 instead of 255.
    EXPECT_EQ(story->skipButton()->getOpacity(), 254);
    // Taken off the clock in the same way as closeTime does, so that the two can be subtracted.
    const double pressed = h->now() - kFrame;
    const double closed = closeTime(5);
    EXPECT_NEAR(closed - pressed, 0.6, 0.06);
    EXPECT_EQ(level->started, 1);
    // Runs past the time the narration would have started and ended, to show that the skip
    // cancelled it.
    h->advance(6);
    for (const auto& op : audioOps(*h, mark)) {
        EXPECT_EQ(op.find("bath view.mp3"), std::string::npos);
    }
    EXPECT_EQ(h->findByTag(kStoryOverlayTag), nullptr);
}

// Unskipped, story 9 would close at 1.5 + 6.18 + 0.2 = 7.88 s; the skip at 2.0 s brings that
// forward to about 2.6 s.
TEST_F(StoryOverlay, SkipDuringTheNarrationStopsItAtOnce) {
    boot(9);
    at(2.0);
    const unsigned narration = story->narrationId();
    ASSERT_NE(narration, 0u);
    const std::size_t mark = h->events("audio").size();
    h->tap(skip());
    const auto audio = h->events("audio");
    bool stopped = false;
    // Matches the narration's own id, since a stop of some other effect would prove nothing.
    for (std::size_t i = mark; i < audio.size(); ++i)
        stopped |= audio[i].fields["op"] == "stopEffect" && audio[i].fields["id"] == narration;
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(screens::contains(audioOps(*h, mark), "playEffect other button.mp3"));
    const double closed = closeTime(10);
    EXPECT_NEAR(closed, 2.0 + 0.6, 0.07) << "not at the narration's end";
    EXPECT_EQ(level->started, 1);
}

TEST_F(StoryOverlay, BackKeyOnTheLevelClosesTheOverlayAndStartsTheLevel) {
    boot(3);
    at(2.5);
    const unsigned narration = story->narrationId();
    h->keyBack();
    h->step();
    EXPECT_FALSE(open());
    EXPECT_EQ(level->started, 1);
    // The first back press is spent on the overlay; the level itself must not leave.
    EXPECT_TRUE(h->events("transition").empty());
    const auto audio = h->events("audio");
    EXPECT_TRUE(std::any_of(audio.begin(), audio.end(), [&](const auto& e) {
        return e.fields["op"] == "stopEffect" && e.fields["id"] == narration;
    }));
    // The level is not started a second time when the narration would have ended.
    h->advance(8);
    EXPECT_EQ(level->started, 1);
    // With the overlay gone, the same key now leaves the level.
    h->keyBack();
    h->step(2);
    ASSERT_EQ(h->events("transition").size(), 1u);
}

// The skip press has a close pending 0.6 s later; the back key closes first, and the extra second
// shows that the pending close does not start the level again.
TEST_F(StoryOverlay, BackKeyDuringTheSkipPressStartsTheLevelOnce) {
    boot(3);
    at(2.5);
    h->tap(skip());
    h->keyBack();
    h->step();
    EXPECT_FALSE(open());
    h->advance(1);
    EXPECT_EQ(level->started, 1);
}

TEST_F(StoryOverlay, TouchesNeverReachTheLevelWhileTheOverlayIsOpen) {
    boot(2);
    at(0.5);
    h->tap(Vec2(300, 300));
    h->step();
    h->tap(Vec2(800, 600));
    h->step();
    EXPECT_EQ(level->touches, 0);
    EXPECT_TRUE(open());
    EXPECT_EQ(story->skipButton()->getOpacity(), 255);
    std::vector<std::string> lines;
    for (const auto& l : h->debugLines())
        if (l.rfind("[", 0) == 0) lines.push_back(l);
    ASSERT_EQ(lines.size(), 2u);
    // Window x 300 is x 512 - 212 / 0.8 = 247 in the squeezed overlay.
    EXPECT_EQ(lines[0], "[0] Vec2(POSX*247.00,POSY*300.00)");
    EXPECT_EQ(lines[1].rfind("[1] ", 0), 0u);
    // Only waits for the close; the tap that was held back before must now reach the level.
    closeTime(10);
    h->tap(Vec2(300, 300));
    h->step();
    EXPECT_EQ(level->touches, 1);
}

TEST_F(StoryOverlay, CloseStartsTheFirstMatchingLevelClassInItsOrder) {
    boot(2);
    std::vector<std::string> calls;
    auto record = [&calls](const char* name) {
        // Builds a starter that reports whether it accepted the parent; true ends the search. It
        // holds calls by reference and the name by value.
        return [&calls, name](eng::Node* parent) {
            if (!dynamic_cast<StoryProbeLevel*>(parent)) return false;
            calls.push_back(name);
            return true;
        };
    };
    // Both match the probe; Hair_view comes before BathView in the overlay's order.
    setStoryStarter("BathView", record("BathView"));
    setStoryStarter("Hair_view", record("Hair_view"));
    // This starter would accept the probe too, but its name is not in the overlay's order, so it
    // is not tried.
    setStoryStarter("NotALevel", record("NotALevel"));
    story->CloseStory();
    EXPECT_EQ(calls, std::vector<std::string>{"Hair_view"});
    EXPECT_FALSE(open());

    const auto order = storyStartOrder();
    EXPECT_EQ(std::vector<std::string_view>(order.begin(), order.end()),
              (std::vector<std::string_view>{"Canteen_view", "Phase1_CardView", "Phase2_MakeupView", "Spa_View",
                                             "Hair_view", "NailView", "OutingView", "BathView", "CarView",
                                             "DressupView", "PopupCornView", "IceCreamView"}));
}

// Story 2 ends at about 5.53 s, so the overlay must be gone after 6 s even though no starter
// accepts the parent.
TEST_F(StoryOverlay, AParentOfNoLevelClassIsNotStartedButTheOverlayGoes) {
    h = std::make_unique<Harness>();
    auto* scene = eng::Scene::create();
    auto* plain = eng::Layer::create();
    scene->addChild(plain);
    plain->addChild(Story_view::create(2), 10000, kStoryOverlayTag);
    h->runScene(scene);
    h->advance(6);
    EXPECT_EQ(plain->getChildByTag(kStoryOverlayTag), nullptr);
}

TEST_F(StoryOverlay, TheWaitCountsFromWhenTheLevelsSceneEntersNotFromItsSetUp) {
    h = std::make_unique<Harness>();
    setStoryStarter("BathView", startViewOf<StoryProbeLevel>());
    h->runScene(eng::Scene::create());
    h->step();
    // Holds a reference while the scene waits two seconds without running; otherwise nothing would
    // keep it alive until the transition.
    eng::RefPtr<eng::Scene> scene(eng::Scene::create());
    level = StoryProbeLevel::create();
    scene->addChild(level);
    story = Story_view::create(2);
    level->addChild(story, 10000, kStoryOverlayTag);
    // Built, then brought in two seconds later through a 1 s round fade.
    h->advance(2.0);
    // Read from the clock itself, so the times below need no extra frame.
    const double enters = h->now();
    eng::Director::getInstance()->replaceScene(makeRoundFade(1.0f, scene.get()));
    h->advanceTo(enters + 1.45);
    EXPECT_EQ(story->storyText(), nullptr);
    h->advanceTo(enters + 1.6);
    EXPECT_NE(story->storyText(), nullptr) << "1.5 s from the start of the transition";
}
