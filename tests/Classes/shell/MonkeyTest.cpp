// A seeded monkey over the whole game: random taps, drags, two-finger touches, back keys and
// trips to the background, over the title, the map, both choice popups and every level's
// entry. Now and then it jumps straight to a screen so that each one gets its share. The game
// must never crash, never miss a resource, and always come back to a running scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "eng/Director.h"
#include "eng/Harness.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/TransitionScene.h"
#include "food/IceCreamView.h"
#include "food/PopCorn_Icecream_EatView.h"
#include "food/PopupCornView.h"
#include "outing/OutingView.h"
#include "shell/GameApplication.h"
#include "shell/Globals.h"
#include "shell/LevelEntries.h"
#include "shell/LevelScreen.h"
#include "shell/MainScreen.h"

using eng::Vec2;
using eng::harness::Harness;

namespace {

constexpr std::uint64_t kSeed = 20261226;
constexpr double kSimulatedSeconds = 300.0;
constexpr double kSettleSeconds = 5.0;  // the longest way from any screen to a running scene

// A screen to jump to: a name for the failure log and how to open it.
struct Target {
    std::string name;
    std::function<void(Harness&)> open;
};

void replaceWith(eng::Scene* scene) {
    if (scene) eng::Director::getInstance()->replaceScene(scene);
}

// The map, then the level's popup where the map's navigation puts it.
void openPopup(Harness& h, int level) {
    replaceWith(LevelScreen::createScene());
    h.step(2);
    if (auto* map = h.find<LevelScreen>())
        if (eng::Layer* popup = makeChoicePopup(level)) map->addChild(popup, 1000, LevelScreen::kPopupTag);
}

std::vector<Target> targets() {
    std::vector<Target> out = {
        {"title", [](Harness&) { replaceWith(MainScreen::createScene()); }},
        {"map", [](Harness&) { replaceWith(LevelScreen::createScene()); }},
        {"popup 10", [](Harness& h) { openPopup(h, 10); }},
        {"popup 11", [](Harness& h) { openPopup(h, 11); }},
        {"ice cream", [](Harness&) { replaceWith(IceCreamView::createScene()); }},
        {"popcorn", [](Harness&) { replaceWith(PopupCornView::createScene()); }},
        {"eating", [](Harness&) { replaceWith(PopCorn_Icecream_EatView::createScene()); }},
        {"day outing", [](Harness&) { replaceWith(OutingView::createScene(true)); }},
        {"night outing", [](Harness&) { replaceWith(OutingView::createScene(false)); }},
    };
    for (int level = 1; level <= 9; ++level)
        out.push_back({"level " + std::to_string(level), [level](Harness&) { replaceWith(makeLevelScene(level)); }});
    return out;
}

class Monkey {
public:
    Monkey(Harness& h, std::uint64_t seed) : h_(h), rng_(static_cast<std::mt19937::result_type>(seed)) {}

    // One random input, or a few idle frames.
    void act() {
        const int roll = uniform(0, 99);
        if (roll < 40) tap();
        else if (roll < 55) drag();
        else if (roll < 62) twoFingers();
        else if (roll < 70) back();
        else if (roll < 73) trip();
        else idle();
    }

    // The screen the monkey has reached must settle into a running scene.
    bool settles() {
        const double until = h_.now() + kSettleSeconds;
        while (h_.now() < until) {
            eng::Scene* running = h_.runningScene();
            if (running && !dynamic_cast<eng::TransitionScene*>(running) && !running->getChildren().empty()) return true;
            h_.step();
        }
        return false;
    }

    void note(const std::string& what) {
        std::ostringstream line;
        line << h_.now() << "s " << what;
        recent_.push_back(line.str());
        if (recent_.size() > 40) recent_.pop_front();
    }
    std::string recent() const {
        std::string out;
        for (const std::string& line : recent_) out += line + "\n";
        return out;
    }
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    template <class T>
    void shuffle(std::vector<T>& items) {
        std::shuffle(items.begin(), items.end(), rng_);
    }

private:
    // Mostly anywhere on the window, sometimes where buttons sit: the top-right corner (home,
    // skip, done), the two popup pictures, the bottom tray.
    Vec2 point() {
        static const Vec2 hot[] = {{977, 708}, {316, 368}, {723, 368}, {512, 120}, {60, 708}, {512, 384}};
        if (uniform(0, 3) == 0) {
            const Vec2 base = hot[uniform(0, static_cast<int>(std::size(hot)) - 1)];
            return Vec2(base.x + static_cast<float>(uniform(-40, 40)), base.y + static_cast<float>(uniform(-40, 40)));
        }
        return Vec2(static_cast<float>(uniform(0, 1023)), static_cast<float>(uniform(0, 767)));
    }
    std::string at(Vec2 p) const {
        return "(" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + ")";
    }

    void tap() {
        const Vec2 p = point();
        note("tap " + at(p));
        h_.tap(p);
    }
    void drag() {
        const Vec2 from = point(), to = point();
        const double seconds = uniform(1, 20) / 60.0;
        note("drag " + at(from) + " -> " + at(to));
        h_.drag(from, to, seconds);
    }
    // A second finger lands while the first is down; they lift in either order.
    void twoFingers() {
        const Vec2 a = point(), b = point();
        note("two fingers " + at(a) + " " + at(b));
        h_.touchDown(1, a);
        h_.step();
        h_.touchDown(2, b);
        h_.touchMove(1, point());
        h_.step(uniform(1, 10));
        const bool firstUp = uniform(0, 1) == 0;
        h_.touchUp(firstUp ? 1 : 2, firstUp ? a : b);
        h_.step();
        if (uniform(0, 4) == 0) h_.touchCancel(firstUp ? 2 : 1, firstUp ? b : a);
        else h_.touchUp(firstUp ? 2 : 1, firstUp ? b : a);
        h_.step();
    }
    void back() {
        note("back");
        h_.keyBack();
        h_.step();
    }
    // To the background for a while, sometimes with a finger down, and back.
    void trip() {
        note("background");
        if (uniform(0, 2) == 0) h_.touchDown(3, point());
        h_.background();
        h_.step(uniform(1, 30));
        h_.foreground();
        h_.touchUp(3, point());
        h_.step();
        note("foreground");
    }
    void idle() { h_.step(uniform(1, 8)); }

    Harness& h_;
    std::mt19937 rng_;
    std::deque<std::string> recent_;
};

}  // namespace

TEST(Monkey, RandomPlayOverEveryScreenKeepsTheGameRunning) {
    resetGlobals();
    eng::harness::Options options;
    options.seed = kSeed;
    Harness h(options);
    GameApplication app;
    h.launch(app);
    Monkey monkey(h, kSeed);
    const std::vector<Target> screens = targets();
    std::vector<int> visits(screens.size(), 0);

    // Jumps go round every screen in a new order each round.
    std::vector<std::size_t> order;
    int actions = 0;
    while (h.now() < kSimulatedSeconds) {
        // An episode: usually a jump to a screen, sometimes wherever play has led.
        if (monkey.uniform(0, 3) != 0) {
            if (order.empty()) {
                for (std::size_t i = 0; i < screens.size(); ++i) order.push_back(i);
                monkey.shuffle(order);
            }
            const std::size_t pick = order.back();
            order.pop_back();
            monkey.note("open " + screens[pick].name);
            screens[pick].open(h);
            ++visits[pick];
        }
        const double until = h.now() + monkey.uniform(2, 12);
        while (h.now() < until) {
            monkey.act();
            ++actions;
        }
        ASSERT_TRUE(monkey.settles()) << "seed " << kSeed << ", no running scene after:\n" << monkey.recent();
        ASSERT_TRUE(eng::missingResources().empty())
            << "seed " << kSeed << ", missing " << eng::missingResources().front() << " after:\n" << monkey.recent();
    }
    EXPECT_GT(actions, 3000);  // thousands of inputs, not a few long waits
    // Every screen was reached through its own entry.
    for (const std::string& line : h.debugLines()) {
        EXPECT_EQ(line.find("protocol: no row"), std::string::npos) << line;
        EXPECT_EQ(line.find("has no scene yet"), std::string::npos) << line;
        EXPECT_EQ(line.find("has no choice popup yet"), std::string::npos) << line;
    }
    for (std::size_t i = 0; i < screens.size(); ++i) EXPECT_GT(visits[i], 0) << screens[i].name;
}

// The same play over an empty pack: everything is missing, and the log says so once per
// name (a missing animation once per skeleton made) instead of once a frame.
TEST(Monkey, OverAnEmptyPackEachMissingNameIsLoggedOnce) {
    namespace fs = std::filesystem;
    const fs::path empty = fs::temp_directory_path() / ("empty-pack-" + std::to_string(::getpid()));
    fs::create_directories(empty);
    resetGlobals();
    eng::harness::Options options;
    options.seed = kSeed;
    options.resources = empty.string();
    std::vector<std::string> lines;
    int opens = 0;
    {
        Harness h(options);
        GameApplication app;
        h.launch(app);
        Monkey monkey(h, kSeed);
        const std::vector<Target> screens = targets();
        while (h.now() < kSimulatedSeconds) {
            screens[static_cast<std::size_t>(opens++) % screens.size()].open(h);
            const double until = h.now() + monkey.uniform(2, 12);
            while (h.now() < until) monkey.act();
            ASSERT_TRUE(monkey.settles()) << "no running scene after:\n" << monkey.recent();
        }
        lines = h.debugLines();
    }
    fs::remove_all(empty);
    std::map<std::string, int> seen;
    for (const std::string& line : lines) ++seen[line];
    for (const auto& [line, count] : seen) {
        if (line.rfind("missing resource: ", 0) == 0) EXPECT_EQ(count, 1) << line;
        if (line.rfind("skeleton: animation", 0) == 0) EXPECT_LE(count, opens) << line;
    }
    EXPECT_GT(seen.size(), 100u) << "the empty pack misses the game's resources";
}
