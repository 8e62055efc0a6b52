// A script runs to its end or fails naming the first command it did not reach; touches,
// including the system's cancel, reach the game as the script says.
#include "eng/PlaytestRunner.h"

#include <gtest/gtest.h>

#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/Layer.h"
#include "eng/Scene.h"
#include "eng/Touch.h"

namespace {

using eng::playtest::parseScript;
using eng::playtest::runScript;
using eng::playtest::Script;

// Records the phases of the touches it is given.
class TouchProbe : public eng::Layer {
public:
    static TouchProbe* create() { return eng::create<TouchProbe>(); }
    bool init() override {
        if (!Layer::init()) return false;
        auto* touch = eng::EventListenerTouchOneByOne::create();
        // Builds a handler for one phase that notes the phase and the x coordinate; y is left out.
        // The handler keeps the phase pointer, which is fine for string literals because they live
        // as long as the program.
        const auto note = [this](const char* phase) {
            return [this, phase](eng::Touch* t, eng::Event*) {
                seen.push_back(std::string(phase) + " " + std::to_string(int(t->getLocation().x)));
            };
        };
        // Began needs its own lambda because it must return a bool, while the handlers made by
        // note return nothing.
        touch->onTouchBegan = [this, note](eng::Touch* t, eng::Event* e) {
            note("began")(t, e);
            return true;
        };
        touch->onTouchEnded = note("ended");
        touch->onTouchCancelled = note("cancelled");
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
        return true;
    }
    std::vector<std::string> seen;
};

// What is left of a run once its harness is gone: everything is held by value, so checks can read
// it after play returns.
struct Outcome {
    bool ok = false;
    std::string error;
    double stoppedAt = 0;
    std::vector<std::string> touches;
};

// Parses the text and plays it in a fresh harness with one probe layer. A text that does not parse
// is reported as a failure, but the run still goes ahead with whatever script holds.
Outcome play(const std::string& text, double until = 10) {
    Script script;
    std::string error;
    EXPECT_TRUE(parseScript(text, script, error)) << error;
    eng::harness::Harness h;
    auto* probe = TouchProbe::create();
    auto* scene = eng::Scene::create();
    scene->addChild(probe);
    h.runScene(scene);
    Outcome r;
    r.ok = runScript(h, script, {until}, r.error);
    r.stoppedAt = h.now();
    // Copied while the harness, and with it the scene that holds the probe, is still alive.
    r.touches = probe->seen;
    return r;
}

TEST(PlaytestRunner, ACommandTheRunDoesNotReachFailsItWithOneLineNamingTheFirstLeft) {
    struct Case {
        const char* name;
        const char* script;
        double until;
        const char* error;  // empty when every command runs
        double stops;
    };
    // Without an 'end' the run stops at until; an 'end' takes its place even when it is later, as
    // 13.9 against 10. A command timed exactly at the stop is not run: 9.9 passes with a stop at
    // 10, but 2 fails with a stop at 2. With commands left at 12 and 13, the message names just
    // the first, without its comment.
    const Case cases[] = {
        {"within --until", "at 1 tap 10 10\nat 9.9 dump\n", 10, "", 10},
        {"past --until", "at 1 tap 10 10\nat 12 tap 30 30  # too late\nat 13 dump\n", 10,
         "line 2: 'at 12 tap 30 30' was not run: the run stopped at 10 s (--until; the script has no 'end')", 10},
        {"at --until itself", "at 2 dump\n", 2, "line 1: 'at 2 dump' was not run: the run stopped at 2 s (--until; the script has no 'end')", 2},
        {"before 'end'", "at 1 tap 10 10\nend 1.5\n", 10, "", 1.5},
        {"'end' longer than --until", "at 12 tap 10 10\nend 13.9\n", 10, "", 13.9},
        {"at 'end' itself", "at 1 tap 10 10\nat 2 dump\nend 2\n", 10,
         "line 2: 'at 2 dump' was not run: the script's 'end' stops the run at 2 s", 2},
        {"after 'end'", "end 1\nat 3 key back\n", 10, "line 2: 'at 3 key back' was not run: the script's 'end' stops the run at 1 s", 1},
        {"nothing to run", "", 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = play(c.script, c.until);
        EXPECT_EQ(r.ok, std::string(c.error).empty());
        EXPECT_EQ(r.error, c.error);
        // The clock moves in frames, so the stop may be off by up to one frame of 1/60 s.
        EXPECT_NEAR(r.stoppedAt, c.stops, 1.0 / 60) << "the run still plays to its end";
    }
}

TEST(PlaytestRunner, ACancelReachesTheGameAsTheSystemsCancelAndEndsTheTouch) {
    // The cancel carries its own position, so 120 is noted and not the 100 of the down. No "ended"
    // follows it, and the later tap starts a new touch.
    const Outcome r = play("at 0.5 down 0 100 100\nat 1 cancel 0 120 100\nat 1.5 tap 300 100\nend 2\n");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.touches, (std::vector<std::string>{"began 100", "cancelled 120", "began 300", "ended 300"}));
}

}  // namespace
