// The dispatcher in the frame loop: the director's running scene, input at step 2, and
// touches cut by scene changes.
#include <gtest/gtest.h>

#include <functional>

#include "EventsFixture.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerKeyboard.h"
#include "eng/EventListenerTouch.h"
#include "eng/Scene.h"
#include "eng/TransitionFade.h"
#include "support/CaseName.h"

namespace eng::test {
namespace {

// Works without EventsFixture because the root here must come from the director's own running
// scene, not from one set for testing.
class InTheFrame : public ::testing::Test {
protected:
    void SetUp() override { Director::resetInstance(); }
    void TearDown() override { Director::resetInstance(); }
};

TEST_F(InTheFrame, QueuedInputReachesTheRunningSceneAtTheNextFrame) {
    Director* director = Director::getInstance();
    EventDispatcher* events = director->getEventDispatcher();
    Scene* scene = Scene::create();
    Node* layer = Node::create();
    scene->addChild(layer);
    std::vector<std::string> calls;
    auto* touches = EventListenerTouchOneByOne::create();
    // The callbacks refer to the local list, so input must not be delivered once the test body has
    // returned.
    touches->onTouchBegan = [&](Touch*, Event*) {
        calls.push_back("began");
        return true;
    };
    touches->onTouchEnded = [&](Touch*, Event*) { calls.push_back("ended"); };
    events->addEventListenerWithSceneGraphPriority(touches, layer);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode code, Event*) { calls.push_back("key " + std::to_string(static_cast<int>(code))); };
    events->addEventListenerWithSceneGraphPriority(keys, scene);

    director->runWithScene(scene);
    // One frame goes by before any input is queued, so that the scene is already running when the
    // touch and the key arrive.
    director->stepFrame(1.0 / 60);
    events->queueTouch(TouchPhase::Began, 1, {10, 10});
    events->queueTouch(TouchPhase::Ended, 1, {10, 10});
    events->queueKey(KeyCode::KEY_BACK, false);
    // Queueing by itself calls nobody; the callbacks wait for the next frame.
    EXPECT_TRUE(calls.empty());
    director->stepFrame(1.0 / 60);
    // Stops the test here on a wrong count, since the lines below index the list. The expected
    // order is the order of queueing, across touches and keys.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "began");
    EXPECT_EQ(calls[1], "ended");
    EXPECT_EQ(calls[2], "key 6");
}

// The orphan has been entered and its listener is registered, yet it belongs to no running scene.
// The dispatcher must therefore start from the director's scene and not from whatever nodes happen
// to be running.
TEST_F(InTheFrame, NoRunningSceneMeansNoListenerIsCalled) {
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    Node* orphan = Node::create();
    orphan->onEnter();
    bool called = false;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode, Event*) { called = true; };
    events->addEventListenerWithSceneGraphPriority(keys, orphan);
    events->queueKey(KeyCode::KEY_BACK, false);
    events->deliverQueuedInput();
    EXPECT_FALSE(called);
    // Balances the onEnter() above, as no scene will do it for this node.
    orphan->onExit();
}

// --- Touches cut by scene changes in the frame loop ------------------------------------------

struct SceneChangeCase {
    const char* label;
    // False replaces the scene directly, true wraps the new one in a fade.
    bool transition;
    bool downDuringTheChange;  // the finger goes down while the change is under way
};

void PrintTo(const SceneChangeCase& c, std::ostream* os) { *os << c.label; }

// Takes the call list from CallLog but not the rest of EventsFixture, because its scenes are run
// and replaced by the director.
class TouchAcrossASceneChange : public ::testing::TestWithParam<SceneChangeCase>, public CallLog {
protected:
    void SetUp() override {
        Director::resetInstance();
        director = Director::getInstance();
        events = director->getEventDispatcher();
    }
    void TearDown() override { Director::resetInstance(); }

    // Each callback records under the scene's name, which tells the old scene's listener from the
    // new one's. No cancelled callback is set, so a cancel sent to the old scene leaves no line
    // and the expectations do not depend on it.
    Scene* sceneWithListener(const std::string& name) {
        Scene* scene = Scene::create();
        Node* layer = Node::create();
        scene->addChild(layer);
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name](Touch*, Event*) {
            calls.push_back(name + " began");
            return true;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { calls.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { calls.push_back(name + " ended"); };
        events->addEventListenerWithSceneGraphPriority(l, layer);
        return scene;
    }
    void step() { director->stepFrame(1.0 / 60); }
    void queue(TouchPhase phase, int id) { events->queueTouch(phase, id, {100, 100}); }

    Director* director = nullptr;
    EventDispatcher* events = nullptr;
};

// The finger goes down on scene a, or during the fade, and keeps moving until b runs. Its later
// moves and its lift must reach neither listener: b's never had the began, and a's was cut off by
// the change.
TEST_P(TouchAcrossASceneChange, NoListenerGetsAMoveOrAnEndWithoutItsBegan) {
    const SceneChangeCase& c = GetParam();
    Scene* a = sceneWithListener("a");
    director->runWithScene(a);
    step();
    // Held here because b is created frames before the director gets it, and its address is
    // compared again after the change.
    RefPtr<Scene> b(sceneWithListener("b"));
    if (!c.downDuringTheChange) {
        queue(TouchPhase::Began, 1);
        step();
        // Also empties the list, so the later check for an empty one covers everything after the
        // began.
        EXPECT_EQ(take(), (Calls{"a began"}));
    }
    director->replaceScene(c.transition ? static_cast<Scene*>(TransitionFade::create(0.2f, b.get())) : b.get());
    step();  // the swap, or the transition's start
    if (c.downDuringTheChange) queue(TouchPhase::Began, 1);
    // A fade of 0.2 seconds takes about 12 steps of 1/60, so 60 leaves ample room, and the limit
    // keeps a change that does not finish from hanging the test. The assertion after the loop
    // tells that case apart.
    for (int i = 0; i < 60 && director->getRunningScene() != b.get(); ++i) {
        queue(TouchPhase::Moved, 1);
        step();
    }
    ASSERT_EQ(director->getRunningScene(), b.get());
    queue(TouchPhase::Moved, 1);
    queue(TouchPhase::Ended, 1);
    step();
    EXPECT_EQ(take(), Calls{}) << "the touch that the change cut reaches nobody";
    // A new id stands for a new finger. It shows that cutting the first touch has not left the
    // dispatcher ignoring input.
    queue(TouchPhase::Began, 2);
    queue(TouchPhase::Ended, 2);
    step();
    EXPECT_EQ(take(), (Calls{"b began", "b ended"})) << "the next touch works";
}

// The flag for a finger going down during the change is paired with the fade, as a direct swap has
// no stretch of frames in between.
INSTANTIATE_TEST_SUITE_P(Cases, TouchAcrossASceneChange,
                         ::testing::Values(SceneChangeCase{"swap without a transition", false, false},
                                           SceneChangeCase{"fade", true, false},
                                           SceneChangeCase{"finger down during the fade", true, true}),
                         [](const auto& info) { return ::test::caseName(info.param.label); });

}  // namespace
}  // namespace eng::test
