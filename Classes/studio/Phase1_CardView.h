#pragma once
// Level 3, the greeting card: paper, text, stickers and frames in seven categories.
#include "shell/LevelProtocol.h"

namespace eng {
class Scene;
}

class Phase1_CardView : public LevelLayer<Phase1_CardView> {
public:
    static constexpr const char* kClassName = "Phase1_CardView";
    static constexpr int kStory = 8;

    bool init() override;
    // The story is over; the card is playable as it is.
    void StartView();

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    void onTouchesEnded(eng::Touch* touch, eng::Event* event);
};
