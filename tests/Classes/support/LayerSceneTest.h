#pragma once
// A layer in a scene the harness runs, for the toolkit's parts to live in. Parts that must
// be there before the scene's first frame go in addParts().
#include <gtest/gtest.h>

#include "eng/Harness.h"
#include "eng/Layer.h"
#include "eng/Scene.h"
#include "shell/Globals.h"

struct LayerSceneTest : ::testing::Test {
    eng::harness::Harness h;
    eng::Layer* layer = nullptr;
    void SetUp() override {
        resetGlobals();
        layer = eng::Layer::create();
        auto* scene = eng::Scene::create();
        scene->addChild(layer);
        h.runScene(scene);
        addParts();
        h.step();
    }
    virtual void addParts() {}
};
