#pragma once
// The level map.
#include "shell/LevelProtocol.h"

namespace eng {
class Scene;
}

class LevelScreen : public LevelLayer<LevelScreen> {
public:
    static constexpr const char* kClassName = "LevelScreen";
    static eng::Scene* createScene();
    bool init() override;
    bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    void onTouchesEnded(eng::Touch* touch, eng::Event* event);
};
