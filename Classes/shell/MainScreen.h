#pragma once
// The title screen: the title cloud with its words, the talking girl with her idle playlist,
// heart particles, and the play, music, sound and share buttons.
#include <cstdint>
#include <string>
#include <vector>

#include "eng/Ref.h"
#include "eng/Types.h"
#include "shell/LevelProtocol.h"

namespace eng {
class ParticleSystem;
class Scene;
class SkeletonNode;
class Sprite;
}

class MainScreen : public LevelLayer<MainScreen> {
public:
    static constexpr ProtocolRow kRow{.className = "MainScreen", .back = BackKeyStyle::Flag, .backDelay = 3.0f,
                                      .input = InputGating::Dispatcher, .storyOverlay = false, .squeeze = false};
    static constexpr const char* kSharedPicture = "Image_Save.png";

    // Defined where the sprites its members hold are complete types.
    static eng::Scene* createScene();
    bool init() override;

    // Timers of the set-up.
    void ViewEntry(float);
    void ShowPopup(float);
    void Start_Vocal(float);
    // Every frame: keeps the girl's playlist filled and starts the voice of a new animation.
    void randomAnimation(float);

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    void onTouchesEnded(eng::Touch* touch, eng::Event* event);
    // The back key goes to the Android side.
    void onKeyReleased(eng::KeyCode code, eng::Event* event) override;

    // Read by tests.
    eng::Sprite* background() const { return background_; }
    eng::SkeletonNode* character() const { return character_; }
    eng::Sprite* titlePart(std::size_t i) const { return titleParts_.at(i).get(); }
    eng::Sprite* playButton() const { return playButton_; }
    eng::Sprite* soundButton() const { return soundButton_; }
    eng::Sprite* musicButton() const { return musicButton_; }
    eng::Sprite* shareButton() const { return shareButton_; }
    eng::ParticleSystem* heartParticles() const { return heartParticles_; }

private:
    void buildTitle();
    void startButtonPulses();
    void pressPlay();
    void toggleMusic();
    void toggleSound();
    void share();
    // Draws the screen without its buttons at vertical scale 1 and saves it; true when written.
    bool savePicture();
    void tapCloud();
    void tapCharacter();
    eng::Vec2 touchPointOf(eng::Touch* touch) const;

    std::uint32_t voiceId_ = 0;
    eng::Vec2 touchPoint_;
    int touchEndCount_ = 0;
    eng::Sprite* background_ = nullptr;  // its running actions lock the switches and share
    eng::SkeletonNode* character_ = nullptr;
    std::vector<std::string> tapList_;
    std::string currentAnimation_;
    // 0 the cloud, 1 to 5 the title words, 6 the heart.
    std::vector<eng::RefPtr<eng::Sprite>> titleParts_;
    eng::Sprite* playButton_ = nullptr;
    eng::Sprite* soundButton_ = nullptr;
    eng::Sprite* musicButton_ = nullptr;
    eng::Sprite* shareButton_ = nullptr;
    eng::ParticleSystem* heartParticles_ = nullptr;
};
