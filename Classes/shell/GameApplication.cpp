/*
 * Brings the game up and carries it through backgrounding. appInitEntry makes the application
 * object once; applicationDidFinishLaunching sets up the view, settings, layout globals and entry
 * handlers before it runs the splash scene, and makes the banner and promotion calls last. The
 * background and foreground handlers mirror each other, with the music and effects switches from
 * Globals deciding which volumes come back.
 */
#include "shell/GameApplication.h"

#include <memory>

#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/GLView.h"
#include "eng/Log.h"
#include "eng/NativeBridge.h"
#include "eng/UserDefault.h"
#include "shell/AndroidCall.h"
#include "shell/AndroidClasses.h"
#include "shell/GoogleAnalytics.h"
#include "shell/Globals.h"
#include "shell/NativeEntryPoints.h"
#include "shell/SceneScale.h"
#include "shell/SplashScreen.h"
#include "shell/demoClass.h"
#include "toolkit/SpineDataCache.h"

namespace {

constexpr int kEnglish = 13;
constexpr double kFrameInterval = 1.0 / 60.0;
constexpr float kDesignWidth = 1024, kDesignHeight = 768;

// The ad-layout settings every launch writes, in this order.
void writeAdLayoutSettings() {
    eng::UserDefault& settings = *eng::UserDefault::getInstance();
    settings.setFloatForKey("AdScaleRatio", 1.0f);
    settings.flush();
    settings.setFloatForKey("Scale_Ratio", 1.0f);
    settings.flush();
    settings.setBoolForKey("Ad_Gravity_Bottom", true);
    settings.flush();
}

// Empty until appInitEntry fills it; as a function-local static it is built on first use, whatever
// the order of static initialisation elsewhere.
std::unique_ptr<GameApplication>& theApplication() {
    static std::unique_ptr<GameApplication> app;
    return app;
}

}  // namespace

GameApplication::GameApplication() = default;
GameApplication::~GameApplication() = default;

void GameApplication::initGLContextAttrs() { setGLContextAttrs({8, 8, 8, 8, 24, 8}); }

bool GameApplication::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    // A view that is already set is kept; either way one must be in place before the design
    // resolution is set on it below.
    if (!director->getOpenGLView()) director->setOpenGLView(eng::GLView::create("AndroidSampleProject"));

    demoClass::My_LanguageCodeIs(kEnglish);
    SpineDataCache::resetRegistry();
    SpineDataCache::install();
    writeAdLayoutSettings();
    GoogleAnalytics::setTrackerWithTrackingId(GoogleAnalytics::trackerIdSetting());

    // Set before the first scene is made: squeezeLayout reads isIphone5 while a level layer is
    // being initialised, so a layer built earlier would stay unsqueezed.
    isIphone5 = true;
    I5_Width = 132;
    BtnScaleY = 0.8f;

    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);
    director->setProjection2D();
    director->getOpenGLView()->setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::ExactFit);

    installSceneScaleRule();
    registerNativeEntryHandlers();
    director->runWithScene(SplashScreen::createScene());

    demoClass::Initialize_AdmobBanner();
    demoClass::LoadZelPromotion();
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    eng::Director::getInstance()->pause();
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    audio->pauseAllEffects();
    audio->setEffectsVolume(0.0f);
    // The music keeps playing, silently.
    audio->setBackgroundMusicVolume(0.0f);
}

void GameApplication::applicationWillEnterForeground() {
    eng::Director::getInstance()->resume();
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    audio->resumeAllEffects();
    // A volume comes back only if its switch is on: with music 1 and effects 0, music returns to
    // 1.0 while effects stay at the 0.0 set on the way out.
    if (music == 1) audio->setBackgroundMusicVolume(1.0f);
    if (effects == 1) audio->setEffectsVolume(1.0f);
}

void GameApplication::showFullScreenAd() {
    // demoClass::ShowFullScreenAd has already recorded the call under its own name.
    eng::NativeBridge::getInstance()->callStatic(android::kActivityBase, "showInterstitialAd", "()V", {});
}

void appInitEntry() {
    eng::logTagged("main", eng::LogPriority::Debug, "app init: creating the application");
    // A repeated call logs again but keeps the first object.
    if (!theApplication()) theApplication() = std::make_unique<GameApplication>();
}
