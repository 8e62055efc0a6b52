#pragma once
// The protocol every screen layer follows: how it is built, takes touches and the back key,
// pauses input, leaves, and plays its praise voice. Each class derives from LevelLayer<Self>
// and holds its own row, `static constexpr ProtocolRow kRow`, read at compile time; the rest
// is here once.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerKeyboard.h"
#include "eng/EventListenerTouch.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "shell/Navigation.h"
#include "shell/Random.h"
#include "toolkit/Helpers.h"
#include "toolkit/ToolState.h"

enum class BackKeyStyle { None, Flag, Listener };
enum class InputGating { None, Dispatcher, OwnListener };

inline constexpr std::string_view kQuillmere = "Quillmere";

// How a level's home (or done) button leaves for the level map: what differs between levels.
enum class MapFade { Plain, Round };
struct HomePress {
    eng::Vec2 pressed{0.9f, 0.9f};  // the bounce's scale at its low point
    eng::Vec2 rest{1.0f, 1.0f};     // and the scale it comes back to
    float half = 0.1f;              // seconds each way
    bool pressedLook = true;        // opacity 254 at the tap
    MapFade fade = MapFade::Round;  // Plain: UINevigate's 0.5 s fade
    float fadeTime = 0.5f;          // the round fade's length
    bool leaveAtTap = false;        // the leaving flag set at the tap, else when the bounce ends
};

struct ProtocolRow {
    std::string_view className;
    std::string_view titleWord = kQuillmere;  // the analytics title word
    BackKeyStyle back = BackKeyStyle::None;
    float backDelay = 0;         // seconds after set-up until the back key works
    InputGating input = InputGating::None;
    bool swallow = false;        // the touch listener swallows what it takes
    bool promotion = true;       // init hides the maker's promotion button and popup
    bool storyOverlay = true;    // the back key first closes an open story overlay
    bool backSwitchesInput = true;  // leaving by the back key switches input off as the class gates it
    int story = 0;               // the story the standard entry shows over the level, 0 none
    bool squeeze = true;         // the standard entry squeezes the layer on wide screens
};

// "Quillmere : BathView".
std::string screenNameFor(const ProtocolRow& row);
// The analytics name and, where the row says so, the promotion calls.
void sendScreenAndPromotion(const ProtocolRow& row);

inline constexpr int kStoryOverlayTag = 1012;
inline constexpr int kStoryOverlayZOrder = 10000;
inline constexpr float kLayoutSqueeze = 0.8f;

// The story overlay of `story` over `layer`, where the level's back key looks for it.
void addStoryOverlay(eng::Node* layer, int story);
// The layer's own horizontal squeeze on wide screens.
void squeezeLayout(eng::Node* layer);
inline constexpr const char* kBackKeyOffKey = "KB";

template <class Self>
class LevelLayer : public eng::Layer {
public:
    static Self* create() { return eng::create<Self>(); }
    // A new engine scene holding a new layer of this class at the default z-order and tag.
    static eng::Scene* createScene() {
        eng::Scene* scene = eng::Scene::create();
        if (Self* layer = Self::create()) scene->addChild(layer);
        return scene;
    }

    // The touch handlers a class replaces with its own; until it does, the layer takes every
    // touch and does nothing with it.
    bool onTouchesBegan(eng::Touch*, eng::Event*) { return true; }
    void onTouchesMoved(eng::Touch*, eng::Event*) {}
    void onTouchesEnded(eng::Touch*, eng::Event*) {}

    // The standard entry of a level: the layer, its screen name, what the class prepares
    // before its story (prepareEntry), the story overlay of its row, the back key, the touch
    // listener and the squeeze.
    bool initLevel() {
        if (!eng::Layer::init()) return false;
        sendScreenName();
        self().prepareEntry();
        if (row().story != 0) addStoryOverlay(this, row().story);
        setupBackKey();
        attachTouchListener();
        if (row().squeeze) squeezeLayout(this);
        return true;
    }

    // --- dispatcher gating: the whole process's input ------------------------------------
    void Touch_Enable() { dispatcher()->setEnabled(true); }
    void Touch_Disable() { dispatcher()->setEnabled(false); }
    // --- own-listener gating: this layer's touch listener only ---------------------------
    void EnableTouch() {
        if (touchListener) touchListener->setEnabled(true);
    }
    void DisableTouch() {
        if (touchListener) touchListener->setEnabled(false);
    }
    // Input off now and back t seconds later (0: the next frame); the latest call decides.
    void Touch_Method(float t) {
        switchInput(false);
        unschedule(&LevelLayer::inputOnLater);
        scheduleOnce(&LevelLayer::inputOnLater, t);
    }

    // --- flag-style back key --------------------------------------------------------------
    void EnabledKeyBack() {
        auto* keys = eng::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](eng::KeyCode code, eng::Event* event) { self().onKeyReleased(code, event); };
        dispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    }
    void KeyBackOFF(float t) {
        KeyBackOff = 1;
        unschedule(kBackKeyOffKey);
        scheduleOnce([this](float) { ManageKeyBack(); }, t, kBackKeyOffKey);
    }
    void ManageKeyBack() { KeyBackOff = 0; }

    // --- listener-style back key ----------------------------------------------------------
    void EnableKeyBack() {
        if (keyListener) keyListener->setEnabled(true);
    }
    void DisableKeyBack() {
        if (keyListener) keyListener->setEnabled(false);
    }

    // The standard back key of a level.
    void onKeyReleased(eng::KeyCode code, eng::Event*) override {
        if (code != eng::KeyCode::KEY_BACK) return;
        if (row().storyOverlay && closeStoryOverlay(getChildByTag(kStoryOverlayTag))) return;
        leaveByBackKey();
    }

    // Leaves for the level map with the engine's 0.5 s fade (only 1 is used).
    void UINevigate(int) {
        eng::AudioEngine::getInstance()->stopAllEffects();
        Touch_Method(0);
        eng::log("GO TO Level Screen");
        eng::Director::getInstance()->replaceScene(makeFade(0.5f, makeLevelScreenScene()));
    }

protected:
    static constexpr const ProtocolRow& row() { return Self::kRow; }

    // What a class sets up in its entry before the story overlay is made (the overlay draws
    // a random number, so a level's own draw comes first).
    void prepareEntry() {}

    // The analytics screen name and the promotion calls (start of every init).
    void sendScreenName() { sendScreenAndPromotion(row()); }

    // One touch at a time, bound to the class's onTouchesBegan/Moved/Ended. A touch the system
    // cancels reaches onTouchesEnded, so a drag never stays in the air.
    void attachTouchListener() {
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(row().swallow);
        listener->setRouteCancelToEnded(true);
        listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return self().onTouchesBegan(t, e); };
        listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { self().onTouchesMoved(t, e); };
        listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { self().onTouchesEnded(t, e); };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
        touchListener = listener;
    }

    // Flag style: the listener appears after the delay. Listener style: it exists at once,
    // switched off until the delay has passed.
    void setupBackKey() {
        const ProtocolRow& r = row();
        if (r.back == BackKeyStyle::Flag) {
            scheduleOnce(&LevelLayer::enabledKeyBackLater, r.backDelay);
        } else if (r.back == BackKeyStyle::Listener) {
            auto* keys = eng::EventListenerKeyboard::create();
            keys->onKeyReleased = [this](eng::KeyCode code, eng::Event* event) { self().onKeyReleased(code, event); };
            dispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
            keyListener = keys;
            keyListener->setEnabled(false);
            scheduleOnce(&LevelLayer::enableKeyBackLater, r.backDelay);
        }
    }

    // Step 3 of the standard back key: input off as the class gates it, actions and effects
    // stopped, and a 1 s round fade to the level map.
    void leaveByBackKey() {
        if (!startLeaving()) return;
        if (row().backSwitchesInput) switchInput(false);
        DisableKeyBack();
        self().beforeBackKeyLeave();
        stopAllActions();
        eng::AudioEngine::getInstance()->stopAllEffects();
        eng::Director::getInstance()->replaceScene(makeRoundFade(1.0f, makeLevelScreenScene()));
    }
    // Every exit of a level asks for its scene change through this: the first one accepted
    // sets the leaving flag, and later ones (another exit in the same moments) do nothing.
    bool startLeaving() {
        if (leaving) return false;
        leaving = true;
        return true;
    }
    bool isLeaving() const { return leaving; }

    // Extra work of a class before it leaves by the back key (NailView, Canteen_view).
    void beforeBackKeyLeave() {}

    // The praise voice: stop the last one, then clip r mod N of the level's list, keeping its id.
    // A null entry is a silent draw: the last voice stops and nothing plays.
    void playPraise(std::span<const char* const> clips) {
        eng::AudioEngine::getInstance()->stopEffect(voiceId);
        const char* clip = clips[arc4random() % clips.size()];
        if (clip) voiceId = playOnce(clip);
    }

    // Leaves once for the level map: effects stopped, `beforeSceneChange` (what a level does
    // between the two), and a round fade of `fade` seconds. False when an exit has gone already.
    bool leaveForMap(float fade = 0.5f, const std::function<void()>& beforeSceneChange = {}) {
        if (!startLeaving()) return false;
        roundFadeToMap(fade, beforeSceneChange);
        return true;
    }

    // A home (or done) button's press: the tap sound, the pressed look, the bounce, and the
    // level map. False when the press is refused (it leaves at the tap, and an exit has gone).
    bool pressHome(eng::Node* button, const HomePress& press) {
        if (press.leaveAtTap && !startLeaving()) return false;
        TapSound();
        if (press.pressedLook) setState(button, ToolState::Pressed);
        auto leave = [this, press] {
            if (!press.leaveAtTap && !startLeaving()) return;
            if (press.fade == MapFade::Plain) self().UINevigate(1);  // a class's own, where it has one
            else roundFadeToMap(press.fadeTime, {});
        };
        button->runAction(eng::Sequence::create(eng::ScaleTo::create(press.half, press.pressed.x, press.pressed.y),
                                                eng::ScaleTo::create(press.half, press.rest.x, press.rest.y),
                                                eng::CallFunc::create(std::move(leave))));
        return true;
    }

    eng::EventListenerTouchOneByOne* touchListener = nullptr;  // retained by the dispatcher
    eng::EventListenerKeyboard* keyListener = nullptr;         // listener style only
    unsigned char KeyBackOff = 0;                              // flag style only
    unsigned voiceId = 0;
    bool leaving = false;                                      // an exit has asked for the next scene

private:
    Self& self() { return static_cast<Self&>(*this); }
    static eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

    void switchInput(bool on) {
        switch (row().input) {
        case InputGating::Dispatcher: on ? Touch_Enable() : Touch_Disable(); break;
        case InputGating::OwnListener: on ? EnableTouch() : DisableTouch(); break;
        case InputGating::None: break;
        }
    }
    void roundFadeToMap(float fade, const std::function<void()>& beforeSceneChange) {
        eng::AudioEngine::getInstance()->stopAllEffects();
        if (beforeSceneChange) beforeSceneChange();
        eng::Director::getInstance()->replaceScene(makeRoundFade(fade, makeLevelScreenScene()));
    }
    void inputOnLater(float) { switchInput(true); }
    void enabledKeyBackLater(float) { self().EnabledKeyBack(); }
    void enableKeyBackLater(float) { self().EnableKeyBack(); }
};
