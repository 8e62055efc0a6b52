// The application singleton, its GL context hook and the life cycle the platform drives.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eng/AppHost.h"
#include "eng/Application.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/Scene.h"

namespace {

using eng::AppHost;
using eng::Application;
using eng::GLContextAttrs;

// Records the calls the host makes on the application into a list, which the tests compare with
// the order they expect. The host side is driven through AppHost, either directly or by posted
// calls that wait for a director frame. The background and foreground handlers also pause and
// resume the director, so a test can check the effect as well as the call. The host, the context
// attributes and the director outlive a single test, hence the reset on both sides of each one.
class RecordingApp : public Application {
public:
    explicit RecordingApp(std::vector<std::string>& out, GLContextAttrs attrs = {}) : out_(out), attrs_(attrs) {}
    void initGLContextAttrs() override {
        out_.push_back("attrs");
        setGLContextAttrs(attrs_);
    }
    bool applicationDidFinishLaunching() override {
        out_.push_back("launch");
        return true;
    }
    void applicationDidEnterBackground() override {
        out_.push_back("background");
        eng::Director::getInstance()->pause();
    }
    void applicationWillEnterForeground() override {
        out_.push_back("foreground");
        eng::Director::getInstance()->resume();
    }

private:
    // Held by reference, so the list must outlive the application. The tests pass the fixture's
    // member, which still exists when their local application is destroyed.
    std::vector<std::string>& out_;
    GLContextAttrs attrs_;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        AppHost::reset();
        // Empty braces bring back the defaults, 8, 8, 8, 8, 24, 8, which the context test reads
        // before the hook has run.
        Application::setGLContextAttrs({});
        eng::Director::resetInstance();
    }
    static void frame() { eng::Director::getInstance()->stepFrame(1.0 / 60.0); }
    std::vector<std::string> calls;
};

TEST_F(ApplicationTest, ConstructionRegistersTheOneApplication) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        RecordingApp app(calls);
        EXPECT_EQ(Application::getInstance(), &app);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST_F(ApplicationTest, TheContextHookRunsBeforeTheLaunchAndSetsTheAttributes) {
    EXPECT_EQ(Application::getGLContextAttrs(), (GLContextAttrs{8, 8, 8, 8, 24, 8}));
    // Five of the six values differ from the defaults, so the match after the launch shows that
    // the hook has set them.
    const GLContextAttrs asked{5, 6, 5, 0, 16, 8};
    RecordingApp app(calls, asked);
    EXPECT_TRUE(AppHost::launch());
    EXPECT_EQ(calls, (std::vector<std::string>{"attrs", "launch"}));
    EXPECT_EQ(Application::getGLContextAttrs(), asked);

    // A host that prepares the surface itself gets them first, and the hook is not asked again.
    AppHost::reset();
    // The application stays registered across the host's reset, so the same object can be launched
    // again.
    calls.clear();
    EXPECT_EQ(AppHost::prepareGLContext(), asked);
    AppHost::launch();
    EXPECT_EQ(calls, (std::vector<std::string>{"attrs", "launch"}));
}

TEST_F(ApplicationTest, LaunchHappensOnceAndNeedsAnApplication) {
    EXPECT_FALSE(AppHost::launch());
    RecordingApp app(calls);
    EXPECT_TRUE(AppHost::launch());
    // A repeated launch answers false, yet hasLaunched() stays true: the result tells whether this
    // call launched, not whether the application is running.
    EXPECT_FALSE(AppHost::launch());
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "launch"), 1);
    EXPECT_TRUE(AppHost::hasLaunched());
}

TEST_F(ApplicationTest, BackgroundAndForegroundAlternateAfterTheLaunch) {
    RecordingApp app(calls);
    using Calls = std::vector<std::string>;
    struct Step {
        // A plain function pointer without a result. AppHost::launch returns a bool and does not
        // fit, so its row wraps it in a lambda.
        void (*drive)();
        Calls expected;
    };
    const Step steps[] = {
        {&AppHost::enterBackground, {}},  // not launched yet
        {&AppHost::enterForeground, {}},
        {[] { AppHost::launch(); }, {"attrs", "launch"}},
        {&AppHost::enterForeground, {}},  // already in the foreground
        {&AppHost::enterBackground, {"background"}},
        {&AppHost::enterBackground, {}},  // already in the background
        {&AppHost::enterForeground, {"foreground"}},
        {&AppHost::enterBackground, {"background"}},
        {&AppHost::enterForeground, {"foreground"}},
    };
    int i = 0;
    for (const Step& step : steps) {
        // Only the list is emptied between steps; the host keeps its state, so each row depends on
        // the rows before it.
        calls.clear();
        step.drive();
        EXPECT_EQ(calls, step.expected) << "step " << i++;
    }
}

TEST_F(ApplicationTest, GoingToTheBackgroundCancelsLiveTouches) {
    RecordingApp app(calls);
    AppHost::launch();
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    director->runWithScene(scene);
    frame();
    std::vector<std::string> seen;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](eng::Touch*, eng::Event*) {
        seen.push_back("began");
        // Returning true claims the touch, which leaves a live one for the background step to
        // cancel.
        return true;
    };
    listener->onTouchEnded = [&](eng::Touch*, eng::Event*) { seen.push_back("ended"); };
    listener->onTouchCancelled = [&](eng::Touch*, eng::Event*) { seen.push_back("cancelled"); };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);

    director->getEventDispatcher()->queueTouch(eng::TouchPhase::Began, 0, {100, 100});
    frame();
    AppHost::enterBackground();
    // The director is paused by now, and the cancellation must have arrived by the end of this
    // frame.
    frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "cancelled"}));
    EXPECT_TRUE(director->isPaused());
}

// Calls from the Android side's threads: the handlers run at the start of the next frame,
// also while the director is paused.
TEST_F(ApplicationTest, PostedLifeCycleCallsRunAtTheNextFrame) {
    RecordingApp app(calls);
    AppHost::launch();
    calls.clear();
    AppHost::postEnterBackground();
    EXPECT_TRUE(calls.empty());
    frame();
    EXPECT_EQ(calls, std::vector<std::string>{"background"});
    // The posted return to the foreground proves something only if the director really is paused
    // here, so the test stops otherwise.
    ASSERT_TRUE(eng::Director::getInstance()->isPaused());
    AppHost::postEnterForeground();
    frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_FALSE(AppHost::isInBackground());
}

}  // namespace
