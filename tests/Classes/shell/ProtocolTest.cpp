/*
 * Checks the behaviour that level screens inherit from LevelLayer: back key delay, touch gating,
 * praise voices and the single exit to the map. A small probe layer takes the row of a real screen
 * class, so the rules run under real settings without that screen's content. Most tests boot a
 * probe in a fresh harness, move the clock by hand and then read the recorded trace of
 * transitions, audio and bridge calls. Since delays count from the boot, the order of steps and
 * advances inside a test matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <span>

#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/Harness.h"
#include "eng/Random.h"
#include "eng/Scene.h"
#include "care/BathView.h"
#include "care/Hair_view.h"
#include "care/Spa_View.h"
#include "shell/Globals.h"
#include "shell/LevelProtocol.h"
#include "shell/LevelScreen.h"
#include "shell/Story_view.h"
#include "studio/NailView.h"
#include "studio/Phase2_MakeupView.h"
#include "../support/LevelHarness.h"

using eng::Vec2;
using eng::harness::Harness;

namespace {

// A layer that follows the protocol under a real class's row and counts its touches.
template <const ProtocolRow& Row>
class ProbeLayer : public LevelLayer<ProbeLayer<Row>> {
public:
    // Taken from the real class's row, so a change to that row also changes what the probe is
    // tested under.
    static constexpr ProtocolRow kRow = Row;
    bool init() override {
        if (!eng::Layer::init()) return false;
        this->sendScreenName();
        this->attachTouchListener();
        this->setupBackKey();
        return true;
    }
    // The count rises only when a touch gets past the gating, so began staying at 0 is how the
    // tests see that input was blocked.
    bool onTouchesBegan(eng::Touch*, eng::Event*) {
        ++began;
        return true;
    }
    void onTouchesMoved(eng::Touch*, eng::Event*) {}
    void onTouchesEnded(eng::Touch*, eng::Event*) { ++ended; }
    // These wrappers let a test call the base's steps directly; this-> is required because the
    // base class depends on the template parameter.
    void praise(std::span<const char* const> clips) { this->playPraise(clips); }
    bool leave(float fade, const std::function<void()>& between = {}) { return this->leaveForMap(fade, between); }
    bool press(eng::Node* button, const HomePress& how) { return this->pressHome(button, how); }
    bool leavingNow() const { return this->isLeaving(); }
    unsigned char backKeyOff() const { return this->KeyBackOff; }
    int began = 0, ended = 0;
};

// Spa_View: flag style 3 s, dispatcher gating. BathView: listener style 2 s, no input switch,
// no promotion calls. Hair_view: listener style 1 s, own-listener gating.
using FlagLayer = ProbeLayer<Spa_View::kRow>;
using ListenerLayer = ProbeLayer<BathView::kRow>;
using OwnLayer = ProbeLayer<Hair_view::kRow>;

// Globals are reset before the layer is created, so nothing left by an earlier test reaches its
// init. The caller's harness must already exist. The scene owns the returned layer, so the pointer
// is good only while that scene is kept.
template <class L>
L* boot(Harness& h) {
    resetGlobals();
    auto* layer = L::create();
    auto* scene = eng::Scene::create();
    scene->addChild(layer);
    h.runScene(scene);
    h.step();
    return layer;
}

using levelentry::leftForLevelMap;

}  // namespace

TEST(Protocol, BackKeyWorksOnlyAfterTheClassDelay) {
    // std::function hides the layer type, which lets three different template instances share one
    // table.
    struct Case {
        const char* name;
        double delay;
        std::function<void(Harness&)> boot;
    };
    const Case cases[] = {
        {"flag", 3.0, [](Harness& h) { boot<FlagLayer>(h); }},
        {"listener", 2.0, [](Harness& h) { boot<ListenerLayer>(h); }},
        {"own", 1.0, [](Harness& h) { boot<OwnLayer>(h); }},
    };
    for (const Case& c : cases) {
        Harness h;
        c.boot(h);
        // The key is tried 0.1 s either side of the delay, for the flag style at 2.9 s and 3.1 s.
        // The early press must be dropped, not saved up for later.
        h.advanceTo(c.delay - 0.1);
        h.keyBack();
        h.step(2);
        EXPECT_TRUE(h.events("transition").empty()) << c.name;
        h.advanceTo(c.delay + 0.1);
        h.keyBack();
        h.step(2);
        EXPECT_TRUE(leftForLevelMap(h)) << c.name;
        const auto audio = h.events("audio");
        EXPECT_TRUE(std::any_of(audio.begin(), audio.end(),
                                [](const auto& e) { return e.fields["op"] == "stopAllEffects"; }))
            << c.name;
        h.advance(1.2);
        EXPECT_NE(h.find<LevelScreen>(), nullptr) << c.name;
    }
}

TEST(Protocol, BackKeyFirstClosesAnOpenStoryOverlay) {
    Harness h;
    auto* layer = boot<ListenerLayer>(h);
    layer->addChild(Story_view::create(2), 10000, kStoryOverlayTag);
    // 2.5 s is past this row's 2 s delay, so the key is live and the first press is spent on the
    // overlay alone.
    h.advanceTo(2.5);
    h.keyBack();
    h.step(2);
    EXPECT_EQ(layer->getChildByTag(kStoryOverlayTag), nullptr);
    EXPECT_TRUE(h.events("transition").empty());
    h.keyBack();
    h.step(2);
    EXPECT_TRUE(leftForLevelMap(h));
}

TEST(Protocol, ScreenNamesAndPromotionCallsFollowTheTable) {
    {
        Harness h;
        boot<FlagLayer>(h);
        EXPECT_EQ(h.analyticsScreens(), std::vector<std::string>{"Quillmere : Spa_View"});
        std::vector<std::string> methods;
        for (const auto& e : h.events("bridge")) methods.push_back(e.fields["method"]);
        EXPECT_EQ(methods, (std::vector<std::string>{"sendScreen", "ZelPromotion_ShowHomeScreenPopup",
                                                     "ZelPromotion_HideMoreButton"}));
    }
    {
        Harness h;
        boot<ListenerLayer>(h);
        EXPECT_EQ(h.events("bridge").size(), 1u);
    }
    // The text before the colon comes from the row and differs between screens, so it can't be
    // replaced by one shared prefix.
    EXPECT_EQ(screenNameFor(LevelScreen::kRow), "brindleway : LevelScreen");
    EXPECT_EQ(screenNameFor(Phase2_MakeupView::kRow), "Corvantis : Phase2_MakeupView");
    EXPECT_EQ(screenNameFor(kClippingFingerRow), "Ombrevale : Clipping_finger");
}

TEST(Protocol, TouchMethodGivesInputBackAfterTheLatestCall) {
    Harness h;
    auto* layer = boot<FlagLayer>(h);
    auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    // Even a delay of 0 switches input off at once and gives it back only when later frames run.
    layer->Touch_Method(0);
    EXPECT_FALSE(dispatcher->isEnabled());
    h.step(2);
    EXPECT_TRUE(dispatcher->isEnabled());

    // The second call comes at 0.5 s and moves the end from 1.0 s to 1.5 s. Input is therefore
    // still off at 1.4 s and back on at about 1.6 s. The tap made in between is lost, not
    // replayed, so began ends at 1.
    layer->Touch_Method(1.0f);
    h.advance(0.5);
    layer->Touch_Method(1.0f);
    h.advance(0.9);
    EXPECT_FALSE(dispatcher->isEnabled());
    h.tap(Vec2(500, 400));
    h.step();
    EXPECT_EQ(layer->began, 0);
    h.advance(0.2);
    EXPECT_TRUE(dispatcher->isEnabled());
    h.tap(Vec2(500, 400));
    h.step();
    EXPECT_EQ(layer->began, 1);
}

TEST(Protocol, OwnListenerGatingLeavesTheRestOfTheProcessAlone) {
    Harness h;
    auto* layer = boot<OwnLayer>(h);
    // DisableTouch blocks this layer while the shared dispatcher stays enabled; the later
    // Touch_Method call is what gives the layer its input back.
    layer->DisableTouch();
    h.tap(Vec2(100, 100));
    h.step();
    EXPECT_EQ(layer->began, 0);
    EXPECT_TRUE(eng::Director::getInstance()->getEventDispatcher()->isEnabled());
    layer->Touch_Method(0.5f);
    h.advance(0.6);
    h.tap(Vec2(100, 100));
    h.step();
    EXPECT_EQ(layer->began, 1);
    EXPECT_EQ(layer->ended, 1);
}

TEST(Protocol, ACancelledTouchReachesTheEndedHandler) {
    Harness h;
    auto* layer = boot<OwnLayer>(h);
    h.touchDown(0, Vec2(200, 200));
    h.step();
    // The probe has no handler for cancelled touches, so ended can reach 1 only if the base passes
    // the cancel on to onTouchesEnded.
    h.touchCancel(0, Vec2(210, 200));
    h.step();
    EXPECT_EQ(layer->began, 1);
    EXPECT_EQ(layer->ended, 1);
}

TEST(Protocol, KeyBackOffRestartsItsCountdown) {
    Harness h;
    auto* layer = boot<FlagLayer>(h);
    layer->KeyBackOFF(10);
    h.advance(5);
    // The second call, at 5 s, replaces the first countdown: the key stays off until 105 s. It is
    // still off at 104 s, although the first call alone would have ended at 10 s.
    layer->KeyBackOFF(100);
    h.advance(99);
    EXPECT_EQ(layer->backKeyOff(), 1);
    h.advance(1.1);
    EXPECT_EQ(layer->backKeyOff(), 0);
}

TEST(Protocol, PraiseStopsTheLastVoiceAndPicksRModN) {
    Harness h;
    auto* layer = boot<ListenerLayer>(h);
    eng::setRandomSequence({7, 2});
    constexpr const char* clips[] = {"a.mp3", "b.mp3", "c.mp3"};
    layer->praise(clips);
    layer->praise(clips);
    const auto audio = h.events("audio");
    // Each praise records a stop and then a play. The first stop carries id 0 because no voice has
    // played yet; the second carries the id of the clip before it.
    ASSERT_EQ(audio.size(), 4u);
    EXPECT_EQ(audio[0].fields["op"], "stopEffect");
    EXPECT_EQ(audio[0].fields["id"], 0);
    EXPECT_EQ(audio[1].fields["file"], "b.mp3");  // 7 mod 3
    EXPECT_EQ(audio[2].fields["id"], audio[1].fields["id"]);
    EXPECT_EQ(audio[3].fields["file"], "c.mp3");  // 2 mod 3
}

TEST(Protocol, APraiseListsNullEntryIsASilentDraw) {
    Harness h;
    auto* layer = boot<ListenerLayer>(h);
    eng::setRandomSequence({0, 1});
    constexpr const char* clips[] = {"a.mp3", nullptr};
    layer->praise(clips);
    layer->praise(clips);
    const auto audio = h.events("audio");
    // Draw 0 gives a stop and a play, draw 1 lands on the null entry and gives only a stop, so
    // three events and not four.
    ASSERT_EQ(audio.size(), 3u);
    EXPECT_EQ(audio[1].fields["file"], "a.mp3");
    // The silent draw still stops the voice before it.
    EXPECT_EQ(audio[2].fields["op"], "stopEffect");
    EXPECT_EQ(audio[2].fields["id"], audio[1].fields["id"]);
}

TEST(Protocol, LeavingForTheMapHappensOnceWithEffectsStoppedFirst) {
    Harness h;
    auto* layer = boot<ListenerLayer>(h);
    // Holds how many audio events existed when the callback ran, so the event just before that
    // count shows what had been done by then.
    std::size_t audioAtBetween = 0;
    EXPECT_TRUE(layer->leave(0.5f, [&] { audioAtBetween = h.events("audio").size(); }));
    EXPECT_FALSE(layer->leave(0.5f));
    h.step(2);
    EXPECT_TRUE(levelentry::onlyRoundFadeTo(h, 0.5, "LevelScreen"));
    const auto audio = h.events("audio");
    ASSERT_GE(audioAtBetween, 1u);
    EXPECT_EQ(audio[audioAtBetween - 1].fields["op"], "stopAllEffects");
}

// The home press: tap sound, pressed look, a bounce of the row's scales and time, then the fade
// the row names; the leaving flag is taken at the tap or when the bounce ends.
TEST(Protocol, AHomePressBouncesThenLeavesByItsRow) {
    struct Case {
        const char* name;
        HomePress press;
        // Length of the whole bounce, down and up: twice the press's half, so 0.3 gives 0.6.
        double bounce;
        const char* fadeKind;
    };
    const Case cases[] = {
        {"round fade, flag at the end", {}, 0.2, "TransitionRoundFade"},
        {"plain fade, flag at the tap",
         {.pressed = {0.95f, 0.95f}, .half = 0.3f, .pressedLook = false, .fade = MapFade::Plain, .leaveAtTap = true},
         0.6, "fade"},
        {"round 1 s, flag at the tap", {.fadeTime = 1.0f, .leaveAtTap = true}, 0.2, "TransitionRoundFade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        auto* layer = boot<FlagLayer>(h);
        auto* button = eng::Node::create();
        layer->addChild(button);
        EXPECT_TRUE(layer->press(button, c.press));
        EXPECT_EQ(layer->leavingNow(), c.press.leaveAtTap);
        // The pressed look shows as an opacity of 254, one below full, which is enough to tell it
        // from an untouched button.
        EXPECT_EQ(button->getOpacity(), c.press.pressedLook ? 254 : 255);
        const auto audio = h.events("audio");
        ASSERT_FALSE(audio.empty());
        EXPECT_EQ(audio.back().fields["file"], "other button.mp3");
        h.advance(c.bounce / 2);
        EXPECT_NEAR(button->getScaleX(), c.press.pressed.x, 0.035f);  // the low point, a frame either side
        // Stops 0.02 s short of the end to show that no fade has begun, then steps 0.05 s across
        // it. With a 0.2 s bounce the checks fall at about 0.18 s and 0.23 s.
        h.advance(c.bounce / 2 - 0.02);
        EXPECT_TRUE(h.events("transition").empty());
        h.advance(0.05);
        const auto t = h.events("transition");
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].fields["kind"], c.fadeKind);
        // A plain fade is expected to last 0.5 s whatever fadeTime holds; a round fade lasts
        // fadeTime.
        EXPECT_EQ(t[0].fields["duration"], c.press.fade == MapFade::Plain ? 0.5 : c.press.fadeTime);
        EXPECT_TRUE(layer->leavingNow());
    }
}

TEST(Protocol, AHomePressAfterAnotherExitDoesNotLeaveTwice) {
    for (const bool atTap : {false, true}) {
        Harness h;
        auto* layer = boot<FlagLayer>(h);
        auto* button = eng::Node::create();
        layer->addChild(button);
        EXPECT_TRUE(layer->leave(1.0f));
        // With the flag taken at the tap, the press finds the layer already leaving and is
        // refused. Otherwise it is accepted and bounces, but must find the flag taken when the
        // bounce ends. Both ways only the first transition is recorded.
        EXPECT_EQ(layer->press(button, {.leaveAtTap = atTap}), !atTap);
        h.advance(0.5);
        EXPECT_EQ(h.events("transition").size(), 1u) << atTap;
    }
}

TEST(Protocol, UINevigateFadesToTheLevelMap) {
    Harness h;
    auto* layer = boot<FlagLayer>(h);
    // This exit needs no button and uses the plain fade, not the round one.
    layer->UINevigate(1);
    h.step(2);
    const auto t = h.events("transition");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fields["kind"], "fade");
    EXPECT_EQ(t[0].fields["duration"], 0.5);
    const auto lines = h.debugLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "GO TO Level Screen"), lines.end());
}
