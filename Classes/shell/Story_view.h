#pragma once
// The story overlay at the start of every level: a story picture, its narration, a skip
// button; when it closes it starts the level.
#include "shell/LevelProtocol.h"

class Story_view : public LevelLayer<Story_view> {
public:
    static constexpr const char* kClassName = "Story_view";
    static Story_view* create(int story);
    bool init(int story);
    // Stops the narration, starts the level under it (its StartView) and removes itself.
    void CloseStory();
    bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    void onTouchesEnded(eng::Touch* touch, eng::Event* event);
    void onKeyReleased(eng::KeyCode, eng::Event*) override {}

private:
    int story_ = 0;
};
