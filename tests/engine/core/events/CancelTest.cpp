// Platform cancels: to the cancelled callback, or routed to the ended one where asked, and the
// claims go with them.
#include <optional>
#include <tuple>

#include "EventsFixture.h"

namespace eng::test {
namespace {

// A cancelled callback wins whatever the routing. Without one the listener's own routing decides,
// and the dispatcher's default counts where that is unset: own off with default on reaches
// nothing.
struct CancelCase {
    bool hasCancelledCallback;
    std::optional<bool> ownRouting;  // unset: the dispatcher's default
    bool defaultRouting;
    const char* reaches;  // "cancelled", "ended" or "" (nothing)
};

void PrintTo(const CancelCase& c, std::ostream* os) {
    *os << (c.hasCancelledCallback ? "cancelled callback" : "no cancelled callback") << ", own "
        << (c.ownRouting ? (*c.ownRouting ? "on" : "off") : "unset") << ", default " << (c.defaultRouting ? "on" : "off");
}

// The rows without a callback pair own routing unset, on and off with both defaults.
const std::vector<CancelCase> kCancelCases = {
    {true, std::nullopt, false, "cancelled"},
    {true, std::nullopt, true, "cancelled"},
    {true, true, false, "cancelled"},
    {true, false, true, "cancelled"},
    {false, std::nullopt, false, ""},
    {false, std::nullopt, true, "ended"},
    {false, true, false, "ended"},
    {false, true, true, "ended"},
    {false, false, false, ""},
    {false, false, true, ""},
};

enum class Kind { OneByOne, AllAtOnce };

class CancelDelivery : public EventsFixture, public ::testing::WithParamInterface<std::tuple<Kind, CancelCase>> {
protected:
    // A listener of the case's kind and routing; returns the name its calls start with.
    void makeListener() {
        const auto& [kind, c] = GetParam();
        // Both listener kinds convert to this base, so the routing can be set once, after the
        // branches.
        TouchCancelRouting* routing = nullptr;
        if (kind == Kind::OneByOne) {
            auto* l = oneByOne(addNode(root), "l");
            if (!c.hasCancelledCallback) l->onTouchCancelled = nullptr;
            routing = l;
        } else {
            auto* l = allAtOnce(addNode(root), "l");
            if (!c.hasCancelledCallback) l->onTouchesCancelled = nullptr;
            routing = l;
        }
        // Left untouched when unset, which is not the same as setting false: with default on and
        // no cancelled callback, unset gives "ended" and false gives nothing.
        if (c.ownRouting) routing->setRouteCancelToEnded(*c.ownRouting);
        dispatcher->setRouteCancelToEndedByDefault(c.defaultRouting);
    }

    // The began is missing because the tests take it off the log first. For "ended" the list is "l
    // ended" for one-by-one and "l ended #1" for all-at-once.
    Calls expectedAfterBegan() const {
        const auto& [kind, c] = GetParam();
        if (!*c.reaches) return {};
        return {std::string("l ") + c.reaches + (kind == Kind::AllAtOnce ? " #1" : "")};
    }
};

TEST_P(CancelDelivery, APlatformCancelOfOneTouch) {
    makeListener();
    down();
    take();
    touch(TouchPhase::Cancelled, 1);
    // The claim must be gone with the cancel, so neither this move nor the up may add a call.
    move();
    up();
    EXPECT_EQ(take(), expectedAfterBegan());
}

TEST_P(CancelDelivery, CancellingEveryTouch) {
    makeListener();
    down();
    take();
    cancelAll();
    move();
    up();
    EXPECT_EQ(take(), expectedAfterBegan());
}

// Two kinds times ten rows give 20 parameter sets, run by both tests above.
INSTANTIATE_TEST_SUITE_P(Cases, CancelDelivery,
                         ::testing::Combine(::testing::Values(Kind::OneByOne, Kind::AllAtOnce),
                                            ::testing::ValuesIn(kCancelCases)));

using Cancels = EventsFixture;

TEST_F(Cancels, OnlyClaimingListenersHearTheCancel) {
    // Both listeners hear the began, but "refuser" turns it down and so has nothing to be
    // cancelled.
    oneByOne(addNode(root), "taker", true);
    oneByOne(addNode(root), "refuser", false);
    down();
    take();
    touch(TouchPhase::Cancelled, 1);
    EXPECT_EQ(take(), (Calls{"taker cancelled"}));
}

TEST_F(Cancels, CancellingEveryTouchFreesTheFingers) {
    oneByOne(addNode(root), "l");
    down(1);
    // Not the primary, so "l" logs nothing for this finger, neither here nor in the cancel.
    down(2);
    cancelAll();
    down(3);  // every finger counts as lifted after the cancel
    EXPECT_EQ(take(), (Calls{"l began", "l cancelled", "l began"}));
}

TEST_F(Cancels, ACancelWithNoLiveTouchDoesNothing) {
    oneByOne(addNode(root), "l");
    cancelAll();
    // Finger 4 never went down, so there is no claim to end.
    touch(TouchPhase::Cancelled, 4);
    EXPECT_EQ(take(), Calls{});
}

TEST_F(Cancels, ACancelWhileDispatchIsOffReachesNobodyAndEndsTheTouch) {
    oneByOne(addNode(root), "l");
    down(1);
    dispatcher->setEnabled(false);
    // The cancel is lost on "l" but still lifts finger 1. Were it still counted as down, finger 2
    // would not be the primary and the second "l began" would be missing.
    cancelAll();
    dispatcher->setEnabled(true);
    down(2);
    EXPECT_EQ(take(), (Calls{"l began", "l began"}));
}

}  // namespace
}  // namespace eng::test
