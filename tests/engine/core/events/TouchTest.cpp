// The touch object: locations in GL and view space, previous and start locations, the id.
#include "EventsFixture.h"

namespace eng::test {
namespace {

// What one callback saw. The values are copied out of the Touch while the callback runs, so the
// tests can compare all phases afterwards.
struct Seen {
    int id;
    // The order matters: record() fills the struct by position, and all six members have the same
    // type, so a mix-up would still compile.
    Vec2 location, previous, start, view, previousView, startView;
};

class TouchLocations : public EventsFixture {
protected:
    void SetUp() override {
        EventsFixture::SetUp();
        auto* l = EventListenerTouchOneByOne::create();
        auto record = [this](Touch* t) {
            seen.push_back({t->getID(), t->getLocation(), t->getPreviousLocation(), t->getStartLocation(),
                            t->getLocationInView(), t->getPreviousLocationInView(), t->getStartLocationInView()});
        };
        // Returning true claims the touch; without it the moves and the end would not arrive here.
        // The helper is captured by value because it is local to SetUp().
        l->onTouchBegan = [record](Touch* t, Event*) {
            record(t);
            return true;
        };
        l->onTouchMoved = [record](Touch* t, Event*) { record(t); };
        l->onTouchEnded = [record](Touch* t, Event*) { record(t); };
        dispatcher->addEventListenerWithSceneGraphPriority(l, root);
    }

    // Sends one event with the fixed id 7 and delivers it at once, so each call adds one entry to
    // the list.
    void at(TouchPhase phase, Vec2 gl, Vec2 view) {
        dispatcher->queueTouch(phase, 7, gl, view);
        dispatcher->deliverQueuedInput();
    }

    std::vector<Seen> seen;
};

// For the third event, location is (130, 170), previous is (110, 190) and start is still (100,
// 200). The view points follow the same rule with their own numbers.
TEST_F(TouchLocations, PreviousIsTheLastDeliveredLocationAndStartIsTheBegan) {
    at(TouchPhase::Began, {100, 200}, {200, 1136});
    at(TouchPhase::Moved, {110, 190}, {220, 1156});
    at(TouchPhase::Moved, {130, 170}, {260, 1196});
    at(TouchPhase::Ended, {131, 171}, {262, 1194});
    ASSERT_EQ(seen.size(), 4u);
    const Vec2 gl[] = {{100, 200}, {110, 190}, {130, 170}, {131, 171}};
    const Vec2 view[] = {{200, 1136}, {220, 1156}, {260, 1196}, {262, 1194}};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        // The began has no predecessor, so its previous location is its own.
        const std::size_t prev = i == 0 ? 0 : i - 1;
        EXPECT_EQ(seen[i].id, 7);
        EXPECT_EQ(seen[i].location, gl[i]);
        EXPECT_EQ(seen[i].previous, gl[prev]);
        EXPECT_EQ(seen[i].start, gl[0]);
        EXPECT_EQ(seen[i].view, view[i]);
        EXPECT_EQ(seen[i].previousView, view[prev]);
        EXPECT_EQ(seen[i].startView, view[0]);
    }
}

TEST_F(TouchLocations, WithoutAViewPointTheViewIsTheDesignSpaceFlipped) {
    dispatcher->queueTouch(TouchPhase::Began, 3, {100, 200});
    dispatcher->deliverQueuedInput();
    ASSERT_EQ(seen.size(), 1u);
    const float height = Director::getInstance()->getWinSize().height;
    // The x stays and y is measured from the other edge: GL y 200 becomes height - 200.
    EXPECT_EQ(seen[0].view, Vec2(100, height - 200));
    EXPECT_EQ(seen[0].id, 3);
}

// The id 7 is used again, but neither the first touch's start (1, 1) nor its last point (5, 5) may
// carry over into the new one.
TEST_F(TouchLocations, EachTouchStartsAfresh) {
    at(TouchPhase::Began, {1, 1}, {1, 1});
    at(TouchPhase::Ended, {5, 5}, {5, 5});
    at(TouchPhase::Began, {50, 60}, {50, 60});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].previous, Vec2(50, 60));
    EXPECT_EQ(seen[2].start, Vec2(50, 60));
}

}  // namespace
}  // namespace eng::test
