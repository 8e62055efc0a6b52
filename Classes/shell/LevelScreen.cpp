#include "shell/LevelScreen.h"

#include "eng/Scene.h"

eng::Scene* LevelScreen::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (LevelScreen* layer = create()) scene->addChild(layer);
    return scene;
}

eng::Scene* makeLevelScreenScene() { return LevelScreen::createScene(); }

bool LevelScreen::init() {
    if (!Layer::init()) return false;
    sendScreenName();
    attachTouchListener();
    setupBackKey();
    return true;
}

bool LevelScreen::onTouchesBegan(eng::Touch*, eng::Event*) { return true; }
void LevelScreen::onTouchesMoved(eng::Touch*, eng::Event*) {}
void LevelScreen::onTouchesEnded(eng::Touch*, eng::Event*) {}
