// The director: first scene, deferred replacement (later wins, dropped scenes never enter),
// frame order, pause and resume, the main-thread queue, the GL view.
#include <functional>
#include <map>
#include <thread>

#include "CoreTestSupport.h"
#include "eng/Actions.h"
#include "eng/EventDispatcher.h"
#include "eng/EventKeyboard.h"
#include "eng/EventListenerKeyboard.h"
#include "eng/EventListenerTouch.h"
#include "eng/GLView.h"
#include "eng/Touch.h"

namespace {

using namespace coretest;
using eng::Vec2;

std::string nameOf(const eng::Node* n) { return n ? n->getName() : "null"; }

class DirectorTest : public EngineTest {
protected:
    void installHook() {
        // The lambda holds a pointer to the fixture, so the director must not keep it beyond the
        // test; the reset in TearDown comes before the members go.
        director()->setSceneChangeHook([this](eng::Scene* running, eng::Scene* incoming) {
            hooks.push_back(nameOf(running) + "->" + nameOf(incoming));
        });
    }
    // The step carries out the swap, so on return the scene is running and the journal already
    // holds its enter, enterDone and draw. Tests that compare the whole journal clear it first.
    ProbeScene* startWith(const std::string& name) {
        ProbeScene* s = ProbeScene::make(name, &journal);
        director()->runWithScene(s);
        step();
        return s;
    }
    // Runs `fn` when a key is released, which is what queueKey with false delivers. The listener
    // keeps its own copy of `fn`, but whatever `fn` captures by reference must live until the key
    // is dispatched.
    void onKey(eng::Node* node, std::function<void()> fn) {
        auto* listener = eng::EventListenerKeyboard::create();
        listener->onKeyReleased = [fn](eng::KeyCode, eng::Event*) { fn(); };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    }

    Journal journal;
    std::vector<std::string> hooks;
};

TEST_F(DirectorTest, TheFirstSceneStartsAtTheFirstSwapWithTheHook) {
    installHook();
    ProbeScene* a = ProbeScene::make("A", &journal);
    director()->runWithScene(a);
    // runWithScene only records the request; the scene becomes the running one in the next frame's
    // swap.
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    step();
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(hooks, (std::vector<std::string>{"null->A"}));
    EXPECT_EQ(journal, (Journal{"A:enter", "A:enterDone", "A:draw"}));
}

// A name that occurs twice in `requests` stands for the same scene object asked for twice, not for
// two scenes of one name.
struct LaterWinsCase {
    const char* label;
    std::vector<std::string> requests;
    std::string winner;
};

TEST_F(DirectorTest, OfSeveralRequestsInAFrameTheLaterWinsAndTheDroppedNeverEnter) {
    const std::vector<LaterWinsCase> cases = {
        {"two requests", {"B", "C"}, "C"},
        {"three requests", {"B", "C", "D"}, "D"},
        {"back to an earlier one", {"B", "C", "B"}, "B"},
        {"the same one twice", {"B", "B"}, "B"},
    };
    for (const LaterWinsCase& c : cases) {
        // Each case needs a director without the previous case's scene, listener and hook.
        eng::Director::resetInstance();
        journal.clear();
        hooks.clear();
        bool aGone = false;
        ProbeScene* a = ProbeScene::make("A", &journal, &aGone);
        director()->runWithScene(a);
        step();
        // Installed after A has started, so "null->A" is not recorded and the one expected entry
        // is the swap under test.
        installHook();
        std::map<std::string, ProbeScene*> made;
        // The probes keep pointers to these flags. A std::map leaves its elements in place when
        // more names are added, so &gone["B"] stays good after "C" goes in.
        std::map<std::string, bool> gone;
        for (const std::string& name : c.requests)
            if (!made.count(name)) made[name] = ProbeScene::make(name, &journal, &gone[name]);
        // All in one key dispatch, as two back-key listeners would.
        onKey(a, [&] {
            // In the case B, C, B the second request for B comes after C has displaced it, so
            // being displaced must not destroy a scene before the frame is over.
            for (const std::string& name : c.requests) director()->replaceScene(made[name]);
            EXPECT_EQ(director()->getRunningScene(), a) << c.label << ": nothing changes inside the callback";
        });
        director()->getEventDispatcher()->queueKey(eng::KeyCode::KEY_BACK, false);
        journal.clear();
        step();
        EXPECT_EQ(nameOf(director()->getRunningScene()), c.winner) << c.label;
        // One entry only: the hook hears of the swap that happens, not of each request. For B, C,
        // D it is "A->D".
        EXPECT_EQ(hooks, (std::vector<std::string>{"A->" + c.winner})) << c.label;
        for (const auto& [name, scene] : made) {
            const bool entered = contains(journal, name + ":enter");
            EXPECT_EQ(entered, name == c.winner) << c.label << ": " << name;
            // A dropped scene has to be destroyed by the end of this step as well as never
            // entered; otherwise each overruled request would leave a scene behind.
            if (name != c.winner) {
                EXPECT_TRUE(gone[name]) << c.label << ": dropped " << name << " is released";
            }
        }
        EXPECT_TRUE(contains(journal, "A:exit")) << c.label;
        EXPECT_TRUE(contains(journal, "A:cleanup")) << c.label;
        EXPECT_TRUE(aGone) << c.label << ": the old scene is released";
        eng::Director::resetInstance();  // the winner goes while its flag still exists
    }
}

TEST_F(DirectorTest, EveryListenerOfTheEventHearsItAndTheLaterRequestWins) {
    // Two back-key listeners, the child's first; each asks for its own scene.
    ProbeScene* a = startWith("A");
    Probe* closeUp = Probe::make("closeUp");
    a->addChild(closeUp, 1000);
    std::vector<std::string> heard;
    ProbeScene* map = ProbeScene::make("map", &journal);
    ProbeScene* room = ProbeScene::make("room", &journal);
    // The child's listener is called first and asks for `map`. The event still reaches the scene's
    // listener, whose request for `room` replaces the first.
    onKey(closeUp, [&] {
        heard.push_back("closeUp");
        director()->replaceScene(map);
    });
    onKey(a, [&] {
        heard.push_back("scene");
        EXPECT_EQ(director()->getRunningScene(), a);
        director()->replaceScene(room);
    });
    director()->getEventDispatcher()->queueKey(eng::KeyCode::KEY_BACK, false);
    journal.clear();
    step();
    EXPECT_EQ(heard, (std::vector<std::string>{"closeUp", "scene"}));
    EXPECT_EQ(director()->getRunningScene(), room);
    EXPECT_FALSE(contains(journal, "map:enter"));
}

TEST_F(DirectorTest, AReplacedSceneExitsBeforeTheNewOneEntersAndIsDrawnAtOnce) {
    startWith("A");
    director()->replaceScene(ProbeScene::make("B", &journal));
    journal.clear();
    step();
    // The old scene is finished completely, cleanup included, before the new one enters. B is
    // drawn in the same frame, so no frame goes by without a scene.
    EXPECT_EQ(journal, (Journal{"A:exitStart", "A:exit", "A:cleanup", "B:enter", "B:enterDone", "B:draw"}));
}

TEST_F(DirectorTest, ASwapWithoutTransitionSwitchesDispatchOn) {
    startWith("A");
    // Switched off by hand first, so that the true read after the step can only come from the
    // swap.
    director()->getEventDispatcher()->setEnabled(false);
    director()->replaceScene(ProbeScene::make("B"));
    step();
    EXPECT_TRUE(director()->getEventDispatcher()->isEnabled());
    EXPECT_TRUE(director()->getEventDispatcher()->isDispatchEffective());
}

TEST_F(DirectorTest, ReplacingWithNothingOrTheRunningSceneIsALoggedNoOp) {
    ProbeScene* a = startWith("A");
    // Compared as a difference, since starting A may have logged lines of its own. Each of the two
    // refused requests adds exactly one.
    const std::size_t before = logs.lines.size();
    director()->replaceScene(nullptr);
    director()->replaceScene(a);
    EXPECT_EQ(logs.lines.size(), before + 2);
    journal.clear();
    step();
    EXPECT_EQ(director()->getRunningScene(), a);
    // Neither exit nor enter shows up: asking for the running scene does not restart it.
    EXPECT_EQ(journal, (Journal{"A:draw"}));
}

TEST_F(DirectorTest, TheFrameRunsInItsFixedOrder) {
    ProbeScene* a = startWith("A");
    Journal order;
    struct Updater : eng::Node {
        Journal* order = nullptr;
        void update(float) override { order->push_back("update"); }
    };
    auto* updater = eng::create<Updater>();
    updater->order = &order;
    a->addChild(updater);
    step();  // the update and timers arm in a frame of their own
    updater->scheduleUpdate();
    updater->schedule([&](float) { order.push_back("timer"); }, 0, "timer");
    // The pause of 0.001 s is far shorter than a frame of about 0.0167 s, so the callback falls
    // due again in the frame that is measured.
    updater->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::CallFunc::create([&] { order.push_back("action"); }), eng::DelayTime::create(0.001))));
    onKey(a, [&] { order.push_back("input"); });
    // These frames get the update, the timer and the action going; their entries are then thrown
    // away so that `order` holds one frame alone.
    step(2);
    order.clear();

    ProbeScene* b = ProbeScene::make("B", &order);
    // Marks the moment the autorelease pool lets go of it: the destructor writes the entry.
    struct Loose : eng::Ref {
        Journal* order;
        explicit Loose(Journal* o) : order(o) {}
        ~Loose() override { order->push_back("drain"); }
    };
    // Both the request and the autorelease happen in the first stage of the frame. Their effects
    // still appear late, B's entry after the timers and "drain" at the very end, which shows that
    // the swap and the pool have places of their own.
    director()->performOnMainThread([&] {
        order.push_back("queue");
        director()->replaceScene(b);
        (new Loose(&order))->autorelease();
    });
    director()->getEventDispatcher()->queueKey(eng::KeyCode::KEY_BACK, false);
    step();
    // A writes to the fixture's journal and not to `order`, so the scene entries here are B's
    // alone.
    EXPECT_EQ(order, (Journal{"queue", "input", "action", "update", "timer", "B:enter", "B:enterDone", "B:draw",
                              "drain"}));
    eng::Director::resetInstance();  // B writes into this test's journal as it ends
}

TEST_F(DirectorTest, PauseStopsActionsUpdatesAndTimersAndTheFirstStepAfterResumeIsZero) {
    ProbeScene* a = startWith("A");
    std::vector<float> dts;
    struct Updater : eng::Node {
        std::vector<float>* dts = nullptr;
        void update(float dt) override { dts->push_back(dt); }
    };
    auto* updater = eng::create<Updater>();
    updater->dts = &dts;
    a->addChild(updater);
    updater->scheduleUpdate();
    int timerCalls = 0;
    updater->schedule([&](float) { ++timerCalls; }, 0, "t");
    // 600 units in 10 seconds is 60 a second, or one unit for each frame of 1/60 s.
    updater->runAction(eng::MoveBy::create(10.0, {600, 0}));
    step(3);
    ASSERT_FALSE(dts.empty());

    director()->pause();
    EXPECT_TRUE(director()->isPaused());
    // The counts are kept as they stand at the pause, so the checks do not depend on how many of
    // the first three frames reached the update or the timer.
    const std::size_t updatesBefore = dts.size();
    const int timersBefore = timerCalls;
    const float xBefore = updater->getPositionX();
    step(30);
    EXPECT_EQ(dts.size(), updatesBefore);
    EXPECT_EQ(timerCalls, timersBefore);
    EXPECT_EQ(updater->getPositionX(), xBefore);

    director()->resume();
    step(2);
    ASSERT_EQ(dts.size(), updatesBefore + 2);
    // The first update after resume is called with a step of 0 and the second with a full 1/60.
    // Two frames therefore move the node by one unit, 60 * 1/60, and not by two.
    EXPECT_EQ(dts[updatesBefore], 0.0f) << "no time jump after resume";
    EXPECT_FLOAT_EQ(dts[updatesBefore + 1], static_cast<float>(kFrame));
    EXPECT_NEAR(updater->getPositionX(), xBefore + 60 * kFrame, 1e-3) << "the action resumes without a jump";
}

TEST_F(DirectorTest, InputTheSwapDrawingAndTheQueueGoOnWhilePaused) {
    ProbeScene* a = startWith("A");
    int keys = 0, tasks = 0;
    onKey(a, [&] { ++keys; });
    director()->pause();
    director()->getEventDispatcher()->queueKey(eng::KeyCode::KEY_BACK, false);
    director()->performOnMainThread([&] { ++tasks; });
    journal.clear();
    step();
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(tasks, 1);
    // Only the draw is noted: a pause is not an exit, and the scene on screen is still drawn in
    // each frame.
    EXPECT_EQ(journal, (Journal{"A:draw"}));
    // The swap works during the pause too; director()->resume() is never called in this test.
    director()->replaceScene(ProbeScene::make("B", &journal));
    step();
    EXPECT_EQ(nameOf(director()->getRunningScene()), "B");
}

TEST_F(DirectorTest, TheMainThreadQueueTakesWorkFromAnyThreadAndRunsItInOrder) {
    startWith("A");
    std::vector<int> ran;
    std::thread worker([&] {
        // `i` is copied because the task runs long after the loop has moved on, while `ran` is
        // shared by reference.
        for (int i = 0; i < 100; ++i) director()->performOnMainThread([&ran, i] { ran.push_back(i); });
    });
    // Joined before `ran` is read or a frame is stepped, so the vector is touched by the main
    // thread alone and needs no lock.
    worker.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs before the next frame";
    director()->performOnMainThread([&] {
        director()->performOnMainThread([&] { ran.push_back(-1); });  // posted from a task: next frame
    });
    step();
    // Exactly 100: the inner task, posted while the queue was being worked through, has not run
    // yet. Were it run at once, a task that posts itself again could keep the frame from ending.
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
    step();
    EXPECT_EQ(ran.back(), -1);
}

TEST_F(DirectorTest, FramesAndTimeAreCounted) {
    step(3);
    director()->stepFrame(0.5);
    EXPECT_EQ(director()->getTotalFrames(), 4u);
    // Three steps of 1/60 make 0.05, plus 0.5 gives 0.55. Frames and time count even though no
    // scene was ever started.
    EXPECT_NEAR(director()->getTotalTime(), 0.55, 1e-12);
}

TEST_F(DirectorTest, ResetEndsTheRunningSceneAndStartsAfresh) {
    bool gone = false;
    ProbeScene* a = ProbeScene::make("A", &journal, &gone);
    director()->runWithScene(a);
    step();
    // Cleared so that the exit and cleanup found below can only come from the reset.
    journal.clear();
    eng::Director::resetInstance();
    EXPECT_TRUE(contains(journal, "A:exit"));
    EXPECT_TRUE(contains(journal, "A:cleanup"));
    EXPECT_TRUE(gone);
    // director() makes a new instance here, so the running scene and the frame count are those of
    // a director that has done nothing.
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getTotalFrames(), 0u);
}

// `view` is a point in the window, measured from its top left corner; `gl` is the same point in
// the 1024 x 768 design space, measured from the bottom left.
struct ViewCase {
    eng::Size frame;
    Vec2 view;
    Vec2 gl;
};

TEST_F(DirectorTest, ExactFitStretchesTheDesignSpaceOntoTheWindow) {
    const std::vector<ViewCase> cases = {
        {{1024, 768}, {0, 0}, {0, 768}},
        {{1024, 768}, {1024, 768}, {1024, 0}},
        {{2048, 1536}, {1024, 768}, {512, 384}},
        {{1280, 720}, {640, 0}, {512, 768}},
        {{1280, 720}, {320, 540}, {256, 192}},
        {{800, 1280}, {400, 320}, {512, 576}},
    };
    for (const ViewCase& c : cases) {
        eng::GLView* view = eng::GLView::createWithFrameSize("AndroidSampleProject", c.frame);
        view->setDesignResolutionSize(1024, 768, eng::ResolutionPolicy::ExactFit);
        director()->setOpenGLView(view);
        EXPECT_EQ(director()->getWinSize(), eng::Size(1024, 768));
        EXPECT_EQ(director()->getVisibleSize(), eng::Size(1024, 768));
        EXPECT_EQ(director()->getVisibleOrigin(), Vec2(0, 0));
        // Each axis is scaled separately and y is then turned over. In a 1280 x 720 window (320,
        // 540) becomes x = 320 * 1024 / 1280 = 256 and y = 768 - 540 * 768 / 720 = 192.
        const Vec2 gl = director()->convertToGL(c.view);
        EXPECT_NEAR(gl.x, c.gl.x, 1e-3) << c.frame.width << "x" << c.frame.height;
        EXPECT_NEAR(gl.y, c.gl.y, 1e-3) << c.frame.width << "x" << c.frame.height;
    }
    EXPECT_EQ(director()->getOpenGLView()->getViewName(), "AndroidSampleProject");
}

TEST_F(DirectorTest, PlatformTouchesArriveConvertedToGL) {
    ProbeScene* a = startWith("A");
    eng::GLView* view = eng::GLView::createWithFrameSize("view", {2048, 1536});
    view->setDesignResolutionSize(1024, 768, eng::ResolutionPolicy::ExactFit);
    director()->setOpenGLView(view);
    std::vector<Vec2> began;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](eng::Touch* t, eng::Event*) {
        began.push_back(t->getLocation());
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, a);
    // Window pixels: the window is twice the design size, so (200, 1536) halves to (100, 768), and
    // turning y over gives (100, 0), the bottom edge. The listener hears of it in the step below.
    view->handleTouch(eng::TouchPhase::Began, 1, 200, 1536);
    int keys = 0;
    onKey(a, [&] { ++keys; });
    view->handleKey(eng::KeyCode::KEY_BACK, false);
    step();
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0], Vec2(100, 0));
    EXPECT_EQ(keys, 1);
}

// --- Requests from every kind of callback take effect at that frame's swap ------------------

struct RequestCase {
    // `arm` passes the request on by value, since the callback it sets up runs after `arm` has
    // returned.
    const char* label;
    // Arranges for `request` to run inside the given kind of callback during the next frame.
    std::function<void(eng::Node* layer, std::function<void()> request)> arm;
};

// Does nothing in a frame while onUpdate is empty, so it can be scheduled before or after the
// callback is set.
class Updating : public eng::Node {
public:
    std::function<void()> onUpdate;
    void update(float) override {
        if (onUpdate) onUpdate();
    }
};

// Unlike DirectorTest it has no journal member. Tests that give a local journal to a probe must
// reset the director before that journal goes out of scope, because the scenes write to it as they
// end.
class RequestRuleTest : public EngineTest {};

TEST_F(RequestRuleTest, ARequestTakesEffectAtTheSwapOfTheFrameThatMadeIt) {
    const std::vector<RequestCase> cases = {
        {"main-thread task", [](eng::Node*, std::function<void()> r) { director()->performOnMainThread(r); }},
        {"key listener",
         [](eng::Node* layer, std::function<void()> r) {
             auto* l = eng::EventListenerKeyboard::create();
             l->onKeyReleased = [r](eng::KeyCode, eng::Event*) { r(); };
             director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
             director()->getEventDispatcher()->queueKey(eng::KeyCode::KEY_BACK, false);
         }},
        {"touch listener",
         [](eng::Node* layer, std::function<void()> r) {
             auto* l = eng::EventListenerTouchOneByOne::create();
             l->onTouchBegan = [r](eng::Touch*, eng::Event*) {
                 r();
                 return true;
             };
             director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, layer);
             director()->getEventDispatcher()->queueTouch(eng::TouchPhase::Began, 1, {5, 5});
         }},
        {"action", [](eng::Node* layer, std::function<void()> r) { layer->runAction(eng::CallFunc::create(r)); }},
        {"per-frame update",
         [](eng::Node* layer, std::function<void()> r) {
             auto* u = eng::create<Updating>();
             layer->addChild(u);
             // The callback is stored in `u` itself, so the plain pointer cannot outlive the node.
             // Unscheduling comes first to keep the request to a single one.
             u->onUpdate = [u, r] {
                 u->unscheduleUpdate();
                 r();
             };
             u->scheduleUpdate();
         }},
        {"timer", [](eng::Node* layer, std::function<void()> r) { layer->scheduleOnce([r](float) { r(); }, 0, "go"); }},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.label);
        eng::Director::resetInstance();
        Journal journal;
        ProbeScene* a = ProbeScene::make("A", &journal);
        director()->runWithScene(a);
        Probe* layer = Probe::make("layer");
        a->addChild(layer);
        step();
        // The timer's request comes a frame later than the others, after the pool has been drained
        // once; without this reference B could be gone by then.
        eng::RefPtr<ProbeScene> b(ProbeScene::make("B", &journal));  // kept until it is asked for
        int requests = 0;
        std::string seenInside;
        c.arm(layer, [&] {
            ++requests;
            director()->replaceScene(b.get());
            seenInside = nameOf(director()->getRunningScene());
        });
        // The request comes in the first frame for everything but a timer, whose arming
        // frame does not count.
        std::uint64_t requestFrame = 0;
        // Steps until the request has been made, three frames at most, so a callback that never
        // fires ends the loop. Clearing the journal each time leaves just the entries of the frame
        // that made the request.
        for (int i = 0; i < 3 && requests == 0; ++i) {
            journal.clear();
            step();
            requestFrame = director()->getTotalFrames();
        }
        // Catches a callback that never ran as well as one that ran twice.
        ASSERT_EQ(requests, 1);
        EXPECT_EQ(seenInside, "A") << "nothing changes inside the callback";
        EXPECT_EQ(director()->getRunningScene(), b.get()) << "swapped in frame " << requestFrame;
        EXPECT_TRUE(contains(journal, "B:draw")) << "and drawn in that same frame";
        EXPECT_FALSE(contains(journal, "A:draw"));
        // Given up before the reset, so that the reset drops the last reference and B ends while
        // this round's journal is still there.
        b.reset();
        eng::Director::resetInstance();
    }
}

TEST_F(RequestRuleTest, ARequestMadeBetweenFramesTakesEffectAtTheNextSwap) {
    Journal journal;
    director()->runWithScene(ProbeScene::make("A", &journal));
    step();
    ProbeScene* b = ProbeScene::make("B", &journal);
    director()->replaceScene(b);
    EXPECT_EQ(nameOf(director()->getRunningScene()), "A");
    journal.clear();
    step();
    EXPECT_EQ(director()->getRunningScene(), b);
    // A is missing from the draws: the swap comes before drawing, so the old scene is not shown
    // once more.
    EXPECT_EQ(entries(journal, "draw"), (std::vector<std::string>{"B"}));
    eng::Director::resetInstance();  // B writes into this test's journal as it ends
}

// A scene that asks for the next one as it enters.
class Chaining : public eng::Scene {
public:
    // A plain pointer that keeps nothing alive: the scene has to exist until this one enters.
    eng::Scene* next = nullptr;
    void onEnter() override {
        // Base first, so that this scene has fully entered by the time it asks to be replaced.
        Scene::onEnter();
        if (next) director()->replaceScene(next);
    }

private:
    static eng::Director* director() { return eng::Director::getInstance(); }
};

TEST_F(RequestRuleTest, AtMostOneSwapAFrame) {
    director()->runWithScene(ProbeScene::make("A"));
    step();
    auto* b = eng::create<Chaining>();
    b->setName("B");
    ProbeScene* c = ProbeScene::make("C");
    // B enters in the first step and asks for C before that frame's pool is drained; from then on
    // the pending request keeps C alive until the second step.
    b->next = c;
    director()->replaceScene(b);
    step();
    // The request is made while the swap is under way. If it were served in the same frame, two
    // scenes that ask for each other could swap without end.
    EXPECT_EQ(nameOf(director()->getRunningScene()), "B") << "B's own request waits for the next frame";
    step();
    EXPECT_EQ(director()->getRunningScene(), c);
}

// --- The director's settings ----------------------------------------------------------------

TEST_F(RequestRuleTest, TheDirectorRunsAt60WithoutTheFrameRateDisplay) {
    EXPECT_FALSE(director()->isDisplayStats());
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    // The checks above read the values of a new director; these calls set the same values again
    // and must leave them as they were.
    director()->setAnimationInterval(1.0 / 60.0);
    director()->setDisplayStats(false);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(director()->isDisplayStats());
}

}  // namespace
