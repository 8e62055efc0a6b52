// The SDL window back-end draws the same picture as headless EGL. Without a display the test
// starts its own Xvfb (when installed) for the duration of the test.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "GlPixelFixture.h"
#include "eng/ClippingNode.h"
#include "eng/Label.h"
#include "eng/LayerColor.h"
#include "eng/Scene.h"
#include "eng/ScreenCapture.h"

namespace {

// An Xvfb server of our own, on the display number it picks and reports when ready.
class OwnXServer {
public:
    // Leaves pid_ at -1 and display_ empty when a display is already set or Xvfb is not installed;
    // the destructor then does nothing.
    OwnXServer() {
        if (std::getenv("DISPLAY") || access("/usr/bin/Xvfb", X_OK) != 0) return;
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);  // goes with us, however we end
            close(fds[0]);
            // The write end stays open across exec, and the server is told its number so that it
            // can report the display there.
            const std::string fd = std::to_string(fds[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
                  static_cast<char*>(nullptr));
            // Reached only when exec fails. _exit skips the exit handlers and buffered output
            // copied from the parent.
            _exit(127);
        }
        // The parent has to close its own write end before reading, or a server that dies early
        // would leave the read waiting for ever instead of returning 0.
        close(fds[1]);
        char buffer[16] = {};
        const ssize_t n = pid_ > 0 ? read(fds[0], buffer, sizeof buffer - 1) : -1;
        close(fds[0]);
        if (n > 0) {
            // Turns a reply such as "5" with a newline into ":5".
            display_ = ":" + std::string(buffer, static_cast<std::size_t>(n));
            while (!display_.empty() && (display_.back() == '\n' || display_.back() == ' ')) display_.pop_back();
            setenv("DISPLAY", display_.c_str(), 1);
        }
    }
    ~OwnXServer() {
        if (pid_ <= 0) return;
        // DISPLAY is removed only if the constructor set it. waitpid then collects the ended
        // child, so no zombie stays behind.
        if (!display_.empty()) unsetenv("DISPLAY");
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    bool started() const { return !display_.empty(); }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// A scene using what the window must draw alike: colour layers, sprites, clipping, text.
eng::Scene* testScene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({30, 60, 90, 255}));
    // Alpha 200 and the rotation bring blending and slanted edges into the comparison.
    eng::Sprite* sprite = eng::Sprite::createWithTexture(test::solidTexture(200, 120, {250, 180, 20, 200}));
    sprite->setPosition(300, 500);
    sprite->setRotation(20);
    scene->addChild(sprite);
    eng::Sprite* stencil = eng::Sprite::createWithTexture(test::solidTexture(150, 150, {255, 255, 255, 255}));
    stencil->setPosition(700, 300);
    eng::ClippingNode* clip = eng::ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.95f);
    eng::LayerColor* inside = eng::LayerColor::create({0, 200, 0, 255}, 1024, 768);
    clip->addChild(inside);
    scene->addChild(clip);
    eng::Label* label = eng::Label::createWithSystemFont("Quillmere", "arial", 48);
    label->setPosition(512, 100);
    scene->addChild(label);
    return scene;
}

eng::Image* captureOf(eng::Scene* scene) {
    eng::Renderer& r = *eng::Director::getInstance()->getRenderer();
    r.beginFrame();
    scene->visit(r, eng::Affine::identity(), 0);
    r.endFrame();
    eng::Image* image = eng::captureScreen();
    // The extra reference keeps the image alive when the caller drains the pool; the test releases
    // it at the end.
    image->retain();
    return image;
}

TEST(SdlWindow, CaptureMatchesTheHeadlessCapture) {
    // Declared first, so the server outlives everything below and is stopped only after the
    // back-end has been shut down.
    OwnXServer server;
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display and no Xvfb";
    if (!eng::startRenderBackend(eng::BackendKind::Sdl)) {
        eng::stopRenderBackend();
        GTEST_SKIP() << "no SDL window";
    }
    eng::Image* windowed = captureOf(testScene());
    // Frees the first scene and its textures while the back-end they were made with is still
    // running, before the next one starts.
    eng::AutoreleasePool::drain();
    ASSERT_TRUE(eng::startRenderBackend(eng::BackendKind::Egl));
    eng::Image* headless = captureOf(testScene());
    eng::AutoreleasePool::drain();
    eng::Director::resetInstance();
    eng::stopRenderBackend();

    ASSERT_EQ(windowed->getWidth(), headless->getWidth());
    ASSERT_EQ(windowed->getHeight(), headless->getHeight());
    // Both back-ends must agree on each pixel, within the usual tolerance of 2 per channel.
    int differing = 0;
    for (int y = 0; y < headless->getHeight(); ++y)
        for (int x = 0; x < headless->getWidth(); ++x)
            if (!test::near(test::pixel(windowed, x, y), test::pixel(headless, x, y))) ++differing;
    EXPECT_EQ(differing, 0);
    // And the scene really drew: the clip shows green, the background blue-grey.
    EXPECT_TRUE(test::near(test::pixel(headless, 700, 767 - 300), {0, 200, 0, 255}));
    EXPECT_TRUE(test::near(test::pixel(headless, 900, 767 - 700), {30, 60, 90, 255}));
    windowed->release();
    headless->release();
}

}  // namespace
