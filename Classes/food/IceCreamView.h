#pragma once
// Level 10, the ice-cream branch: a fruit ice cream made in seven steps in one kitchen.
#include "shell/LevelProtocol.h"

namespace eng {
class Scene;
class Sprite;
}

class IceCreamView : public LevelLayer<IceCreamView> {
public:
    static constexpr ProtocolRow kRow{.className = "IceCreamView", .back = BackKeyStyle::Listener, .backDelay = 2.0f,
                                      .promotion = false, .story = 10};
    static constexpr const char* kBackground = "PopupCornView_BG.png";

    bool init() override;
    // The story is over: the opening voices on the next frame.
    void StartView();
    // The two opening voices, run on the kitchen background, which they keep busy (3.3 s).
    void Start_Vocal(float dt = 0);


private:
    eng::Sprite* kitchen = nullptr;  // the kitchen background, also the busy lock
};
