// Key events: every enabled key listener, children first; the back key's code.
#include "EventsFixture.h"

namespace eng::test {
namespace {

using Keys = EventsFixture;

// Pins the number because the recorders print it: the "released 6" lines in other tests rest on
// this value.
TEST_F(Keys, TheBackKeyIsSix) {
    EXPECT_EQ(static_cast<int>(KeyCode::KEY_BACK), 6);
}

TEST_F(Keys, PressedAndReleasedReachTheirOwnCallbacks) {
    keys(root, "k");
    key(KeyCode::KEY_BACK, true);
    key(KeyCode::KEY_BACK, false);
    EXPECT_EQ(take(), (Calls{"k pressed 6", "k released 6"}));
}

// Goes from the highest child down to the root. The popup closes itself, the listener at 5 is
// disabled, and a touch listener at 2000 claims and swallows. None of that may keep the key from
// "mid" or "map".
TEST_F(Keys, EveryEnabledListenerHearsTheKeyWhateverTheOthersDo) {
    Node* popup = addNode(root, 1000);
    EventListenerKeyboard* top = keys(popup, "popup");
    top->onKeyReleased = [this, popup](KeyCode, Event*) {
        calls.push_back("popup released");
        popup->removeFromParent();  // a handler that closes its own popup
    };
    keys(addNode(root, 0), "mid");
    EventListenerKeyboard* off = keys(addNode(root, 5), "off");
    off->setEnabled(false);
    keys(root, "map");
    EventListenerTouchOneByOne* swallowing = oneByOne(addNode(root, 2000), "touch", true, true);
    (void)swallowing;
    key(KeyCode::KEY_BACK);
    EXPECT_EQ(take(), (Calls{"popup released", "mid released 6", "map released 6"}));
}

// "map" is missing both times because of the stop. "top" being heard twice shows that the stop
// ends with its own event.
TEST_F(Keys, StopPropagationIsHonouredWhenAListenerAsksForIt) {
    EventListenerKeyboard* top = keys(addNode(root, 1), "top");
    top->onKeyReleased = [this](KeyCode, Event* event) {
        calls.push_back("top released");
        event->stopPropagation();
    };
    keys(root, "map");
    key(KeyCode::KEY_BACK);
    key(KeyCode::KEY_BACK);  // each event starts unstopped
    EXPECT_EQ(take(), (Calls{"top released", "top released"}));
}

// An empty callback must not be called, nor may it end the dispatch: "map" lies below the quiet
// listener and still hears the key.
TEST_F(Keys, ListenersWithoutACallbackAreSkipped) {
    EventListenerKeyboard* quiet = keys(addNode(root, 1), "quiet");
    quiet->onKeyReleased = nullptr;
    keys(root, "map");
    key(KeyCode::KEY_BACK);
    EXPECT_EQ(take(), (Calls{"map released 6"}));
}

}  // namespace
}  // namespace eng::test
