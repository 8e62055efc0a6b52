/*
 * Gives a test a fresh director, a root node entered by hand and set as the dispatcher's root, and
 * short helpers around them. Listener helpers install callbacks that append a line to one shared
 * list, and a test may overwrite a callback afterwards to act from inside a dispatch. Input
 * helpers queue one event and deliver it at once, so its effects are in the list when the call
 * returns. A test usually adds nodes and listeners, sends input, then compares the list with what
 * it expects.
 */
#pragma once
// A running root node wired to the director's dispatcher, and listeners that write what they
// receive into one call list ("name phase").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerKeyboard.h"
#include "eng/EventListenerTouch.h"
#include "eng/Node.h"
#include "eng/Touch.h"

namespace eng::test {

using Calls = std::vector<std::string>;

// What listeners heard, in order.
struct CallLog {
    // The calls so far, and a fresh list.
    Calls take() {
        // Swapping empties the member, so a second call returns just what was recorded since the
        // first.
        Calls out;
        out.swap(calls);
        return out;
    }
    Calls calls;
};

class EventsFixture : public ::testing::Test, public CallLog {
protected:
    void SetUp() override {
        // The reset comes before the dispatcher is fetched, because the cached pointer belongs to
        // one director instance.
        Director::resetInstance();
        dispatcher = Director::getInstance()->getEventDispatcher();
        root = Node::create();
        dispatcher->setRootForTesting(root);
        root->onEnter();
    }

    void TearDown() override {
        // A test may already have taken the root out of the running state, and onExit() must match
        // a single onEnter().
        if (root->isRunning()) root->onExit();
        root->cleanup();
        // The dispatcher is detached from the root before the pool drains, and the director goes
        // last because the dispatcher is reached through it.
        dispatcher->setRootForTesting(nullptr);
        AutoreleasePool::drain();
        Director::resetInstance();
    }

    Node* addNode(Node* parent, int z = 0) {
        Node* node = Node::create();
        parent->addChild(node, z);
        return node;
    }

    // claim is what began returns. The name is captured by value, as the callbacks run long after
    // the argument has gone. With a null node the listener comes back unregistered.
    EventListenerTouchOneByOne* oneByOne(Node* node, const std::string& name, bool claim = true,
                                         bool swallow = false) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [this, name, claim](Touch*, Event*) {
            calls.push_back(name + " began");
            return claim;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { calls.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { calls.push_back(name + " ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { calls.push_back(name + " cancelled"); };
        if (node) dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    EventListenerTouchAllAtOnce* allAtOnce(Node* node, const std::string& name) {
        auto* listener = EventListenerTouchAllAtOnce::create();
        // Builds one recorder per phase. The phase is kept as a bare pointer, which is fine for
        // the string literals passed below but not for a temporary. Touches 1 and 2 beginning
        // together for "all" give "all began #1 #2".
        auto record = [this, name](const char* phase) {
            return [this, name, phase](const std::vector<Touch*>& touches, Event*) {
                std::string line = name + " " + phase;
                for (Touch* t : touches) line += " #" + std::to_string(t->getID());
                calls.push_back(line);
            };
        };
        listener->onTouchesBegan = record("began");
        listener->onTouchesMoved = record("moved");
        listener->onTouchesEnded = record("ended");
        listener->onTouchesCancelled = record("cancelled");
        if (node) dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // The code is written as a number, so releasing the back key on "map" gives "map released 6".
    // Callbacks that tests install themselves often leave the number out.
    EventListenerKeyboard* keys(Node* node, const std::string& name) {
        auto* listener = EventListenerKeyboard::create();
        listener->onKeyPressed = [this, name](KeyCode code, Event*) {
            calls.push_back(name + " pressed " + std::to_string(static_cast<int>(code)));
        };
        listener->onKeyReleased = [this, name](KeyCode code, Event*) {
            calls.push_back(name + " released " + std::to_string(static_cast<int>(code)));
        };
        if (node) dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // Delivery follows each queued event, so two calls make two dispatches and not one batch.
    void touch(TouchPhase phase, int id = 1, Vec2 at = {10, 10}) {
        dispatcher->queueTouch(phase, id, at);
        dispatcher->deliverQueuedInput();
    }
    void down(int id = 1, Vec2 at = {10, 10}) { touch(TouchPhase::Began, id, at); }
    // The default point differs from that of down(), so a plain drag really changes position.
    void move(int id = 1, Vec2 at = {20, 20}) { touch(TouchPhase::Moved, id, at); }
    void up(int id = 1, Vec2 at = {20, 20}) { touch(TouchPhase::Ended, id, at); }
    // The choreographies many cases share.
    void tap(int id = 1) {
        down(id);
        up(id);
    }
    void drag(int id = 1) {
        down(id);
        move(id);
        up(id);
    }
    // Finger 2 goes down, moves and lifts while finger 1 is down and moving.
    void overlappingFingers() {
        down(1);
        down(2);
        move(2);
        move(1);
        up(2);
        up(1);
    }
    void cancelAll() {
        dispatcher->cancelAllTouches();
        // Delivers right away, so a test can read the outcome without sending other input.
        dispatcher->deliverQueuedInput();
    }
    // A release unless told otherwise, which is the phase most of the tests listen for.
    void key(KeyCode code, bool pressed = false) {
        dispatcher->queueKey(code, pressed);
        dispatcher->deliverQueuedInput();
    }

    EventDispatcher* dispatcher = nullptr;
    Node* root = nullptr;
};

}  // namespace eng::test
