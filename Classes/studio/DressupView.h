#pragma once
// Level 8, dress-up: a skeleton girl dressed from eight tools by slot rules.
#include "shell/LevelProtocol.h"

class DressupView : public LevelLayer<DressupView> {
public:
    static constexpr const char* kClassName = "DressupView";
    static constexpr int kStory = 6;

    bool init() override;
    // The story is over; the dress tool opens with the panels.
    void StartView();
};
