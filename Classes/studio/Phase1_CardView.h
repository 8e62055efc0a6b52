#pragma once
// Level 3, the greeting card: paper, text, stickers and frames in seven categories.
#include "shell/LevelProtocol.h"

class Phase1_CardView : public LevelLayer<Phase1_CardView> {
public:
    static constexpr const char* kClassName = "Phase1_CardView";
    static constexpr int kStory = 8;

    bool init() override;
    // The story is over; the card is playable as it is.
    void StartView();
};
