#pragma once
// Level 9, the car repair: five tools on a panel and three repair popups.
#include "shell/LevelProtocol.h"

class CarView : public LevelLayer<CarView> {
public:
    static constexpr const char* kClassName = "CarView";
    static constexpr int kStory = 9;

    bool init() override;
    // The story is over; the car comes forward with the repair.
    void StartView();
};
