#pragma once
// The title screen.
#include "eng/Layer.h"

namespace eng {
class Scene;
}

class MainScreen : public eng::Layer {
public:
    static eng::Scene* createScene();
    static MainScreen* create();
    bool init() override;
};
