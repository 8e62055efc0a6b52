// Several fingers at once: one-by-one listeners follow the primary touch only, all-at-once
// listeners hear every finger a swallowing one-by-one listener did not take, under the same
// switch, claim and cancel rules.
#include <algorithm>
#include <sstream>

#include "EventsFixture.h"
#include "support/CaseName.h"

namespace eng::test {
namespace {

// A script of input and interruptions, one step per word:
//   d2 m2 u2 c2  finger 2 down, moved, up, cancelled by the platform
//   C            the platform cancels every touch
//   off on       the dispatcher's switch;  lock unlock  the transition lock
//   x e          "all" disabled, enabled;  p r  its node paused, resumed
//   rm add       "all" removed, added again;  out in  its node taken out, put back
struct FingerCase {
    // Serves as the failure text and, through caseName, as part of the test's name, so two cases
    // must not share one.
    const char* label;
    bool swallow;  // whether "one" swallows the touches it takes
    // Words are split at white space and run from left to right; step accepts the words in the
    // legend above.
    const char* script;
    // The calls of both listeners in one log, in order of arrival. A batch is one entry: a
    // cancel-all with fingers 1 and 3 held by "all" adds "all cancelled #1 #3", not two lines.
    Calls expected;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of FingerCase.
void PrintTo(const FingerCase& c, std::ostream* os) { *os << c.label; }

// For the same event "one" is logged before "all". Take "d1 d2 u1 d3 u2 u3 d4 u4": finger 1 is the
// primary; when it lifts, finger 2 is still down, so finger 3 goes to "all" alone; once 2 and 3
// are up, finger 4 is the first one down again and "one" hears it. With swallow set, the primary
// is missing from "all" while the other fingers still reach it.
const std::vector<FingerCase> kFingerCases = {
    {"two fingers, first up first", false, "d1 d2 m1 m2 u1 u2",
     {"one began", "all began #1", "all began #2", "one moved", "all moved #1", "all moved #2", "one ended",
      "all ended #1", "all ended #2"}},
    {"two fingers, second up first", false, "d1 d2 m2 u2 m1 u1",
     {"one began", "all began #1", "all began #2", "all moved #2", "all ended #2", "one moved", "all moved #1",
      "one ended", "all ended #1"}},
    {"three fingers, interleaved ups", false, "d1 d2 d3 u2 m3 u1 m3 u3",
     {"one began", "all began #1", "all began #2", "all began #3", "all ended #2", "all moved #3", "one ended",
      "all ended #1", "all moved #3", "all ended #3"}},
    {"a finger down after the primary is up, while another is down", false, "d1 d2 u1 d3 u2 u3 d4 u4",
     {"one began", "all began #1", "all began #2", "one ended", "all ended #1", "all began #3", "all ended #2",
      "all ended #3", "one began", "all began #4", "one ended", "all ended #4"}},
    {"a second finger's new began without its end", false, "d1 d2 d2 m2 u2 u1",
     {"one began", "all began #1", "all began #2", "all began #2", "all moved #2", "all ended #2", "one ended",
      "all ended #1"}},
    {"swallowed primary", true, "d1 d2 m1 m2 u1 u2",
     {"one began", "all began #2", "one moved", "all moved #2", "one ended", "all ended #2"}},
    {"swallowed primary, three fingers, second up first", true, "d1 d2 d3 u2 u1 u3",
     {"one began", "all began #2", "all began #3", "all ended #2", "one ended", "all ended #3"}},
    {"swallowed primary up, then a finger while another is down", true, "d1 d2 u1 d3 u3 u2 d4",
     {"one began", "all began #2", "one ended", "all began #3", "all ended #3", "all ended #2", "one began"}},
    {"one finger cancelled", false, "d1 d2 c2 m2 m1 u1",
     {"one began", "all began #1", "all began #2", "all cancelled #2", "one moved", "all moved #1", "one ended",
      "all ended #1"}},
    {"cancel-all with three fingers, one already up", false, "d1 d2 d3 u2 C m1 m3 u1 u3 d4 u4",
     {"one began", "all began #1", "all began #2", "all began #3", "all ended #2", "one cancelled",
      "all cancelled #1 #3", "one began", "all began #4", "one ended", "all ended #4"}},
    {"cancel-all with a swallowed primary", true, "d1 d2 d3 C m2 u2 d4",
     {"one began", "all began #2", "all began #3", "one cancelled", "all cancelled #2 #3", "one began"}},
    {"cancel-all while dispatch is off", false, "d1 d2 off C on d3 u3",
     {"one began", "all began #1", "all began #2", "one began", "all began #3", "one ended", "all ended #3"}},
    {"dispatch off mid-touch", false, "d1 d2 off m1 m2 on m1 m2 d3 m3 u3 u1 u2 d4 u4",
     {"one began", "all began #1", "all began #2", "all began #3", "all moved #3", "all ended #3", "one began",
      "all began #4", "one ended", "all ended #4"}},
    {"a transition mid-touch", false, "d1 d2 lock m2 unlock m2 u2 u1", {"one began", "all began #1", "all began #2"}},
    {"first finger down while dispatch is off", false, "off d1 on d2 m1 m2 u1 u2 d3 u3",
     {"all began #2", "all moved #2", "all ended #2", "one began", "all began #3", "one ended", "all ended #3"}},
    {"second finger down while dispatch is off", false, "d1 off d2 on m1 m2 u2 u1 d3 u3",
     {"one began", "all began #1", "one began", "all began #3", "one ended", "all ended #3"}},
    {"listener disabled mid-touch", false, "d1 d2 x m1 m2 e m1 m2 d3 u3 u1 u2",
     {"one began", "all began #1", "all began #2", "one moved", "one moved", "all began #3", "all ended #3",
      "one ended"}},
    {"node paused mid-touch", false, "d1 d2 p r m2 d3 u2 u3 u1",
     {"one began", "all began #1", "all began #2", "all began #3", "all ended #3", "one ended"}},
    {"listener removed mid-touch", false, "d1 d2 rm add m1 m2 d3 u3 u1 u2",
     {"one began", "all began #1", "all began #2", "one moved", "all began #3", "all ended #3", "one ended"}},
    {"node stops running mid-touch", false, "d1 d2 out in m2 d3 u3 u2 u1",
     {"one began", "all began #1", "all began #2", "all began #3", "all ended #3", "one ended"}},
};

// Runs one script against two listeners: run splits it into words, and step turns a word into a
// call on the dispatcher, on "all" or on its node. The steps aimed at a listener or a node leave
// "one" alone, so its calls show that the loss stays with "all".
class Fingers : public EventsFixture, public ::testing::WithParamInterface<FingerCase> {
protected:
    // The base SetUp comes first, since root is used right after it. "one" sits at z 1, above the
    // node of "all" at z 0, and claims what it hears; the case decides whether it swallows as
    // well.
    void SetUp() override {
        EventsFixture::SetUp();
        lower = addNode(root, 0);
        all = allAtOnce(lower, "all");
        oneByOne(addNode(root, 1), "one", true, GetParam().swallow);
    }

    // A failed ASSERT in step returns from step alone, so the words after a bad one are still run.
    void run(const std::string& script) {
        std::istringstream words(script);
        for (std::string w; words >> w;) step(w);
    }

    void step(const std::string& w) {
        // A finger keeps one point for its down, moves and up, finger 3 being at (30, 30). That is
        // enough here, because the expected logs hold finger ids and no places.
        const auto at = [](int id) { return Vec2(10.0f * id, 10.0f * id); };
        if (w == "C") {
            cancelAll();
        } else if (w == "off" || w == "on") {
            // Fingers that were down at "off" stay silent after "on", yet they still count as
            // down: in "d1 d2 off m1 m2 on m1 m2 d3" finger 3 is not the primary.
            dispatcher->setEnabled(w == "on");
        } else if (w == "lock" || w == "unlock") {
            dispatcher->setTransitionLock(w == "lock");
        } else if (w == "x" || w == "e") {
            all->setEnabled(w == "e");
        } else if (w == "p") {
            lower->pause();
        } else if (w == "r") {
            lower->resume();
        } else if (w == "rm") {
            // The RefPtr member still holds the listener after this, so "add" can register the
            // same object again.
            dispatcher->removeEventListener(all.get());
        } else if (w == "add") {
            dispatcher->addEventListenerWithSceneGraphPriority(all.get(), lower);
        } else if (w == "out") {
            // Leaving the parent gives up the parent's reference, so this one keeps the node alive
            // until "in". Cleanup is off so that the node comes back with its listener: "all"
            // hears finger 3 after "out in" without being registered anew.
            lower->retain();
            lower->removeFromParentAndCleanup(false);
        } else if (w == "in") {
            // Added before the release, so that the parent's reference is in place when the one
            // taken by "out" goes. A script with "out" therefore needs an "in" after it.
            root->addChild(lower);
            lower->release();
        } else {
            // What is left is a letter and a finger number. The whole-word steps have to be
            // matched before this: "unlock" would be read as "u" followed by "nlock", which
            // std::stoi throws on.
            const int id = std::stoi(w.substr(1));
            // In the same order as the letters of "dmuc" below: for "u2" find gives 2, which picks
            // Ended for finger 2. A new phase has to go into both at the same place.
            const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Cancelled};
            const auto kind = std::string("dmuc").find(w[0]);
            // Leaves step on an unknown letter before npos can be used as an index into phases.
            ASSERT_NE(kind, std::string::npos) << "unknown step " << w;
            touch(phases[kind], id, at(id));
        }
    }

    Node* lower = nullptr;
    RefPtr<EventListenerTouchAllAtOnce> all;
};

TEST_P(Fingers, EachListenerKindHearsItsFingers) {
    run(GetParam().script);
    // The script goes into the message, so a failure can be followed without looking up the case.
    EXPECT_EQ(take(), GetParam().expected) << GetParam().script;
}

// gtest wants letters, digits and underscores in a test name, so the label with its spaces and
// commas goes through caseName.
INSTANTIATE_TEST_SUITE_P(Cases, Fingers, ::testing::ValuesIn(kFingerCases), [](const auto& info) { return ::test::caseName(info.param.label); });

using ManyFingers = EventsFixture;

// What an all-at-once callback saw of one touch: the object and its three locations.
struct Seen {
    // Kept for comparing addresses; it is not dereferenced after the callback.
    Touch* touch;
    // Copied during the callback, because the same touch object is expected to carry new locations
    // at the finger's next event.
    Vec2 location, previous, start;
};

// The two fingers are interleaved so that a previous location shared between them would show:
// finger 2 ends with previous {110, 130}, its own last point, though finger 1 moved to {30, 35} in
// between.
TEST_F(ManyFingers, EachFingerHasItsOwnTouchAndLocations) {
    std::vector<std::pair<int, Seen>> seen;
    auto* l = allAtOnce(root, "all");
    const auto record = [&seen](const std::vector<Touch*>& touches, Event*) {
        for (Touch* t : touches) seen.push_back({t->getID(), {t, t->getLocation(), t->getPreviousLocation(), t->getStartLocation()}});
    };
    // One recorder takes the place of three callbacks, so seen lists the touches in order of
    // arrival, whatever their phase.
    l->onTouchesBegan = l->onTouchesMoved = l->onTouchesEnded = record;
    down(1, {10, 10});
    down(2, {100, 100});
    move(1, {20, 25});
    move(2, {110, 130});
    move(1, {30, 35});
    up(2, {120, 140});
    up(1, {40, 45});

    struct Expected {
        int id;
        Vec2 location, previous, start;
    };
    // One row per call above, seven in total. On a began the three locations agree; after that,
    // previous is the same finger's last location and start stays put.
    const std::vector<Expected> expected = {
        {1, {10, 10}, {10, 10}, {10, 10}},     {2, {100, 100}, {100, 100}, {100, 100}},
        {1, {20, 25}, {10, 10}, {10, 10}},     {2, {110, 130}, {100, 100}, {100, 100}},
        {1, {30, 35}, {20, 25}, {10, 10}},     {2, {120, 140}, {110, 130}, {100, 100}},
        {1, {40, 45}, {30, 35}, {10, 10}},
    };
    // An ASSERT, since the loop and the check after it index seen by position.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& [id, s] = seen[i];
        EXPECT_EQ(id, expected[i].id);
        EXPECT_EQ(s.location, expected[i].location);
        EXPECT_EQ(s.previous, expected[i].previous);
        EXPECT_EQ(s.start, expected[i].start);
        // One touch object per finger for the whole of its touch.
        const Touch* first = std::find_if(seen.begin(), seen.end(), [id](const auto& e) { return e.first == id; })->second.touch;
        EXPECT_EQ(s.touch, first);
    }
    // The first two entries are the begans of fingers 1 and 2, which are down together, so one
    // object cannot serve both.
    EXPECT_NE(seen[0].second.touch, seen[1].second.touch);
}

// "B" hears finger 2 alone, so its cancel lists #2 and not #1. A listener gets its fingers in one
// cancel call, "A" before "B" here, although "B" heard the second began first.
TEST_F(ManyFingers, ACancelOfEveryTouchGivesEachListenerTheFingersItHolds) {
    allAtOnce(addNode(root, 0), "A");
    down(1);
    allAtOnce(addNode(root, 1), "B");  // added while finger 1 is down
    down(2);
    move(1);
    cancelAll();
    EXPECT_EQ(take(), (Calls{"A began #1", "B began #2", "A began #2", "A moved #1", "A cancelled #1 #2",
                             "B cancelled #2"}));
}

TEST_F(ManyFingers, ACancelOfEveryTouchRoutedToTheEndedCallback) {
    auto* l = allAtOnce(root, "all");
    // With neither a cancelled callback nor routing of its own, the listener depends on the
    // dispatcher's default, set next. Both fingers then arrive in a single ended call.
    l->onTouchesCancelled = nullptr;
    dispatcher->setRouteCancelToEndedByDefault(true);
    down(1);
    down(2);
    cancelAll();
    EXPECT_EQ(take(), (Calls{"all began #1", "all began #2", "all ended #1 #2"}));
}

TEST_F(ManyFingers, StoppingASecondFingersBeganKeepsItFromLowerListenersOnly) {
    auto* upper = allAtOnce(addNode(root, 1), "upper");
    // Replaces the began callback alone; the moves and ends of "upper" are still logged by the
    // fixture's callbacks.
    upper->onTouchesBegan = [this](const std::vector<Touch*>& touches, Event* event) {
        calls.push_back("upper began #" + std::to_string(touches.front()->getID()));
        // Finger 2's began stops here, so "lower" has no claim to that finger and gets neither its
        // move nor its end. Finger 1 goes on reaching both listeners.
        if (touches.front()->getID() == 2) event->stopPropagation();
    };
    allAtOnce(addNode(root, 0), "lower");
    overlappingFingers();
    EXPECT_EQ(take(), (Calls{"upper began #1", "lower began #1", "upper began #2", "upper moved #2", "upper moved #1",
                             "lower moved #1", "upper ended #2", "upper ended #1", "lower ended #1"}));
}

TEST_F(ManyFingers, DispatchSwitchedOffInASecondFingersBeganDropsEveryFinger) {
    auto* upper = allAtOnce(addNode(root, 1), "upper");
    upper->onTouchesBegan = [this](const std::vector<Touch*>& touches, Event*) {
        calls.push_back("upper began #" + std::to_string(touches.front()->getID()));
        // Drops the claims to both fingers, including finger 1, whose began was over before the
        // switch was touched.
        if (touches.front()->getID() == 2) dispatcher->setEnabled(false);
    };
    allAtOnce(addNode(root, 0), "lower");
    down(1);
    down(2);  // still reaches the lower listener: the switch counts from the next event
    // On again before the moves, so that the silence after it comes from the lost claims and not
    // from the switch.
    dispatcher->setEnabled(true);
    move(1);
    move(2);
    up(1);
    up(2);
    EXPECT_EQ(take(), (Calls{"upper began #1", "lower began #1", "upper began #2", "lower began #2"}));
}

}  // namespace
}  // namespace eng::test
