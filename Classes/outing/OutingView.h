#pragma once
// Level 11, the outing: by day on a beach, by night under the stars.
#include "shell/LevelProtocol.h"

namespace eng {
class Scene;
}

class OutingView : public LevelLayer<OutingView> {
public:
    static constexpr const char* kClassName = "OutingView";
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
