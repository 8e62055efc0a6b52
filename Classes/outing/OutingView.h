#pragma once
// Level 11, the outing: by day on a beach, by night under the stars.
#include "shell/LevelProtocol.h"

namespace eng {
class Scene;
}

// The star-joining popup of the outing; its class comes with the outing's play.
inline constexpr ProtocolRow kStarJoinRow{.className = "OutingStarJoinView", .back = BackKeyStyle::Listener,
                                          .backDelay = 1.0f, .input = InputGating::OwnListener, .storyOverlay = false};

class OutingView : public LevelLayer<OutingView> {
public:
    static constexpr ProtocolRow kRow{.className = "OutingView", .back = BackKeyStyle::Listener, .backDelay = 1.0f,
                                      .input = InputGating::OwnListener};
    static constexpr int kDayStory = 12;
    static constexpr int kNightStory = 13;
    static constexpr const char* kOpeningVoice = "a perfect place and a perfect momennt.mp3";

    // The outing and its story overlay: story 12 by day, 13 by night.
    static eng::Scene* createScene(bool day);
    bool init() override;
    void update(float dt) override;
    // The story is over: the opening on the next frame.
    void StartView();
    void Start_Vocal(float dt = 0);


private:
};
