#pragma once
// Level 9, the car repair: five tools on a panel and three repair popups.
#include "shell/LevelProtocol.h"

namespace eng {
class Scene;
}

class CarView : public LevelLayer<CarView> {
public:
    static constexpr const char* kClassName = "CarView";
    static constexpr int kStory = 9;

    bool init() override;
    // The story is over; the car comes forward with the repair.
    void StartView();

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    void onTouchesEnded(eng::Touch* touch, eng::Event* event);
};
