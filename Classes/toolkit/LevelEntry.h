#pragma once
// The pieces every level's entry shares: the scene holding the level's layer, the story
// overlay over the layer, and the layout squeeze.
#include "eng/Node.h"
#include "eng/Scene.h"
#include "shell/Globals.h"
#include "shell/LevelProtocol.h"
#include "shell/Story_view.h"

inline constexpr int kStoryOverlayZOrder = 10000;
inline constexpr float kLayoutSqueeze = 0.8f;

// A new scene holding `layer` at z 0 (an empty scene when the layer failed). Levels without
// arguments use LevelLayer::createScene.
template <class Level>
eng::Scene* sceneWithLevel(Level* layer) {
    eng::Scene* scene = eng::Scene::create();
    if (layer) scene->addChild(layer, 0);
    return scene;
}

// The story overlay of `story` over `layer`, where the level's back key looks for it.
inline void addStoryOverlay(eng::Node* layer, int story) {
    if (Story_view* overlay = Story_view::create(story)) layer->addChild(overlay, kStoryOverlayZOrder, kStoryOverlayTag);
}

// The layer's own horizontal squeeze on wide screens.
inline void squeezeLayout(eng::Node* layer) {
    if (isIphone5) layer->setScaleX(kLayoutSqueeze);
}
