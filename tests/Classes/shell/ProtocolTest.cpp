#include <gtest/gtest.h>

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
    static constexpr ProtocolRow kRow = Row;
    bool init() override {
        if (!eng::Layer::init()) return false;
        this->sendScreenName();
        this->attachTouchListener();
        this->setupBackKey();
        return true;
    }
    bool onTouchesBegan(eng::Touch*, eng::Event*) {
        ++began;
        return true;
    }
    void onTouchesMoved(eng::Touch*, eng::Event*) {}
    void onTouchesEnded(eng::Touch*, eng::Event*) { ++ended; }
    void praise(const std::vector<std::string>& clips) { this->playPraise(clips); }
    unsigned char backKeyOff() const { return this->KeyBackOff; }
    int began = 0, ended = 0;
};

// Spa_View: flag style 3 s, dispatcher gating. BathView: listener style 2 s, no input switch,
// no promotion calls. Hair_view: listener style 1 s, own-listener gating.
using FlagLayer = ProbeLayer<Spa_View::kRow>;
using ListenerLayer = ProbeLayer<BathView::kRow>;
using OwnLayer = ProbeLayer<Hair_view::kRow>;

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
    EXPECT_EQ(screenNameFor(LevelScreen::kRow), "brindleway : LevelScreen");
    EXPECT_EQ(screenNameFor(Phase2_MakeupView::kRow), "Corvantis : Phase2_MakeupView");
    EXPECT_EQ(screenNameFor(kClippingFingerRow), "Ombrevale : Clipping_finger");
}

TEST(Protocol, TouchMethodGivesInputBackAfterTheLatestCall) {
    Harness h;
    auto* layer = boot<FlagLayer>(h);
    auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    layer->Touch_Method(0);
    EXPECT_FALSE(dispatcher->isEnabled());
    h.step(2);
    EXPECT_TRUE(dispatcher->isEnabled());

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
    const std::vector<std::string> clips = {"a.mp3", "b.mp3", "c.mp3"};
    layer->praise(clips);
    layer->praise(clips);
    const auto audio = h.events("audio");
    ASSERT_EQ(audio.size(), 4u);
    EXPECT_EQ(audio[0].fields["op"], "stopEffect");
    EXPECT_EQ(audio[0].fields["id"], 0);
    EXPECT_EQ(audio[1].fields["file"], "b.mp3");  // 7 mod 3
    EXPECT_EQ(audio[2].fields["id"], audio[1].fields["id"]);
    EXPECT_EQ(audio[3].fields["file"], "c.mp3");  // 2 mod 3
}

TEST(Protocol, UINevigateFadesToTheLevelMap) {
    Harness h;
    auto* layer = boot<FlagLayer>(h);
    layer->UINevigate(1);
    h.step(2);
    const auto t = h.events("transition");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].fields["kind"], "fade");
    EXPECT_EQ(t[0].fields["duration"], 0.5);
    const auto lines = h.debugLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "GO TO Level Screen"), lines.end());
}
