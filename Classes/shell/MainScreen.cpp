#include "shell/MainScreen.h"

#include "eng/Scene.h"
#include "shell/GoogleAnalytics.h"
#include "shell/Navigation.h"

eng::Scene* MainScreen::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (MainScreen* layer = create()) scene->addChild(layer);
    return scene;
}

MainScreen* MainScreen::create() { return eng::create<MainScreen>(); }

bool MainScreen::init() {
    if (!Layer::init()) return false;
    GoogleAnalytics::sendScreen("Quillmere : MainScreen");
    return true;
}

eng::Scene* makeMainScreenScene() { return MainScreen::createScene(); }
