#pragma once
// The story overlay at the start of every level: a blinking character, the story's text
// picture and its narration, and a skip button. When it closes it starts the level under it
// (its StartView) and removes itself. It takes every touch while it is shown.
#include <array>
#include <cstdint>

#include "eng/Types.h"
#include "shell/LevelProtocol.h"

namespace eng {
class Sprite;
}

struct StoryRow {
    const char* narration;
    float length;  // seconds
};
// Stories 1 to 14 (index story - 1).
extern const std::array<StoryRow, 14> kStories;
// The narration and length of a story; none and 0 outside 1 to 14.
StoryRow storyFor(int story);

class Story_view : public LevelLayer<Story_view> {
public:
    static constexpr ProtocolRow kRow{.className = "Story_view", .swallow = true, .storyOverlay = false,
                                      .squeeze = false};
    static constexpr float kStartDelay = 1.5f;
    static constexpr float kCloseAfterNarration = 0.2f;

    static Story_view* create(int story);
    bool init(int story);
    // Shows the story's text and plays its narration; the overlay closes when it is over.
    void Story_create(int story);
    // Stops the narration, starts the level under it (its StartView) and removes itself.
    void CloseStory();
    bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    void onTouchesEnded(eng::Touch* touch, eng::Event* event);
    // The level's own back key closes the overlay.
    void onKeyReleased(eng::KeyCode, eng::Event*) override {}

    // Read by tests.
    eng::Sprite* skipButton() const { return skipButton_; }
    eng::Sprite* characterSprite() const { return characterSprite_; }
    eng::Sprite* storyText() const { return storyText_; }
    unsigned narrationId() const { return narrationId_; }

private:
    eng::Vec2 touchPoint_;
    int touchCount_ = 0;
    eng::Sprite* skipButton_ = nullptr;
    eng::Sprite* background_ = nullptr;
    eng::Sprite* storyPanel_ = nullptr;
    eng::Sprite* characterSprite_ = nullptr;
    eng::Sprite* storyText_ = nullptr;
    int characterNumber_ = 0;
    unsigned narrationId_ = 0;
    bool closed_ = false;
};
