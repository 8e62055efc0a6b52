#pragma once
// The level map: a tall picture with houses, trees, lights and the eleven level badges,
// scrolled vertically with one finger. A badge tap opens its level 2.5 s later; the home
// button and the back key go back to the title screen.
#include <cstdint>
#include <vector>

#include "eng/Ref.h"
#include "eng/Types.h"
#include "shell/LevelProtocol.h"

namespace eng {
class Scene;
class Sprite;
}

class LevelScreen : public LevelLayer<LevelScreen> {
public:
    static constexpr ProtocolRow kRow{.className = "LevelScreen", .titleWord = "brindleway", .back = BackKeyStyle::Flag,
                                      .backDelay = 3.0f, .input = InputGating::Dispatcher, .storyOverlay = false,
                                      .squeeze = false};
    static constexpr int kPopupTag = 222;
    static constexpr int kLevels = 11;
    static constexpr float kTopScroll = -1280;  // the map layer's lowest y

    // Defined where the sprites its members hold are complete types.
    static eng::Scene* createScene();
    bool init() override;

    void ShowFullAd(float);
    void setClouds(float);
    void LoadingScreenCall(float);
    void Nevigate(float);
    // Home: a 0.5 s fade to the title screen (only 1 is used).
    void UINevigate(int);

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    void onTouchesEnded(eng::Touch* touch, eng::Event* event);
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    // Read by tests.
    eng::Layer* mapLayer() const { return mapLayer_; }
    eng::Sprite* homeButton() const { return homeButton_; }
    eng::Sprite* busyBackground() const { return backgrounds_[0]; }
    const std::vector<eng::RefPtr<eng::Sprite>>& badges() const { return badges_; }
    const std::vector<eng::RefPtr<eng::Sprite>>& trees() const { return trees_; }
    const std::vector<eng::RefPtr<eng::Sprite>>& houses() const { return houses_; }
    const std::vector<eng::RefPtr<eng::Sprite>>& lights() const { return lights_; }
    int selectedLevel() const { return selectedLevel_; }

private:
    bool busy() const;
    void buildMap();
    void tapBadge();
    eng::Vec2 touchPointOf(eng::Touch* touch) const;

    eng::Vec2 dragOffset_;
    eng::Vec2 tapStart_;
    eng::Vec2 touchPoint_;
    int touchCount_ = 0;
    float buttonScale_ = 0;
    eng::Sprite* homeButton_ = nullptr;
    eng::Layer* mapLayer_ = nullptr;
    eng::Sprite* backgrounds_[4] = {};
    std::vector<eng::RefPtr<eng::Sprite>> houses_, lights_, trees_, badges_;
    int selectedLevel_ = 0;
    // Touches that began while the map was busy: ignored until they end.
    std::vector<int> ignoredTouches_;
};
