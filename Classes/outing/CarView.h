#pragma once
// Level 9, the car repair: five tools on a panel and three repair popups.
#include "shell/LevelProtocol.h"

class CarView : public LevelLayer<CarView> {
public:
    static constexpr ProtocolRow kRow{.className = "CarView", .back = BackKeyStyle::Listener, .backDelay = 2.0f,
                                      .promotion = false, .story = 9};

    bool init() override;
    // The story is over; the car comes forward with the repair.
    void StartView();
};
