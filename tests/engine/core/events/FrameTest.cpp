// The dispatcher in the frame loop: the director's running scene, input at step 2.
#include <gtest/gtest.h>

#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerKeyboard.h"
#include "eng/EventListenerTouch.h"
#include "eng/Scene.h"

namespace eng::test {
namespace {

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
    director->stepFrame(1.0 / 60);
    events->queueTouch(TouchPhase::Began, 1, {10, 10});
    events->queueTouch(TouchPhase::Ended, 1, {10, 10});
    events->queueKey(KeyCode::KEY_BACK, false);
    EXPECT_TRUE(calls.empty());
    director->stepFrame(1.0 / 60);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "began");
    EXPECT_EQ(calls[1], "ended");
    EXPECT_EQ(calls[2], "key 6");
}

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
    orphan->onExit();
}

}  // namespace
}  // namespace eng::test
