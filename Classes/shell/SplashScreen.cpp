/*
 * Sets up a scene with a single layer, whose init hides the promotion button, centres the picture
 * and starts a one-shot timer. The timer's callback builds the title scene only then and replaces
 * this one with it.
 */
#include "shell/SplashScreen.h"

#include "eng/Director.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "shell/Globals.h"
#include "shell/MainScreen.h"
#include "shell/demoClass.h"

namespace {
constexpr float kShowSeconds = 1.0f;
}

eng::Scene* SplashScreen::createScene() {
    eng::Scene* scene = eng::Scene::create();
    // With no layer the scene is still returned, but empty and without the timer that leads on.
    if (SplashScreen* layer = create()) scene->addChild(layer);
    return scene;
}

SplashScreen* SplashScreen::create() { return eng::create<SplashScreen>(); }

bool SplashScreen::init() {
    if (!Layer::init()) return false;
    demoClass::ZelPromotion_HideMoreButton();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    splash = eng::Sprite::create("Splash.png");
    splash->setPosition(win.width / 2, win.height / 2);
    splash->setScale(POSX(), POSY());
    addChild(splash);
    scheduleOnce(&SplashScreen::RunMyScene, kShowSeconds);
    return true;
}

void SplashScreen::RunMyScene(float) { eng::Director::getInstance()->replaceScene(MainScreen::createScene()); }
