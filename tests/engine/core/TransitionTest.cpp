// Transitions: the base's enter, drawing, hand-over and exit; the black fade's timing; the
#include <functional>

#include "CoreTestSupport.h"
#include "eng/Actions.h"
#include "eng/EventDispatcher.h"
#include "eng/EventKeyboard.h"
#include "eng/EventListenerKeyboard.h"
#include "eng/LayerColor.h"
#include "eng/TransitionFade.h"
#include "eng/TransitionScene.h"

namespace {

// A fade that says when it is destroyed.
struct WatchedFade : eng::TransitionFade {
    // The destructor writes through this pointer without a null check, so it must be set before
    // the fade can die, and the bool must outlive the fade.
    bool* gone = nullptr;
    ~WatchedFade() override { *gone = true; }
};

using namespace coretest;

// Null is spelled out so that a hook call without a running scene can still be logged, as in
// "null->A".
std::string nameOf(const eng::Node* n) { return n ? n->getName() : "null"; }

// A game-style subclass: an iris child that shrinks, swaps the scenes, and grows back.
class Iris : public eng::TransitionScene {
public:
    // The literal is too large for a 32-bit int, so the explicit cast wraps it to the negative tag
    // -86050082. onEnter and onExit must agree on it, because no pointer to the mask is kept.
    static constexpr int kMaskTag = static_cast<int>(0xFADEFADEu);
    // Two-phase creation: new gives one reference, which is released if the set-up fails, so the
    // caller gets null and nothing leaks. On success the autorelease pool takes that reference
    // over, and the caller must hand the iris to the director to keep it alive.
    static Iris* make(float t, eng::Scene* scene, eng::Color3B colour, Journal* journal) {
        auto* iris = new Iris();
        iris->journal_ = journal;
        if (!iris->initWithDuration(t, scene, colour)) {
            iris->release();
            return nullptr;
        }
        iris->autorelease();
        return iris;
    }
    // The extra colour parameter makes this an overload that hides the base's two-argument
    // version, hence the qualified call. The colour is stored first because onEnter reads it when
    // building the mask.
    virtual bool initWithDuration(float t, eng::Scene* scene, eng::Color3B colour) {
        colour_ = colour;
        return TransitionScene::initWithDuration(t, scene);
    }
    void onEnter() override {
        TransitionScene::onEnter();
        // The base draws both scenes while both are visible. Hiding the incoming one leaves the
        // outgoing scene alone under the mask until hideOutShowIn swaps them.
        getInScene()->setVisible(false);
        Probe* mask = Probe::make("mask", journal_);
        mask->setColor(colour_);
        mask->setScale(17);
        addChild(mask, 2, kMaskTag);
        const double half = getDuration() / 2;
        // One sequence drives the whole transition. With a duration of 1 s the mask shrinks from
        // 17 to 1 in 0.5 s, the scenes swap at its smallest, it grows back in another 0.5 s, and
        // finish asks for the hand-over. The callbacks capture this, so they must not run after
        // the iris is gone.
        mask->runAction(eng::Sequence::create(eng::ScaleTo::create(half, 1.0f),
                                              eng::CallFunc::create([this] { hideOutShowIn(); }),
                                              eng::ScaleTo::create(half, 17.0f),
                                              eng::CallFunc::create([this] { finish(); })));
    }
    void onExit() override {
        TransitionScene::onExit();
        removeChildByTag(kMaskTag, false);
    }

private:
    Journal* journal_ = nullptr;
    eng::Color3B colour_;
};

// Starts each test with scene A running and scene B built but not yet entered. The fixture owns
// neither scene: a and b are plain pointers that dangle once the last owner lets go, and aGone and
// bGone tell when that has happened.
class TransitionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The hook notes each change as "running->incoming", so a full transition named T leaves
        // two entries, "A->T" and "T->B".
        director()->setSceneChangeHook([this](eng::Scene* running, eng::Scene* incoming) {
            hooks.push_back(nameOf(running) + "->" + nameOf(incoming));
        });
        a = ProbeScene::make("A", &journal, &aGone);
        director()->runWithScene(a);
        step();
        b = ProbeScene::make("B", &journal, &bGone);
        // The set-up's own scene change and A's start are wiped here, so a test sees only what it
        // causes itself.
        hooks.clear();
        journal.clear();
    }
    eng::EventDispatcher* events() const { return director()->getEventDispatcher(); }

    // Steps until the incoming scene runs on its own, noting each frame's draws.
    std::vector<Journal> runToEnd(int maxFrames = 200) {
        std::vector<Journal> frames;
        for (int i = 0; i < maxFrames; ++i) {
            // Clearing before each step keeps one frame's draws per entry. It also means that
            // afterwards the journal holds the events of the last frame alone.
            journal.clear();
            step();
            // Recorded before the check below, so the last entry is the frame in which B already
            // runs by itself. If B never takes over, maxFrames entries come back, which is why
            // callers check the running scene first.
            frames.push_back(entries(journal, "draw"));
            if (director()->getRunningScene() == b) break;
        }
        return frames;
    }

    ProbeScene* a = nullptr;
    ProbeScene* b = nullptr;
    bool aGone = false, bGone = false;
    Journal journal;
    std::vector<std::string> hooks;
};

TEST_F(TransitionTest, EnteringStartsTheIncomingSceneAndTellsTheOutgoingItsExitBegan) {
    auto* fade = eng::TransitionFade::create(1.0f, b);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getInScene(), b);
    EXPECT_EQ(fade->getOutScene(), a);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    director()->replaceScene(fade);
    step();
    EXPECT_EQ(director()->getRunningScene(), fade);
    EXPECT_TRUE(contains(journal, "A:exitStart"));
    EXPECT_TRUE(contains(journal, "B:enter"));
    EXPECT_FALSE(contains(journal, "A:exit")) << "the outgoing scene keeps running";
    // The end of B's entering is held back until the hand-over; FinishHandsOverAtTheNextFrame
    // shows it arriving there.
    EXPECT_FALSE(contains(journal, "B:enterDone"));
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
}

TEST_F(TransitionTest, TheFadeShowsTheOutgoingSceneForHalfTheTimeAndTheIncomingAfter) {
    auto* fade = eng::TransitionFade::create(1.0f, b);
    director()->replaceScene(fade);
    const std::vector<Journal> frames = runToEnd();
    ASSERT_EQ(director()->getRunningScene(), b);
    // Frame 0 is the one in which the fade entered.
    const double tol = 1.5 * kFrame;
    // The last entry is left out because it belongs to B alone, after the hand-over. Writing i + 1
    // < size() instead of subtracting from the unsigned size also keeps an empty list from
    // wrapping around.
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        const double t = static_cast<double>(i) * kFrame;
        const bool outDrawn = contains(frames[i], "A"), inDrawn = contains(frames[i], "B");
        // Unequal flags mean exactly one is true, so this fails both when the scenes overlap and
        // when neither is drawn.
        EXPECT_NE(outDrawn, inDrawn) << "frame " << i << ": exactly one scene shows";
        if (outDrawn) {
            EXPECT_LE(t, 0.5 + tol) << "outgoing drawn at frame " << i;
        }
        if (inDrawn) {
            EXPECT_GE(t, 0.5 - tol) << "incoming drawn at frame " << i;
        }
    }
    // Entry i lies i frames after the entering one, so 61 entries would put the hand-over 60
    // frames after the start.
    const double end = static_cast<double>(frames.size() - 1) * kFrame;
    EXPECT_NEAR(end, 1.0, 3 * kFrame) << "hand-over about the duration after the start";
    EXPECT_EQ(frames.back(), (Journal{"B"}));
}

TEST_F(TransitionTest, TheFadeIsABlackLayerGoingUpThenDown) {
    auto* fade = eng::TransitionFade::create(1.0f, b);
    director()->replaceScene(fade);
    // The black layer is looked up after this step because the fade has to enter first. The
    // pointer taken below is borrowed from the fade, so the sampling must end before the hand-over
    // destroys it.
    step();
    ASSERT_EQ(fade->getChildrenCount(), 1u);
    auto* black = dynamic_cast<eng::LayerColor*>(fade->getChildren().front());
    ASSERT_NE(black, nullptr);
    EXPECT_EQ(black->getColor(), eng::Color3B::black());
    std::vector<int> opacity;
    for (int i = 0; i < 60; ++i) {
        step();
        opacity.push_back(black->getOpacity());
    }
    // opacity[i] is the value i + 1 steps after entering, so index 14 is step 15 of 60. The rise
    // takes 30 steps, giving 255 * 15 / 30 = 127.5. One step changes it by 8.5, so a tolerance of
    // 12 allows a shift of about one frame.
    EXPECT_NEAR(opacity[14], 128, 12) << "half-way up at t/4";
    EXPECT_GE(opacity[29], 245) << "opaque at t/2";
    EXPECT_NEAR(opacity[44], 128, 12) << "half-way down at 3t/4";
    // max_element returns the first of equal maxima, so a peak held for several frames counts from
    // its start.
    const auto peak = std::max_element(opacity.begin(), opacity.end()) - opacity.begin();
    EXPECT_NEAR(static_cast<double>(peak), 29, 2) << "darkest at the swap";
    EXPECT_GE(opacity[static_cast<std::size_t>(peak)], 245);
    EXPECT_TRUE(std::is_sorted(opacity.begin(), opacity.begin() + peak)) << "only up before the swap";
    // Read backwards, a falling curve is ascending. The reversed range runs from the last sample
    // back to the peak and includes it, since rend() - peak stops just before index peak.
    EXPECT_TRUE(std::is_sorted(opacity.rbegin(), opacity.rend() - peak)) << "only down after it";
}

TEST_F(TransitionTest, HandOverEndsTheOutgoingSceneAndReleasesItWithTheTransition) {
    bool fadeGone = false;
    auto* fade = new WatchedFade();
    fade->gone = &fadeGone;
    ASSERT_TRUE(fade->initWithDuration(0.5f, b));
    fade->autorelease();
    fade->setName("T");
    b->setPosition(30, 30);
    director()->replaceScene(fade);
    runToEnd();
    step();
    EXPECT_EQ(hooks, (std::vector<std::string>{"A->T", "T->B"}));
    EXPECT_TRUE(contains(journal, "A:exit") || aGone);
    EXPECT_TRUE(aGone);
    EXPECT_TRUE(fadeGone);
    EXPECT_FALSE(bGone);
    EXPECT_TRUE(b->isRunning());
    EXPECT_TRUE(b->isVisible());
    EXPECT_EQ(b->getPosition(), eng::Vec2(0, 0)) << "finish resets the incoming scene's placement";
    // Without a parent, B's world placement no longer passes through the transition.
    EXPECT_EQ(b->getParent(), nullptr);
}

TEST_F(TransitionTest, TheIncomingScenesTimersStartWhenTheTransitionStarts) {
    Probe* layer = Probe::make("layer");
    b->addChild(layer);
    int firedAt = -1;
    int frame = 0;
    // The 1.5 s delay outlasts the 1 s fade on purpose: counted from the start it fires near 1.5
    // s, while a timer held back until the hand-over would fire near 2.5 s. If it never fires,
    // firedAt stays -1 and the check fails.
    layer->scheduleOnce([&](float) { firedAt = frame; }, 1.5f, "story");
    director()->replaceScene(eng::TransitionFade::create(1.0f, b));
    for (frame = 0; frame < 200 && firedAt < 0; ++frame) step();
    EXPECT_NEAR(firedAt * kFrame, 1.5, 2.5 * kFrame) << "1.5 s after the transition began, not after it ended";
}

TEST_F(TransitionTest, DispatchIsOffForTheWholeTransitionAndOnAfter) {
    int keys = 0;
    auto* listener = eng::EventListenerKeyboard::create();
    listener->onKeyReleased = [&](eng::KeyCode, eng::Event*) { ++keys; };
    events()->addEventListenerWithSceneGraphPriority(listener, b);
    events()->setEnabled(false);  // the outgoing screen switched input off
    director()->replaceScene(eng::TransitionFade::create(0.5f, b));
    bool everEffective = false;
    // A key release is queued before every step, including the one that performs the hand-over, so
    // a count of zero covers that frame too.
    for (int i = 0; i < 60 && director()->getRunningScene() != b; ++i) {
        if (i == 10) events()->setEnabled(true);  // a pending switch-on of the old screen
        events()->queueKey(eng::KeyCode::KEY_BACK, false);
        step();
        // Sampled only while the transition is still running, because the step that brings B in
        // also turns dispatch back on.
        if (director()->getRunningScene() != b) everEffective |= events()->isDispatchEffective();
    }
    ASSERT_EQ(director()->getRunningScene(), b);
    EXPECT_FALSE(everEffective);
    EXPECT_EQ(keys, 0) << "input during the transition is lost";
    EXPECT_TRUE(events()->isEnabled()) << "the transition's end switches dispatch on";
    EXPECT_FALSE(events()->isTransitionLocked());
    events()->queueKey(eng::KeyCode::KEY_BACK, false);
    step();
    EXPECT_EQ(keys, 1) << "works from the first frame after the transition left";
}

TEST_F(TransitionTest, PublicRequestsDuringATransitionAreRefusedWithOneLine) {
    director()->replaceScene(eng::TransitionFade::create(0.5f, b));
    step(5);
    bool cGone = false;
    ProbeScene* c = ProbeScene::make("C", &journal, &cGone);
    // The difference in log size is compared, as earlier steps may have logged lines of their own.
    const std::size_t before = logs.lines.size();
    director()->replaceScene(c);
    EXPECT_EQ(logs.lines.size(), before + 1);
    runToEnd();
    // Extra frames give a request that was postponed rather than refused the chance to show
    // itself.
    step(3);
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_FALSE(contains(journal, "C:enter"));
    EXPECT_TRUE(cGone);
    // Once the transition has left, requests work again.
    director()->replaceScene(ProbeScene::make("D"));
    step();
    EXPECT_EQ(nameOf(director()->getRunningScene()), "D");
}

TEST_F(TransitionTest, ATransitionDroppedAsPendingNeverEntersNorLocks) {
    bool fadeGone = false;
    auto* fade = new WatchedFade();
    fade->gone = &fadeGone;
    ASSERT_TRUE(fade->initWithDuration(1.0f, b));
    fade->autorelease();
    director()->replaceScene(fade);
    ProbeScene* c = ProbeScene::make("C", &journal);
    // The second request arrives before any step, so it replaces the fade while that is still
    // pending. The lock is tied to entering, which never happens here.
    director()->replaceScene(c);
    step();
    EXPECT_EQ(director()->getRunningScene(), c);
    EXPECT_FALSE(contains(journal, "B:enter"));
    EXPECT_FALSE(events()->isTransitionLocked());
    EXPECT_TRUE(events()->isDispatchEffective());
    EXPECT_TRUE(fadeGone);
    // The dropped fade held the last reference to B, so B goes with it and the fixture's b must
    // not be used from here on.
    EXPECT_TRUE(bGone);
}

TEST_F(TransitionTest, ASubclassDrawsItsChildrenOverBothScenesAndHandsOver) {
    Iris* iris = Iris::make(1.0f, b, {0, 0, 0}, &journal);
    ASSERT_NE(iris, nullptr);
    director()->replaceScene(iris);
    const std::vector<Journal> frames = runToEnd();
    ASSERT_EQ(director()->getRunningScene(), b);
    // Exact comparison also fixes the order: the scene is drawn first and the mask after it, on
    // top. B is missing because onEnter hid it.
    EXPECT_EQ(frames.front(), (Journal{"A", "mask"}));
    // The second-to-last entry is the final frame in which the iris still runs.
    EXPECT_EQ(frames[frames.size() - 2], (Journal{"B", "mask"}));
    EXPECT_EQ(frames.back(), (Journal{"B"}));
    for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
        const double t = static_cast<double>(i) * kFrame;
        if (contains(frames[i], "B")) {
            EXPECT_GE(t, 0.5 - 1.5 * kFrame) << i;
        }
        if (contains(frames[i], "A")) {
            EXPECT_LE(t, 0.5 + 1.5 * kFrame) << i;
        }
    }
}

TEST_F(TransitionTest, ScenesInsideATransitionConvertThroughItsScale) {
    // The game's rule: the scene coming in carries the factor, the one leaving goes back to 1.
    director()->setSceneChangeHook([](eng::Scene* running, eng::Scene* incoming) {
        if (running) running->setScaleY(1.0f);
        incoming->setScaleY(0.5f);
    });
    Probe* dot = Probe::make("dot");
    dot->setPosition(100, 0);
    b->addChild(dot);
    auto* fade = eng::TransitionFade::create(1.0f, b);
    director()->replaceScene(fade);
    step();
    EXPECT_FLOAT_EQ(fade->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(a->getScaleY(), 1.0f);
    // The same 384 is expected during and after the transition, so the factor must apply exactly
    // once. If B carried its 0.5 while still under the fade's 0.5, the point would land elsewhere.
    EXPECT_NEAR(dot->convertToWorldSpace({0, 0}).y, 384, 1e-3) << "through the transition's scale";
    runToEnd();
    EXPECT_FLOAT_EQ(b->getScaleY(), 0.5f);
    EXPECT_NEAR(dot->convertToWorldSpace({0, 0}).y, 384, 1e-3) << "now through the scene's own";
}

TEST_F(TransitionTest, AFirstSceneTransitionWorksWithoutAnOutgoingScene) {
    // Discards the director on which SetUp started A, so that no scene is running when the fade is
    // created.
    eng::Director::resetInstance();
    ProbeScene* first = ProbeScene::make("first", &journal);
    auto* fade = eng::TransitionFade::create(0.2f, first);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getOutScene(), nullptr);
    director()->runWithScene(fade);
    for (int i = 0; i < 40 && director()->getRunningScene() != first; ++i) step();
    EXPECT_EQ(director()->getRunningScene(), first);
}

}  // namespace

namespace {

using namespace coretest;

class TransitionResetTest : public EngineTest {};

TEST_F(TransitionResetTest, ResetDuringATransitionEndsBothScenes) {
    Journal journal;
    bool aGone = false, bGone = false;
    director()->runWithScene(ProbeScene::make("A", &journal, &aGone));
    step();
    director()->replaceScene(eng::TransitionFade::create(1.0f, ProbeScene::make("B", &journal, &bGone)));
    step(10);
    // Drops the events of the first frames, so the exits and cleanups found below must come from
    // the reset itself.
    journal.clear();
    // Reset inside the test body, because the scenes write to the local journal and flags while
    // they are torn down.
    eng::Director::resetInstance();
    for (const char* e : {"A:exit", "A:cleanup", "B:exit", "B:cleanup"}) EXPECT_TRUE(contains(journal, e)) << e;
    EXPECT_TRUE(aGone);
    EXPECT_TRUE(bGone);
}

}  // namespace

namespace {

using namespace coretest;

// Runs the plain base transition, which the tests drive by hand through hideOutShowIn and finish.
// The fatal check in SetUp keeps a test body from running if the transition did not become the
// running scene.
class TransitionBaseTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        a = ProbeScene::make("A", &journal);
        director()->runWithScene(a);
        step();
        b = ProbeScene::make("B", &journal);
        transition = eng::TransitionScene::create(1.0f, b);
        director()->replaceScene(transition);
        step();
        ASSERT_EQ(director()->getRunningScene(), transition);
    }
    ProbeScene* a = nullptr;
    ProbeScene* b = nullptr;
    eng::TransitionScene* transition = nullptr;
    Journal journal;
};

TEST_F(TransitionBaseTest, DrawsTheOutgoingThenTheIncomingThenSwapsThem) {
    journal.clear();
    step();
    EXPECT_EQ(entries(journal, "draw"), (std::vector<std::string>{"A", "B"}));
    transition->hideOutShowIn();
    journal.clear();
    step();
    EXPECT_EQ(entries(journal, "draw"), (std::vector<std::string>{"B"}));
}

TEST_F(TransitionBaseTest, FinishHandsOverAtTheNextFrame) {
    int frameOfFinish = -1;
    // The queued function runs inside the next step, so finish is called in the middle of a frame.
    // The equal frame numbers below prove that it ran in that very step.
    director()->performOnMainThread([&] {
        frameOfFinish = static_cast<int>(director()->getTotalFrames());
        transition->finish();
    });
    step();
    EXPECT_EQ(frameOfFinish, static_cast<int>(director()->getTotalFrames()));
    EXPECT_EQ(director()->getRunningScene(), transition) << "not in the frame that asked";
    journal.clear();
    step();
    EXPECT_EQ(director()->getRunningScene(), b);
    // The exact list fixes the order within one frame: A exits before B is told that its entering
    // is done, then A is cleaned up, and B is drawn alone in that same frame.
    EXPECT_EQ(journal, (Journal{"A:exit", "B:enterDone", "A:cleanup", "B:draw"}));
}

TEST_F(TransitionBaseTest, TheHandOverIsNotRefusedButOtherRequestsAre) {
    ProbeScene* c = ProbeScene::make("C", &journal);
    transition->finish();
    // Requested after finish, so C must neither be accepted nor displace the hand-over that is
    // already waiting.
    director()->replaceScene(c);  // refused: the transition still runs
    step();
    EXPECT_EQ(director()->getRunningScene(), b);
    EXPECT_FALSE(contains(journal, "C:enter"));
}

}  // namespace

namespace {

using namespace coretest;

// A subclass that, like a hand-written game transition, ignores a failed base set-up.
class Careless : public eng::TransitionScene {
public:
    bool initWithDuration(float t, eng::Scene* scene) override {
        TransitionScene::initWithDuration(t, scene);
        return true;
    }
};

class BrokenTransitionTest : public EngineTest {};

TEST_F(BrokenTransitionTest, ATransitionWithoutAnIncomingSceneIsIgnored) {
    ProbeScene* a = ProbeScene::make("A");
    director()->runWithScene(a);
    step();
    auto* careless = eng::create<Careless>();
    ASSERT_TRUE(careless->initWithDuration(1.0f, a));  // a is running: the base refuses it
    EXPECT_EQ(careless->getInScene(), nullptr);
    const std::size_t before = logs.lines.size();
    director()->replaceScene(careless);
    EXPECT_GT(logs.lines.size(), before);
    step(3);
    EXPECT_EQ(director()->getRunningScene(), a);
    // The ignored transition never entered, so it must not leave input locked.
    EXPECT_TRUE(director()->getEventDispatcher()->isDispatchEffective());
}

// --- The transition's finish ----------------------------------------------------------------

struct PlacementCase {
    const char* label;
    std::function<void(eng::Scene*)> disturb;
};

class FinishRuleTest : public EngineTest {};

TEST_F(FinishRuleTest, FinishShowsTheIncomingSceneAndResetsBothScenesPlacement) {
    const std::vector<PlacementCase> cases = {
        {"moved", [](eng::Scene* s) { s->setPosition(30, -12); }},
        {"scaled", [](eng::Scene* s) { s->setScale(0.5f); }},
        {"squeezed", [](eng::Scene* s) { s->setScale(1.0f, 0.85f); }},
        {"turned", [](eng::Scene* s) { s->setRotation(45); }},
        {"all at once",
         [](eng::Scene* s) {
             s->setPosition(3, 4);
             s->setScale(2, 0.5f);
             s->setRotation(-90);
         }},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets a fresh director, so nothing is carried over from the case before.
        eng::Director::resetInstance();
        ProbeScene* a = ProbeScene::make("A");
        director()->runWithScene(a);
        step();
        ProbeScene* b = ProbeScene::make("B");
        eng::TransitionScene* transition = eng::TransitionScene::create(1.0f, b);
        director()->replaceScene(transition);
        step();
        c.disturb(a);
        c.disturb(b);
        b->setVisible(false);
        transition->finish();
        // Checked before the next step for two reasons: finish must reset the placement at once,
        // not at the hand-over, and A may be released once the hand-over has happened.
        for (eng::Scene* s : {static_cast<eng::Scene*>(a), static_cast<eng::Scene*>(b)}) {
            EXPECT_EQ(s->getPosition(), eng::Vec2(0, 0)) << s->getName();
            EXPECT_EQ(s->getScaleX(), 1.0f) << s->getName();
            EXPECT_EQ(s->getScaleY(), 1.0f) << s->getName();
            EXPECT_EQ(s->getRotation(), 0.0f) << s->getName();
        }
        EXPECT_TRUE(b->isVisible());
        step();
        EXPECT_EQ(director()->getRunningScene(), b);
        eng::Director::resetInstance();
    }
}

}  // namespace
