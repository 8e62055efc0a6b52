#pragma once
// The first scene: one full-screen picture for one second, then the title screen.
#include "eng/Layer.h"

namespace eng {
class Scene;
class Sprite;
}

class SplashScreen : public eng::Layer {
public:
    static eng::Scene* createScene();
    static SplashScreen* create();
    bool init() override;
    void RunMyScene(float elapsed);

private:
    eng::Sprite* splash = nullptr;  // a child of the layer
};
