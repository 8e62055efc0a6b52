/*
 * Drives a headless engine through Harness and checks what it delivers, records, dumps and
 * captures. A test usually constructs the harness first, because the director, event dispatcher,
 * settings and audio it then uses are singletons reached through getInstance. A scene handed to
 * runScene is given a step before input is sent or results are read. Input goes in through tap,
 * drag and keyBack and arrives at the listeners of a probe layer; results come back through that
 * layer, through events(), dump() and debugLines(), or through a trace listener. Order matters,
 * since many checks index the recorded lists.
 */
#include "eng/Harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <type_traits>

#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerKeyboard.h"
#include "eng/EventListenerTouch.h"
#include "eng/Layer.h"
#include "eng/Scene.h"
#include "eng/Touch.h"
#include "eng/TransitionFade.h"
#include "eng/UserDefault.h"

using eng::Vec2;
using eng::harness::Harness;

// A harness owns the director, clock and back-ends it set up, for as long as it lives:
// neither copied nor moved.
static_assert(!std::is_copy_constructible_v<Harness> && !std::is_copy_assignable_v<Harness>);
static_assert(!std::is_move_constructible_v<Harness> && !std::is_move_assignable_v<Harness>);

namespace {

// A layer that records the touches and keys it receives.
class ProbeLayer : public eng::Layer {
public:
    static ProbeLayer* create() { return eng::create<ProbeLayer>(); }
    // The lambdas capture this as a plain pointer, so they are valid only while the layer lives.
    // Both listeners are registered with the layer itself as their node.
    bool init() override {
        if (!Layer::init()) return false;
        auto* touch = eng::EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
            // Coordinates are cut to whole numbers, so a tap at (100, 700) is noted as "began
            // 100,700" without decimals.
            seen.push_back("began " + std::to_string(int(t->getLocation().x)) + "," +
                           std::to_string(int(t->getLocation().y)));
            // Returning true claims the touch, which is what lets its moves and its end come to
            // this listener.
            return true;
        };
        // Moves are counted apart from the other events: a drag makes dozens of them, and in seen
        // they would shift the fixed indexes the test reads.
        touch->onTouchMoved = [this](eng::Touch*, eng::Event*) { ++moves; };
        touch->onTouchEnded = [this](eng::Touch*, eng::Event*) { seen.push_back("ended"); };
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);
        auto* keys = eng::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](eng::KeyCode code, eng::Event*) {
            seen.push_back("key " + std::to_string(static_cast<int>(code)));
        };
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
        return true;
    }
    // Touches and keys share this list in order of arrival, so a test can check one kind against
    // the other.
    std::vector<std::string> seen;
    int moves = 0;
};

// The layer becomes the scene's first child, so it is children[0] of the root in a dump and the
// one name in the scene event's "layers". A harness has to exist before this is called.
eng::Scene* sceneWith(eng::Node* layer) {
    auto* scene = eng::Scene::create();
    scene->addChild(layer);
    return scene;
}

}  // namespace

TEST(Harness, DeliversTouchesAndKeysInWindowCoordinates) {
    Harness h;
    auto* probe = ProbeLayer::create();
    h.runScene(sceneWith(probe));
    h.step();
    h.tap(Vec2(100, 700));
    h.step();
    // Half a second of dragging has to give at least 30 moves below, which is one for each frame
    // at 60 frames a second.
    h.drag(Vec2(10, 10), Vec2(110, 10), 0.5);
    h.step();
    h.keyBack();
    h.step();
    // An ASSERT, because the lines below index the list and would read past its end if an event
    // were lost.
    ASSERT_GE(probe->seen.size(), 5u);
    EXPECT_EQ(probe->seen[0], "began 100,700");
    EXPECT_EQ(probe->seen[1], "ended");
    EXPECT_EQ(probe->seen[2], "began 10,10");
    EXPECT_EQ(probe->seen[3], "ended");
    // The probe writes the key code as its integer value, and 6 is what keyBack delivers.
    EXPECT_EQ(probe->seen[4], "key 6");
    EXPECT_GE(probe->moves, 30);
}

TEST(Harness, RecordsScenesTransitionsAudioSettingsAndLogs) {
    Harness h;
    h.runScene(sceneWith(ProbeLayer::create()));
    h.step();
    // No such file exists, yet the call is still recorded, with id 0 in place of a playing sound.
    eng::AudioEngine::getInstance()->playEffect("missing effect.mp3");
    eng::UserDefault::getInstance()->setIntegerForKey("SpineIndex", 1);
    eng::UserDefault::getInstance()->flush();
    eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(0.5f, sceneWith(ProbeLayer::create())));
    // One second outlasts the 0.5 s fade, so the second scene has been recorded by the time the
    // events are read.
    h.advance(1.0);

    const auto scenes = h.events("scene");
    // The transition does not count as a scene of its own: the two are the first scene and the one
    // that the fade leads to.
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0].frame, 1u);
    EXPECT_EQ(scenes[0].fields["layers"], nlohmann::ordered_json::array({"ProbeLayer"}));
    const auto transitions = h.events("transition");
    ASSERT_EQ(transitions.size(), 1u);
    EXPECT_EQ(transitions[0].fields["kind"], "fade");
    EXPECT_FLOAT_EQ(transitions[0].fields["duration"].get<float>(), 0.5f);
    // The new scene is recorded when the fade is over, not when it starts. Asking for 0.45 s
    // instead of 0.5 s leaves about three frames of slack for where the steps fall.
    EXPECT_GT(scenes[1].t, transitions[0].t + 0.45);

    const auto audio = h.events("audio");
    ASSERT_FALSE(audio.empty());
    EXPECT_EQ(audio[0].fields["op"], "playEffect");
    EXPECT_EQ(audio[0].fields["file"], "missing effect.mp3");
    EXPECT_EQ(audio[0].fields["id"], 0);

    const auto settings = h.events("settings");
    // One event for the value set and one for the flush, in call order.
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_EQ(settings[0].fields["key"], "SpineIndex");
    EXPECT_EQ(settings[1].fields["op"], "flush");

    const std::string line = scenes[0].toJsonLine();
    // A search backwards from position 0 can match only at the very start, so this checks that "t"
    // is the first key of the line.
    EXPECT_EQ(line.rfind("{\"t\":", 0), 0u) << line;
    EXPECT_NE(line.find("\"ev\":\"scene\""), std::string::npos);
}

TEST(Harness, FindsNodesAndDumpsTheTree) {
    Harness h;
    auto* probe = ProbeLayer::create();
    auto* child = eng::Node::create();
    child->setTag(42);
    child->setName("marker");
    probe->addChild(child, 3);
    // Ten seconds is far longer than the single step below, so the action is still running when
    // the dump counts it.
    child->runAction(eng::DelayTime::create(10));
    h.runScene(sceneWith(probe));
    h.step();
    EXPECT_EQ(h.findByTag(42), child);
    EXPECT_EQ(h.findByName("marker"), child);
    EXPECT_EQ(h.find<ProbeLayer>(), probe);
    const auto tree = h.dump();
    EXPECT_EQ(tree["class"], "Scene");
    // Goes from the scene to the probe to the marker; each has a single child, so index 0 is
    // enough.
    const auto& marker = tree["children"][0]["children"][0];
    EXPECT_EQ(marker["tag"], 42);
    EXPECT_EQ(marker["z"], 3);
    EXPECT_EQ(marker["actions"], 1);
}

#include "eng/Sprite.h"

TEST(Harness, DumpsNameTheImageOfEachSprite) {
    Harness h;
    auto* scene = eng::Scene::create();
    scene->addChild(eng::Sprite::create("Splash.png"));
    scene->addChild(eng::Sprite::create("no such picture.png"));
    h.runScene(scene);
    h.step();
    const auto tree = h.dump();
    EXPECT_EQ(tree["children"][0]["image"], "Splash.png");
    // A sprite whose picture cannot be found is still created and dumped, with an empty image
    // name.
    EXPECT_EQ(tree["children"][1]["image"], "");
    // The root is no sprite and has no "image" key at all, which keeps it distinct from a sprite
    // without a picture.
    EXPECT_FALSE(tree.contains("image"));
}

TEST(Harness, EachHarnessStartsFresh) {
    {
        // The inner block destroys this harness before the next one is built, so the two never
        // exist together.
        Harness h;
        h.runScene(sceneWith(ProbeLayer::create()));
        h.step(5);
        eng::UserDefault::getInstance()->setBoolForKey("left over", true);
        // Flushing makes the check stricter: even a setting that was saved must not show up in the
        // next harness.
        eng::UserDefault::getInstance()->flush();
    }
    Harness h;
    EXPECT_EQ(h.runningScene(), nullptr);
    EXPECT_EQ(h.frame(), 0u);
    EXPECT_FALSE(eng::UserDefault::getInstance()->getBoolForKey("left over"));
}

TEST(Harness, ATraceListenerHearsWhatWasRecordedBeforeItAndThenEveryLine) {
    // A settings file that does not parse is moved aside while the harness sets up, before
    // anybody listens: the line must still reach the listener.
    const auto folder = std::filesystem::temp_directory_path() / ("harness-aside-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The unnamed stream is destroyed at the end of this statement, so the file is written and
    // closed before the harness reads it.
    std::ofstream(folder / "UserDefault.xml") << "<not settings";
    eng::harness::Options options;
    options.writable = folder.string();
    // Declared outside the block so that it outlives the harness whose listener writes to it.
    std::vector<std::string> heard;
    {
        Harness h(options);
        h.setTraceListener([&](const eng::harness::TraceEvent& e) { heard.push_back(e.toJsonLine()); });
        h.record("log", {{"text", "after"}});
    }
    // Runs after the harness is gone and before the checks, so a failed ASSERT does not leave the
    // folder behind.
    std::filesystem::remove_all(folder);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NE(heard[0].find("moved to"), std::string::npos) << heard[0];
    EXPECT_NE(heard[1].find("after"), std::string::npos);
}

#include "eng/Image.h"
#include "eng/LayerColor.h"

TEST(Harness, CapturesTheFrameAsAnUprightPicture) {
    eng::harness::Options options;
    // The renderer has to be asked for; with default options capture returns false, as the next
    // test shows.
    options.renderer = "egl";
    Harness h(options);
    auto* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(eng::Color4B{0, 0, 255, 255}));
    // A red band across the top quarter shows which way up the picture is.
    auto* band = eng::LayerColor::create(eng::Color4B{255, 0, 0, 255}, 1024, 192);
    // Positions count from the bottom: 576 + 192 = 768, so the band ends exactly at the top edge
    // of the picture.
    band->setPosition(0, 576);
    scene->addChild(band);
    h.runScene(scene);
    h.step(2);
    const std::string file = h.writablePath() + "/frame.png";
    ASSERT_TRUE(h.capture(file));
    auto held = eng::RefPtr<eng::Image>::adopt(new eng::Image());
    // The reference is good for as long as held keeps the image, which is to the end of the test.
    eng::Image& image = *held;
    ASSERT_TRUE(image.initWithImageFile(file));
    EXPECT_EQ(image.getWidth(), 1024);
    EXPECT_EQ(image.getHeight(), 768);
    // Red sits in the highest byte and the lowest byte is dropped: 0xFF0000FF becomes {255, 0, 0}.
    const auto channels = [](std::uint32_t rgba) {
        return std::array<int, 3>{int(rgba >> 24), int((rgba >> 16) & 0xFF), int((rgba >> 8) & 0xFF)};
    };
    // Row 20 lies within the top 192 rows and row 700 well below them. Red here and blue there
    // means row 0 is the top; a flipped picture would swap the two.
    EXPECT_EQ(channels(image.pixelAt(512, 20)), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(channels(image.pixelAt(512, 700)), (std::array<int, 3>{0, 0, 255}));
}

TEST(Harness, NoCaptureWithoutARenderer) {
    Harness h;
    h.runScene(eng::Scene::create());
    h.step();
    EXPECT_FALSE(h.capture(h.writablePath() + "/frame.png"));
}

#include "eng/Log.h"

// A damaged file's bytes reach the trace through log lines, settings and node names: every
// line is still JSON, text that is UTF-8 keeps its bytes, and each byte of no UTF-8
// character reads as U+FFFD.
TEST(Harness, EveryTraceLineIsJsonWhateverTheBytesOfItsStrings) {
    struct Case {
        std::string text, reads;
    };
    // The byte c1 cannot occur in UTF-8 and becomes one U+FFFD. The pair e2 82 is the start of a
    // three-byte character and becomes a single one, while ff fe becomes two. The last case gives
    // its length, 4 + 1 + 5 + 1 = 11, because the zero byte would otherwise end the string early.
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xc3\xa9 \xf0\x9f\x98\x80", "caf\xc3\xa9 \xf0\x9f\x98\x80"},
        {"\xc1: 1", "\xef\xbf\xbd: 1"},
        {"cut \xe2\x82", "cut \xef\xbf\xbd"},
        {"\xff\xfe", "\xef\xbf\xbd\xef\xbf\xbd"},
        {std::string("nul \0 and \x01", 11), std::string("nul \0 and \x01", 11)},
    };
    for (const Case& c : cases) {
        // The text goes in twice, as a direct value and inside an array, so that nested strings
        // are checked too.
        const eng::harness::TraceEvent e{0, 0, "log", {{"text", c.text}, {"names", {c.text}}}};
        // The false turns exceptions off: a line that is not JSON comes back as discarded, and the
        // ASSERT can print it.
        const auto line = nlohmann::ordered_json::parse(e.toJsonLine(), nullptr, false);
        ASSERT_FALSE(line.is_discarded()) << e.toJsonLine();
        EXPECT_EQ(line["text"], c.reads);
        EXPECT_EQ(line["names"][0], c.reads);
    }
}

// The line that once stopped a run: heard by the listener, as JSON, and the run goes on.
TEST(Harness, ALogLineOfBadBytesReachesTheListenerAsJson) {
    Harness h;
    std::vector<std::string> heard;
    h.setTraceListener([&](const eng::harness::TraceEvent& e) { heard.push_back(e.toJsonLine()); });
    eng::log("atlas line 1: \xc1");
    eng::UserDefault::getInstance()->setStringForKey("name", "\xc1");
    h.step();
    // One line from the log call and one from the setting. The step adds none, as no scene was set
    // to run.
    ASSERT_EQ(heard.size(), 2u);
    for (const std::string& line : heard) EXPECT_FALSE(nlohmann::ordered_json::parse(line, nullptr, false).is_discarded());
    EXPECT_EQ(h.frame(), 1u);
    EXPECT_EQ(h.debugLines().back(), "atlas line 1: \xc1") << "the trace itself keeps the bytes";
}
