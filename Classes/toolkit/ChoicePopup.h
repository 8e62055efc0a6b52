#pragma once
// A choice popup over the level map: two pictures in front of turning rays. A tap on a
// picture bounces it, sparkles, and 2 s later opens its scene through a 0.5 s round fade.
// Once a picture is taken both refuse further taps, so one choice makes one scene change.
// The back key (after 3 s) opens a fresh level map at once, without a transition.
// Each popup class derives from ChoicePopup<Self> and gives its two choices in
// `static const ChoicePair& choices()`.
#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"
#include "shell/Globals.h"
#include "shell/LevelProtocol.h"
#include "toolkit/Helpers.h"
#include "toolkit/ParticleSetup.h"

struct ChoiceOption {
    const char* picture;
    eng::Vec2 position;       // design units, in the popup's space
    float bounceBack;         // seconds of the scale back to 1 after the squash
    eng::Scene* (*scene)();   // the scene the choice opens
    bool stopEffects;         // all effects stop before the scene change
};

struct ChoicePair {
    ChoiceOption left, right;
    bool backDropsChoice;     // the back key stops the popup's actions (a pending choice)
};

template <class Self>
class ChoicePopup : public LevelLayer<Self> {
public:
    static constexpr const char* kBackground = "Complete_PopupBg.png";
    static constexpr const char* kRays = "Select_rays.png";
    static constexpr const char* kTapSound = "Other button.mp3";
    static constexpr int kBurstZOrder = 100;

    bool init() override {
        if (!eng::Layer::init()) return false;
        this->sendScreenName();
        const eng::Size win = eng::Director::getInstance()->getWinSize();
        background = createSprite(this, kBackground, eng::Vec2(win.width / 2, win.height / 2));
        squeezeLayout(this);
        burstLayer = ParticleSetup::create();
        if (burstLayer) this->addChild(burstLayer, kBurstZOrder);
        const ChoicePair& pair = Self::choices();
        leftRays = createSprite(this, kRays, pair.left.position);
        rightRays = createSprite(this, kRays, pair.right.position);
        leftRays->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.1, 5.0f)));
        rightRays->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.1, -5.0f)));
        leftOption = createSprite(this, pair.left.picture, pair.left.position);
        rightOption = createSprite(this, pair.right.picture, pair.right.position);
        touchLogCount = 0;
        this->scheduleOnce(&ChoicePopup::Start_Vocal, 1.0f);
        this->setupBackKey();
        this->attachTouchListener();
        return true;
    }

    // No opening voice: the audio engine is asked for an empty file name.
    void Start_Vocal(float = 0) { eng::AudioEngine::getInstance()->playEffect("", false, 1.0f, 0.0f, 1.0f); }
    void Tap_Sound() { eng::AudioEngine::getInstance()->playEffect(kTapSound, false, 1.0f, 0.0f, 1.0f); }

    // Every touch is claimed (and swallowed), on a picture or not.
    bool onTouchesBegan(eng::Touch* touch, eng::Event*) {
        touchPoint = this->convertToNodeSpace(touch->getLocation());
        if (choiceMade) return true;
        const ChoicePair& pair = Self::choices();
        if (accepts(leftOption)) choose(leftOption, pair.left);
        else if (accepts(rightOption)) choose(rightOption, pair.right);
        return true;
    }
    void onTouchesMoved(eng::Touch* touch, eng::Event*) { touchPoint = this->convertToNodeSpace(touch->getLocation()); }
    void onTouchesEnded(eng::Touch* touch, eng::Event*) {
        touchPoint = this->convertToNodeSpace(touch->getLocation());
        eng::log("[%d] Vec2(POSX*%.2f,POSY*%.2f)", touchLogCount, touchPoint.x / POSX(), touchPoint.y / POSY());
        ++touchLogCount;
    }

    // Once per popup: the flag stays set far longer than the popup lives.
    void onKeyReleased(eng::KeyCode code, eng::Event*) override {
        if (code != eng::KeyCode::KEY_BACK || this->KeyBackOff) return;
        this->KeyBackOFF(100);
        if (Self::choices().backDropsChoice) this->stopAllActions();
        eng::Director::getInstance()->replaceScene(makeLevelScreenScene());
    }

protected:
    eng::Vec2 touchPoint;
    int touchLogCount = 0;
    ParticleSetup* burstLayer = nullptr;
    eng::Sprite* background = nullptr;
    eng::Sprite* leftOption = nullptr;
    eng::Sprite* rightOption = nullptr;
    eng::Sprite* leftRays = nullptr;
    eng::Sprite* rightRays = nullptr;
    bool choiceMade = false;

private:
    // A picture takes the tap while its bounce lock is free.
    bool accepts(eng::Sprite* option) const {
        return option->getBoundingBox().containsPoint(touchPoint) && option->getNumberOfRunningActions() == 0;
    }

    void choose(eng::Sprite* option, const ChoiceOption& choice) {
        choiceMade = true;
        Tap_Sound();
        if (burstLayer) burstLayer->ResetParticle(false, option->getPosition(), 0.1f);
        option->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2, 0.5f),
                                                eng::ScaleTo::create(choice.bounceBack, 1.0f),
                                                eng::DelayTime::create(3.0)));
        this->runAction(eng::Sequence::create(eng::DelayTime::create(2.0), eng::CallFunc::create([this, &choice] {
            // A back press in the same frame has already asked for the level map.
            if (this->KeyBackOff) return;
            if (choice.stopEffects) eng::AudioEngine::getInstance()->stopAllEffects();
            eng::Director::getInstance()->replaceScene(makeRoundFade(0.5f, choice.scene()));
        })));
    }
};
