/*
 * Checks the title screen by running it in a harness with a controlled clock and reading back node
 * positions, recorded audio and bridge calls, debug lines and the saved share picture. Boot
 * creates a fresh harness and finds the running screen; a test then moves to a moment, takes a
 * mark in an event list, acts, and compares only what came after the mark. The switches' settings
 * are globals, so they are reset before each test and must be set before boot where a case needs
 * other values. The clock only runs forward, so checks have to be made in time order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "ScreenTestSupport.h"
#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/Harness.h"
#include "eng/Image.h"
#include "eng/ParticleSystem.h"
#include "eng/Scene.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "shell/Globals.h"
#include "shell/LevelScreen.h"
#include "shell/MainScreen.h"
#include "toolkit/ParticleSetup.h"

namespace fs = std::filesystem;
using eng::Vec2;
using eng::harness::Harness;
using screens::audioOps;
using screens::bridgeMethods;

namespace {

// Boot spends one step, so at() adds this frame to count from set-up.
constexpr double kFrame = 1.0 / 60.0;

// The girl's voices are left out of what a switch or share press is checked for.
bool isVoice(const std::string& op) {
    // Stops count as voices because each change of the girl's animation stops her last one. The
    // prefix does not match "stopAllEffects", so that one stays in the filtered lists.
    return op.rfind("stopEffect", 0) == 0 || op.find("Tap_") != std::string::npos || op.find("Idle") != std::string::npos;
}
std::vector<std::string> withoutVoices(std::vector<std::string> ops) {
    // Works on its own copy of the list, so the caller's stays whole.
    std::erase_if(ops, isVoice);
    return ops;
}

struct TitleScreen : ::testing::Test {
    std::unique_ptr<Harness> h;
    // Points into the running scene; it is stale once another screen has replaced this one.
    MainScreen* title = nullptr;

    void boot(eng::harness::Options options = {}) {
        // The old harness goes before the new one is constructed, so two never exist at once when
        // a test boots repeatedly.
        h.reset();
        h = std::make_unique<Harness>(options);
        // Set after the globals were reset and before the scene is created, so the screen's set-up
        // already finds it true.
        isIphone5 = true;
        h->runScene(MainScreen::createScene());
        h->step();
        title = h->find<MainScreen>();
        ASSERT_NE(title, nullptr);
    }
    void SetUp() override { resetGlobals(); }
    // Seconds since the title screen was set up.
    void at(double seconds) { h->advanceTo(seconds + kFrame); }
    void tapOn(eng::Node* node) { h->tap(screens::onScreen(node)); }
    // The number of events so far is also the index of the next one; handed to audioOps, it leaves
    // out all that came before.
    std::size_t audioMark() const { return h->events("audio").size(); }
    std::size_t bridgeMark() const { return h->events("bridge").size(); }
};

}  // namespace

// Samples the entry animation on both sides of its steps: the background, for instance, is still
// at 332 at 1.94 s and has reached 32 by 2.5 s.
TEST_F(TitleScreen, EntryChoreographyFollowsItsTimeline) {
    boot();
    struct Check {
        double t;
        const char* what;
        std::function<float(MainScreen&)> value;
        float expected;
    };
    // Part 0 is the cloud, 1 to 5 are the words and 6 is the heart. The part number is captured by
    // value because the returned function outlives this call.
    auto scaleX = [](std::size_t part) { return [part](MainScreen& m) { return m.titlePart(part)->getScaleX(); }; };
    auto scaleOf = [](eng::Sprite* (MainScreen::*button)() const) {
        return [button](MainScreen& m) { return (m.*button)()->getScale(); };
    };
    // Rows are grouped by what moves, not by time. The tolerance of 0.02 is small enough to tell
    // the cloud's 1.76 from its 1.8.
    const Check checks[] = {
        {0.1, "cloud squeezed flat", scaleX(0), 0.0f},
        {0.1, "cloud tall", [](MainScreen& m) { return m.titlePart(0)->getScaleY(); }, 1.8f},
        {0.1, "cloud at the centre", [](MainScreen& m) { return m.titlePart(0)->getPositionX(); }, 512.0f},
        {0.95, "cloud opened", scaleX(0), 1.8f},
        {1.12, "cloud narrows", scaleX(0), 1.76f},
        {0.78, "word 1 not yet", scaleX(1), 0.0f},
        {1.06, "word 1 grown", scaleX(1), 1.0f},
        {1.16, "heart grown", scaleX(6), 1.0f},
        {1.34, "words 2 and 3 up", scaleX(2), 1.1f},
        {1.44, "words 4 and 5 up", scaleX(4), 1.1f},
        {2.0, "words 2 and 3 settled", scaleX(3), 1.0f},
        {2.6, "cloud in place", [](MainScreen& m) { return m.titlePart(0)->getPositionY(); }, 597.0f},
        {2.6, "cloud at scale 1", scaleX(0), 1.0f},
        {1.94, "background still", [](MainScreen& m) { return m.background()->getPositionX(); }, 332.0f},
        {2.5, "background slid", [](MainScreen& m) { return m.background()->getPositionX(); }, 32.0f},
        {1.94, "girl outside", [](MainScreen& m) { return m.character()->getPositionX(); }, 1380.0f},
        {2.5, "girl in", [](MainScreen& m) { return m.character()->getPositionX(); }, 530.0f},
        {1.94, "play below the screen", [](MainScreen& m) { return m.playButton()->getPositionY(); }, -123.0f},
        {2.5, "play up", [](MainScreen& m) { return m.playButton()->getPositionY(); }, 177.0f},
        {1.96, "music not grown", scaleOf(&MainScreen::musicButton), 0.0f},
        {2.52, "music grown", scaleOf(&MainScreen::musicButton), 1.0f},
        {2.52, "sound grown", scaleOf(&MainScreen::soundButton), 1.0f},
        {2.52, "share grown", scaleOf(&MainScreen::shareButton), 1.0f},
    };
    // Sorts pointers to the rows by time, since the clock cannot go back: the row for 0.78 s
    // stands after the one for 1.12 s. Rows of equal time keep their table order.
    std::vector<const Check*> order;
    for (const Check& c : checks) order.push_back(&c);
    std::ranges::stable_sort(order, {}, &Check::t);
    for (const Check* c : order) {
        at(c->t);
        EXPECT_NEAR(c->value(*title), c->expected, 0.02f) << c->what << " at " << c->t;
    }
    EXPECT_FLOAT_EQ(title->getScaleX(), 0.8f);
    // 0.8 times 1.25 is 1, so the background keeps its full width inside the squeezed layer.
    EXPECT_FLOAT_EQ(title->background()->getScaleX(), 1.25f);
}

// Brackets the start of the hearts between 2.4 and 2.5 s, then measures when each button first
// swells.
TEST_F(TitleScreen, HeartsStartWhenTheGirlArrivesAndTheButtonsPulseAfterTheShareButton) {
    boot();
    at(2.4);
    EXPECT_FALSE(title->heartParticles()->isActive());
    at(2.5);
    EXPECT_TRUE(title->heartParticles()->isActive());
    EXPECT_EQ(title->heartParticles()->getLocalZOrder(), 1);

    // Each button's first bounce comes its own wait after the pulses start (2.47 s).
    struct Pulse {
        eng::Sprite* (MainScreen::*button)() const;
        double wait;
    };
    const Pulse pulses[] = {{&MainScreen::musicButton, 1.5}, {&MainScreen::shareButton, 3.0}, {&MainScreen::soundButton, 5.0}};
    // -1 means not seen yet; only the first rise of each button is stored.
    std::vector<double> firstRise(3, -1);
    // The latest rise is due by 2.47 + 5.0 + 0.1 = 7.57 s, so 8 s covers all three.
    while (h->now() < 8.0) {
        h->step();
        for (std::size_t i = 0; i < 3; ++i)
            if (firstRise[i] < 0 && (title->*pulses[i].button)()->getScale() > 1.001f) firstRise[i] = h->now() - kFrame;
    }
    // A few frames pass between the members of each action chain.
    for (std::size_t i = 0; i < 3; ++i) {
        // The share button, for example, must first rise between 5.47 and 5.57 s. The lower bound
        // is strict, because a chain of actions can run late by some frames but not early.
        EXPECT_GE(firstRise[i], 2.47 + pulses[i].wait) << i;
        EXPECT_LE(firstRise[i], 2.47 + pulses[i].wait + 0.1) << i;
    }
}

// Each sound is bracketed by a check 0.05 s before and one 0.05 s after its time.
TEST_F(TitleScreen, TitleMusicAtPointEightAndTheSongAtOneSecond) {
    boot();
    at(0.75);
    EXPECT_FALSE(screens::contains(audioOps(*h), "playMusic main screen.mp3"));
    const std::size_t bridge = bridgeMark();
    at(0.85);
    const auto ops = audioOps(*h);
    // Guards the indexing from the end of the list below.
    ASSERT_GE(ops.size(), 2u);
    // The old music has to stop before the new one begins, so the order of the last two operations
    // matters.
    EXPECT_EQ(ops[ops.size() - 2], "stopMusic");
    EXPECT_EQ(ops.back(), "playMusic main screen.mp3");
    EXPECT_EQ(h->events("audio").back().fields["loop"], true);
    EXPECT_EQ(bridgeMethods(*h, bridge),
              (std::vector<std::string>{"ZelPromotion_ShowMoreButton", "ZelPromotion_ShowHomeScreenPopup"}));
    EXPECT_EQ(h->events("bridge").back().fields["args"], nlohmann::ordered_json::array({true}));

    at(0.95);
    EXPECT_FALSE(screens::contains(audioOps(*h), "playEffect sorrelwind.mp3"));
    at(1.05);
    EXPECT_EQ(screens::count(audioOps(*h), "playEffect sorrelwind.mp3"), 1u);
}

TEST_F(TitleScreen, SetUpSendsItsScreenNameAndAppliesTheSwitches) {
    struct Case {
        int music, effects;
        const char* musicImage;
        const char* soundImage;
        // The first two audio operations expected, music before effects.
        std::vector<std::string> volumes;
    };
    const Case cases[] = {
        {1, 1, "Setting_2_1.png", "Setting_3_1.png", {"setMusicVolume 1", "setEffectsVolume 1"}},
        {0, 1, "Setting_2_2.png", "Setting_3_1.png", {"setMusicVolume 0", "setEffectsVolume 1"}},
        {1, 0, "Setting_2_1.png", "Setting_3_2.png", {"setMusicVolume 1", "setEffectsVolume 0"}},
    };
    for (const Case& c : cases) {
        // Settings from the previous case must not leak into this one, and the new values have to
        // be in place before boot, since set-up applies them.
        resetGlobals();
        music = c.music;
        effects = c.effects;
        boot();
        EXPECT_EQ(h->analyticsScreens(), std::vector<std::string>{"Quillmere : MainScreen"});
        EXPECT_TRUE(FromLevelScreen);
        EXPECT_TRUE(screens::shows(title->musicButton(), c.musicImage)) << c.music;
        EXPECT_TRUE(screens::shows(title->soundButton(), c.soundImage)) << c.effects;
        const auto ops = audioOps(*h);
        // Guards the range of two taken from the front of the list.
        ASSERT_GE(ops.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(ops.begin(), ops.begin() + 2), c.volumes);
    }
}

// The words must be children of the cloud, so that they move and scale along with it during the
// entry.
TEST_F(TitleScreen, WordImagesAreTheProjectsOwn) {
    boot();
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(screens::shows(title->titlePart(static_cast<std::size_t>(i)), "MS_Tittle_Word_" + std::to_string(i) + ".png"))
            << i;
        EXPECT_EQ(title->titlePart(static_cast<std::size_t>(i))->getParent(), title->titlePart(0));
    }
    EXPECT_TRUE(screens::shows(title->titlePart(6), "MS_Tittle_Heart.png"));
}

// One press of a switch in a row of presses: when it comes, what it is heard as (voices
// aside), the stored setting after it and the picture the button then shows.
struct SwitchPress {
    double at;     // seconds since set-up; 0: `after` seconds past the previous press instead
    double after;
    // The complete list in order; empty means the press must have no audible effect.
    std::vector<std::string> heard;
    int setting;
    const char* shows;  // null: not checked
    const char* why;
};

// Runs the presses one after another on the same screen, so each row builds on the state the last
// one left. The setting is passed by reference, so each comparison reads the global as it is then.
void pressInTurn(TitleScreen& t, eng::Sprite* (MainScreen::*button)() const, const int& setting,
                 const std::vector<SwitchPress>& presses) {
    for (const SwitchPress& p : presses) {
        if (p.at > 0) t.at(p.at);
        else t.h->advance(p.after);
        // Taken after the wait and right before the tap, so that sounds from the time in between
        // are not counted.
        const std::size_t mark = t.audioMark();
        t.tapOn((t.title->*button)());
        EXPECT_EQ(withoutVoices(audioOps(*t.h, mark)), p.heard) << p.why;
        EXPECT_EQ(setting, p.setting) << p.why;
        if (p.shows) EXPECT_TRUE(screens::shows((t.title->*button)(), p.shows)) << p.why;
    }
}

TEST_F(TitleScreen, MusicSwitchTogglesAfterTheEntryAndLocksForPointThreeSeconds) {
    boot();
    // The locked press comes 0.1 s after the first and changes nothing; the last comes 0.4 s after
    // the first, when the lock of 0.3 s is over. File names are compared with their case, so
    // "other button.mp3" and "Other button.mp3" are two separate sounds.
    pressInTurn(*this, &MainScreen::musicButton, music,
                {{1.2, 0, {}, 1, nullptr, "still growing in"},
                 {2.6, 0, {"playEffect other button.mp3", "setMusicVolume 0", "playEffect Other button.mp3"}, 0,
                  "Setting_2_2.png", "off"},
                 {0, 0.1, {}, 0, nullptr, "locked for 0.3 s"},
                 {0, 0.3, {"playEffect other button.mp3", "setMusicVolume 1", "playEffect Other button.mp3"}, 1,
                  "Setting_2_1.png", "on again"}});
}

TEST_F(TitleScreen, SoundSwitchClicksWhileEffectsAreAudible) {
    boot();
    // The place of the volume change differs by direction: switching off, the second click comes
    // before volume 0; switching on, it comes after volume 1. Both clicks are thus heard either
    // way.
    pressInTurn(*this, &MainScreen::soundButton, effects,
                {{2.6, 0, {"playEffect other button.mp3", "playEffect Other button.mp3", "setEffectsVolume 0"}, 0,
                  "Setting_3_2.png", "off: the click before the silence"},
                 {0, 0.4, {"playEffect other button.mp3", "setEffectsVolume 1", "playEffect Other button.mp3"}, 1,
                  nullptr, "on: the click after the sound is back"}});
}

TEST_F(TitleScreen, MusicSwitchedOffStaysOffOnTheNextTitleScreen) {
    boot();
    at(2.6);
    tapOn(title->musicButton());
    ASSERT_EQ(music, 0);
    h->advance(0.5);
    tapOn(title->playButton());
    // Long enough for the delay after the play press and the fade to the level map.
    h->advance(1.5);
    ASSERT_NE(h->find<LevelScreen>(), nullptr);
    // Leaves out the first title screen's operations, which include a volume 0 from the press
    // itself.
    const std::size_t mark = audioMark();
    eng::Director::getInstance()->replaceScene(MainScreen::createScene());
    h->step(2);
    // The first screen has been replaced, so the new one is looked up instead of using title.
    auto* again = h->find<MainScreen>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(screens::shows(again->musicButton(), "Setting_2_2.png"));
    EXPECT_TRUE(screens::contains(audioOps(*h, mark), "setMusicVolume 0"));
    // Passes 0.8 s, when the title music starts; starting it must not raise the volume again.
    h->advance(1.0);
    EXPECT_EQ(eng::AudioEngine::getInstance()->getBackgroundMusicVolume(), 0.0f);
}

namespace {

struct PngHeader {
    // The defaults match no valid picture, so a header that was not filled in cannot pass.
    std::uint32_t width = 0, height = 0;
    int bitDepth = 0, colourType = -1;
};

// Reads just the first 26 bytes: the signature, the chunk length and type, then width at 16,
// height at 20, bit depth at 24 and colour type at 25. Returns false and leaves the result
// untouched if the file is missing, too short or not a PNG.
bool readPngHeader(const fs::path& file, PngHeader& out) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[26] = {};
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, b) || std::string(reinterpret_cast<char*>(b + 12), 4) != "IHDR") return false;
    // PNG stores numbers with the highest byte first: 0, 0, 4, 0 gives 4 * 256 = 1024. The bytes
    // are widened before shifting so that a high one cannot run into a sign bit.
    auto be = [&](int at) {
        return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
    };
    out = {be(16), be(20), b[24], b[25]};
    return true;
}

}  // namespace

// Logic only: the picture's size, its colour type and the calls around it (its pixels are
// checked with GL below).
TEST_F(TitleScreen, ShareSavesAnRgbPictureOfTheWholeScreenThenOpensTheShareSheet) {
    boot();
    at(2.6);
    eng::Scene* scene = h->runningScene();
    // An unusual scale, so that the check further down can tell whether sharing puts back the
    // value it found rather than 1.
    scene->setScaleY(0.91f);
    const std::size_t bridge = bridgeMark();
    const std::size_t audio = audioMark();
    tapOn(title->shareButton());

    // The picture is read straight after the tap, with no step in between, so it must be written
    // during the press itself.
    const fs::path picture = fs::path(h->writablePath()) / "Image_Save.png";
    PngHeader png;
    ASSERT_TRUE(readPngHeader(picture, png));
    EXPECT_EQ(png.width, 1024u);
    EXPECT_EQ(png.height, 768u);
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_EQ(png.colourType, 2) << "RGB without alpha";

    // The sheet is asked for before the promotion button is hidden, and the first call after the
    // mark carries the file name.
    EXPECT_EQ(bridgeMethods(*h, bridge), (std::vector<std::string>{"Open_Share_Sheet", "ZelPromotion_HideMoreButton"}));
    EXPECT_EQ(h->events("bridge").at(bridge).fields["args"], nlohmann::ordered_json::array({"Image_Save.png"}));
    EXPECT_EQ(withoutVoices(audioOps(*h, audio)),
              (std::vector<std::string>{"playEffect other button.mp3", "playEffect Other button.mp3"}));
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.91f);
    // The buttons are left out of the picture, so they have to be visible again once the press has
    // been handled.
    for (eng::Sprite* button : {title->playButton(), title->musicButton(), title->soundButton(), title->shareButton()})
        EXPECT_TRUE(button->isVisible());

    // All input is off for 2 s; the promotion button comes back after 2 s.
    EXPECT_FALSE(eng::Director::getInstance()->getEventDispatcher()->isEnabled());
    // Half way through the lock: the music switch must neither change its setting nor click.
    h->advance(1.0);
    const std::size_t locked = audioMark();
    tapOn(title->musicButton());
    EXPECT_EQ(music, 1);
    EXPECT_TRUE(withoutVoices(audioOps(*h, locked)).empty());
    EXPECT_FALSE(screens::contains(bridgeMethods(*h, bridge), "ZelPromotion_ShowMoreButton"));
    // Now 2.1 s after the press, just past the end of the lock.
    h->advance(1.1);
    EXPECT_TRUE(eng::Director::getInstance()->getEventDispatcher()->isEnabled());
    EXPECT_EQ(bridgeMethods(*h, bridge).back(), "ZelPromotion_ShowMoreButton");
}

// A failed save skips the share sheet alone; the input lock and the return of the promotion button
// still run their course, so the screen cannot stay locked.
TEST_F(TitleScreen, ShareThatCannotWriteThePictureOpensNoShareSheet) {
    boot();
    // A folder in the picture's place: the save fails.
    fs::create_directory(fs::path(h->writablePath()) / "Image_Save.png");
    at(2.6);
    const std::size_t bridge = bridgeMark();
    // Counts the lines already logged, so the message has to come from this press.
    const std::size_t lines = h->debugLines().size();
    tapOn(title->shareButton());
    EXPECT_EQ(bridgeMethods(*h, bridge), std::vector<std::string>{"ZelPromotion_HideMoreButton"});
    const auto log = h->debugLines();
    EXPECT_TRUE(std::any_of(log.begin() + static_cast<long>(lines), log.end(),
                            [](const std::string& l) { return l.find("Image_Save.png was not written") != std::string::npos; }));
    EXPECT_FALSE(eng::Director::getInstance()->getEventDispatcher()->isEnabled());
    h->advance(2.1);
    EXPECT_TRUE(eng::Director::getInstance()->getEventDispatcher()->isEnabled());
    EXPECT_EQ(bridgeMethods(*h, bridge).back(), "ZelPromotion_ShowMoreButton");
}

TEST_F(TitleScreen, PlayPressedTwiceLeavesOnceForTheLevelMap) {
    boot();
    at(2.6);
    const std::size_t audio = audioMark();
    tapOn(title->playButton());
    // The opacity of 254 marks the button as pressed.
    EXPECT_EQ(title->playButton()->getOpacity(), 254);
    const auto ops = audioOps(*h, audio);
    ASSERT_GE(ops.size(), 2u);
    // The running effects are stopped before the click starts; the other way round the click would
    // be cut off as well.
    EXPECT_EQ(ops[0], "stopAllEffects");
    EXPECT_EQ(ops[1], "playEffect other button.mp3");
    h->advance(0.1);
    tapOn(title->playButton());
    // The press adds one particle node; a second one would mean the second press was taken too.
    EXPECT_EQ(h->findAll<ParticleSetup>().size(), 1u);

    // The leave comes about 0.6 s after the press: nothing at 3.15 s on the clock, one transition
    // by 3.25 s.
    h->advanceTo(2.6 + 0.55);
    EXPECT_TRUE(h->events("transition").empty());
    h->advance(0.1);
    const auto transitions = h->events("transition");
    ASSERT_EQ(transitions.size(), 1u);
    EXPECT_EQ(transitions[0].fields["kind"], "fade");
    EXPECT_DOUBLE_EQ(transitions[0].fields["duration"].get<double>(), 0.5);
    EXPECT_EQ(transitions[0].fields["to"], nlohmann::ordered_json::array({"LevelScreen"}));
    EXPECT_TRUE(screens::contains(h->debugLines(), "GO TO Level Screen"));
    // Outlasts the fade of 0.5 s and also the moment at which a second press, 0.1 s after the
    // first, would have left again.
    h->advance(0.6);
    EXPECT_NE(h->find<LevelScreen>(), nullptr);
    EXPECT_EQ(h->events("transition").size(), 1u);
}

TEST_F(TitleScreen, BackKeyReachesTheAndroidSideOnlyAfterThreeSeconds) {
    boot();
    at(2.9);
    h->keyBack();
    h->step();
    EXPECT_FALSE(screens::contains(bridgeMethods(*h), "getInstance"));
    at(3.1);
    h->keyBack();
    h->step();
    // Exactly one call: the press at 2.9 s was dropped, not kept for later.
    EXPECT_EQ(screens::count(bridgeMethods(*h), "getInstance"), 1u);
    EXPECT_TRUE(h->events("transition").empty());
}

// Two taps on the same spot must differ only in their number. The height stays 700 because the
// layer is squeezed in width alone.
TEST_F(TitleScreen, TouchEndsAreLoggedWithARunningCount) {
    boot();
    at(0.5);
    h->tap(Vec2(900, 700));
    h->step();
    h->tap(Vec2(900, 700));
    h->step();
    std::vector<std::string> lines;
    for (const auto& l : h->debugLines())
        if (l.rfind("[", 0) == 0) lines.push_back(l);
    // Window x 900 is layer x 512 + 388 / 0.8 = 997 in the squeezed layer.
    EXPECT_EQ(lines, (std::vector<std::string>{"[0] Vec2(POSX*997,POSY*700)", "[1] Vec2(POSX*997,POSY*700)"}));
}

TEST_F(TitleScreen, CloudTapSingsAndLocksForThreeSeconds) {
    boot();
    at(2.6);
    // The offset is in window units, added after the cloud's centre has been converted.
    const Vec2 cloud = screens::onScreen(title->titlePart(0)) + Vec2(0, 150);
    std::size_t mark = audioMark();
    h->tap(cloud);
    EXPECT_EQ(screens::count(audioOps(*h, mark), "playEffect sorrelwind.mp3"), 1u);
    h->advance(0.2);
    EXPECT_GT(title->titlePart(0)->getScale(), 1.0f);
    // 1.2 s after the first tap, so still within the lock.
    h->advance(1.0);
    mark = audioMark();
    h->tap(cloud);
    EXPECT_EQ(screens::count(audioOps(*h, mark), "playEffect sorrelwind.mp3"), 0u);
    // 3.2 s after the first tap but only 2 s after the ignored one, so an ignored tap must not
    // extend the lock. The mark is not moved, so the count covers both taps.
    h->advance(2.0);
    h->tap(cloud);
    EXPECT_EQ(screens::count(audioOps(*h, mark), "playEffect sorrelwind.mp3"), 1u);
}

namespace {

// The resource pack without the girl's idle voices.
struct PackWithoutIdleVoices {
    fs::path dir;
    PackWithoutIdleVoices() {
        // The process id keeps the folders of test runs going on at the same time apart.
        dir = fs::temp_directory_path() / ("title-pack-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // Links the top-level entries instead of copying them; a subfolder is linked as a whole.
        for (const auto& entry : fs::directory_iterator(TEST_ASSET_DIR)) {
            const std::string name = entry.path().filename().string();
            if (name == "Idle.mp3" || name == "Idle_Eb.mp3") continue;
            std::error_code ec;
            fs::create_symlink(entry.path(), dir / name, ec);
        }
    }
    ~PackWithoutIdleVoices() {
        // Removes the links themselves, not the assets they point to. The error code keeps a
        // failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// The entries track 1 shows, in order, sampled every frame until `until`.
std::vector<std::string> playlist(Harness& h, eng::SkeletonNode* girl, double until) {
    // The name alone cannot show a change, since the playlist has "Idle" three times in a row.
    std::vector<std::string> names;
    const eng::TrackEntry* last = nullptr;
    float lastTime = 0;
    while (h.now() < until) {
        h.step();
        const eng::TrackEntry* e = girl->getCurrent(1);
        // The track may be empty for a frame; the last entry seen is kept then.
        if (!e) continue;
        // A new entry shows by its address or, where the address is the same again, by a track
        // time that has fallen back.
        if (e != last || e->getTrackTime() < lastTime) names.push_back(e->getAnimationName());
        last = e;
        lastTime = e->getTrackTime();
    }
    return names;
}

std::vector<std::string> voicesPlayed(const Harness& h) {
    std::vector<std::string> out;
    for (const std::string& op : audioOps(h))
        if (op.rfind("playEffect ", 0) == 0 && isVoice(op)) out.push_back(op.substr(11));
    return out;
}

}  // namespace

TEST_F(TitleScreen, GirlLoopsHerPlaylistAndSpeaksOnlyWhereAVoiceFileExists) {
    PackWithoutIdleVoices pack;
    eng::harness::Options options;
    options.resources = pack.dir.string();
    boot(options);
    // Long enough for the opening "Idle" and two full rounds of eight, 17 names in all, which is
    // asserted before they are indexed.
    const auto names = playlist(*h, title->character(), 31.0);
    const std::vector<std::string> cycle = {"Tap_2", "Idle", "Idle_Eb", "Idle", "Idle", "Idle", "Idle_Eb", "Idle"};
    ASSERT_GE(names.size(), 1 + 2 * cycle.size());
    // The opening "Idle" is not part of the round. After it the index wraps: names[9] is "Tap_2"
    // again.
    EXPECT_EQ(names[0], "Idle");
    for (std::size_t i = 0; i < 2 * cycle.size(); ++i) EXPECT_EQ(names[1 + i], cycle[i % cycle.size()]) << i;
    // Tap_2.mp3 exists, the idle voices do not: only Tap_2 speaks, once a cycle.
    const auto voices = voicesPlayed(*h);
    ASSERT_FALSE(voices.empty());
    for (const auto& v : voices) EXPECT_EQ(v, "Tap_2.mp3");
    // Each change of animation stops the last voice, also when the new one has no file.
    const auto ops = audioOps(*h);
    // What follows "Tap_2" has no voice file here, so a stop after this point shows that the
    // change of animation itself ends the voice.
    const auto firstTap = std::ranges::find(ops, "playEffect Tap_2.mp3");
    ASSERT_NE(firstTap, ops.end());
    EXPECT_NE(std::find(firstTap, ops.end(), "stopEffect"), ops.end());
}

TEST_F(TitleScreen, GirlTappedPlaysTapOneAtOnceThenIgnoresTapsForThreeSeconds) {
    boot();
    at(2.6);
    // Layer x 700 is window x 512 + 188 * 0.8 = 662.4; a tap is given in window coordinates.
    const Vec2 girl = title->convertToWorldSpace(Vec2(700, 200));
    std::size_t mark = audioMark();
    h->tap(girl);
    h->step();
    EXPECT_EQ(title->character()->getCurrent(1)->getAnimationName(), "Tap_1");
    EXPECT_TRUE(screens::contains(audioOps(*h, mark), "playEffect Tap_1.mp3"));
    h->advance(1.0);
    // A fresh mark, because the first tap's voice would otherwise be found again.
    mark = audioMark();
    h->tap(girl);
    h->step();
    EXPECT_EQ(title->character()->getCurrent(1)->getAnimationName(), "Tap_1") << "locked";
    EXPECT_FALSE(screens::contains(audioOps(*h, mark), "playEffect Tap_1.mp3"));
    // Behind Tap_1: the playlist, starting with Tap_2.
    h->advance(0.6);
    EXPECT_EQ(title->character()->getCurrent(1)->getAnimationName(), "Tap_2");
}

namespace {

// Window y counts up from the bottom and image rows count down from the top: y 20 in a picture 768
// high is row 747. Red sits in the highest byte of the pixel; the lowest is dropped.
std::array<int, 3> rgbAt(const eng::Image& image, Vec2 window) {
    const std::uint32_t p = image.pixelAt(static_cast<int>(window.x), image.getHeight() - 1 - static_cast<int>(window.y));
    return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
}

// Allows 12 steps per channel for rendering differences. The closest button colours, music and
// share, are 23 apart in green, so they still count as different.
bool near(const std::array<int, 3>& a, const std::array<int, 3>& b) {
    for (std::size_t i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > 12) return false;
    return true;
}

eng::RefPtr<eng::Image> loadPicture(const std::string& file) {
    // The new image already holds one reference; adopt takes that over instead of adding another,
    // which would leak it.
    auto image = eng::RefPtr<eng::Image>::adopt(new eng::Image());
    if (!image->initWithImageFile(file)) return nullptr;
    return image;
}

}  // namespace

TEST_F(TitleScreen, SharedPictureShowsTheWholeScreenWithoutTheButtons) {
    eng::harness::Options options;
    // Pixels can only be compared with a real renderer; the other tests here run with the
    // harness's default.
    options.renderer = "egl";
    boot(options);
    at(2.8);
    const std::string frame = h->writablePath() + "/frame.png";
    // A first capture finds out whether drawing works at all; without it the test is skipped, not
    // failed.
    if (!h->capture(frame)) GTEST_SKIP() << "no headless GL here";
    eng::Scene* scene = h->runningScene();
    // The picture must be drawn at vertical scale 1 even while the scene is at another one.
    scene->setScaleY(0.91f);
    tapOn(title->shareButton());
    auto picture = loadPicture((fs::path(h->writablePath()) / "Image_Save.png").string());
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->getWidth(), 1024);
    ASSERT_EQ(picture->getHeight(), 768);

    struct Button {
        eng::Sprite* sprite;
        std::array<int, 3> colour;
    };
    const Button buttons[] = {{title->playButton(), {0xb5, 0x81, 0xea}},
                              {title->musicButton(), {0x81, 0xc4, 0xea}},
                              {title->soundButton(), {0x81, 0xea, 0x84}},
                              {title->shareButton(), {0x81, 0xdb, 0xea}}};
    // Puts the scene at the scale the picture was drawn at, so that the same window points can be
    // compared, and steps once before the new capture.
    scene->setScaleY(1.0f);
    h->step();
    ASSERT_TRUE(h->capture(frame));
    auto shown = loadPicture(frame);
    ASSERT_TRUE(shown);
    // Away from the buttons (and the hearts and the girl, which move) the picture is the screen, down to
    // its lowest rows: it was drawn at vertical scale 1.
    for (Vec2 at : {Vec2(990, 700), Vec2(990, 20), Vec2(60, 20), Vec2(900, 740), Vec2(200, 400), Vec2(40, 200)})
        EXPECT_TRUE(near(rgbAt(*picture, at), rgbAt(*shown, at))) << at.x << "," << at.y;
    // Each point is checked twice. Finding the button's colour on the screen proves that the point
    // lies on its face; without that, its absence from the picture would say nothing.
    for (const Button& b : buttons) {
        // On the button's face, above the glyph drawn at its centre.
        const Vec2 at = screens::onScreen(b.sprite) + Vec2(0, 34);
        EXPECT_TRUE(near(rgbAt(*shown, at), b.colour)) << "drawn on screen at " << at.x << "," << at.y;
        EXPECT_FALSE(near(rgbAt(*picture, at), b.colour)) << "left out of the picture at " << at.x << "," << at.y;
    }
}
