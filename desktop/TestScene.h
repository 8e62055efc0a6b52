#pragma once
// A small scene that shows the renderer at work: colour layers, a rotating sprite, a clipped
// area, a label and a progress ring. Shown with --test-scene.
#include "eng/Scene.h"

eng::Scene* createRendererTestScene();
