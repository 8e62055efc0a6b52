#pragma once
// The scene of a level whose layer is made with arguments. The rest of a level's entry (story
// overlay, back key, touch listener, squeeze) is LevelLayer::initLevel, read from its row.
#include "eng/Scene.h"
#include "shell/LevelProtocol.h"

// A new scene holding `layer` at z 0 (an empty scene when the layer failed). Levels without
// arguments use LevelLayer::createScene.
template <class Level>
eng::Scene* sceneWithLevel(Level* layer) {
    eng::Scene* scene = eng::Scene::create();
    if (layer) scene->addChild(layer, 0);
    return scene;
}
