#include "shell/LevelEntries.h"

#include <map>
#include <string>
#include <vector>

#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/Scene.h"

// Level headers go here.
#include "care/BathView.h"
#include "care/Hair_view.h"
#include "care/Spa_View.h"
#include "food/Canteen_view.h"
#include "food/IceCreamView.h"
#include "food/PopupCornView.h"
#include "food/Select_Popcorn_IceCream.h"
#include "outing/CarView.h"
#include "outing/OutingView.h"
#include "outing/outing_DAY_NIGHT.h"
#include "studio/DressupView.h"
#include "studio/NailView.h"
#include "studio/Phase1_CardView.h"
#include "studio/Phase2_MakeupView.h"

namespace {

struct SceneRow {
    int level;
    LevelSceneMaker make;
};
struct PopupRow {
    int level;
    ChoicePopupMaker make;
};
struct StarterRow {
    std::string_view className;
    StoryStarter start;
};

// The rows: each level class adds one line to its table, e.g.
//   {1, [] { return BathView::createScene(); }},
//   {10, [] { return static_cast<eng::Layer*>(Select_Popcorn_IceCream::create()); }},
//   {"BathView", startViewOf<BathView>()},
std::vector<SceneRow> sceneRows() {
    return {
        {1, [] { return BathView::createScene(); }},
        {2, [] { return Canteen_view::createScene(); }},
        {3, [] { return Phase1_CardView::createScene(); }},
        {4, [] { return NailView::createScene(); }},
        {5, [] { return Hair_view::createScene(); }},
        {6, [] { return Spa_View::createScene(); }},
        {7, [] { return Phase2_MakeupView::createScene(); }},
        {8, [] { return DressupView::createScene(); }},
        {9, [] { return CarView::createScene(); }},
    };
}

std::vector<PopupRow> popupRows() {
    return {
        {10, [] { return static_cast<eng::Layer*>(Select_Popcorn_IceCream::create()); }},
        {11, [] { return static_cast<eng::Layer*>(outing_DAY_NIGHT::create()); }},
    };
}

std::vector<StarterRow> starterRows() {
    return {
        {"Canteen_view", startViewOf<Canteen_view>()},
        {"Phase1_CardView", startViewOf<Phase1_CardView>()},
        {"Phase2_MakeupView", startViewOf<Phase2_MakeupView>()},
        {"Spa_View", startViewOf<Spa_View>()},
        {"Hair_view", startViewOf<Hair_view>()},
        {"NailView", startViewOf<NailView>()},
        {"OutingView", startViewOf<OutingView>()},
        {"BathView", startViewOf<BathView>()},
        {"CarView", startViewOf<CarView>()},
        {"DressupView", startViewOf<DressupView>()},
        {"PopupCornView", startViewOf<PopupCornView>()},
        {"IceCreamView", startViewOf<IceCreamView>()},
    };
}

struct Entries {
    std::map<int, LevelSceneMaker> scenes;
    std::map<int, ChoicePopupMaker> popups;
    std::map<std::string, StoryStarter, std::less<>> starters;

    Entries() { restore(); }
    void restore() {
        scenes.clear();
        popups.clear();
        starters.clear();
        for (SceneRow& row : sceneRows()) scenes[row.level] = std::move(row.make);
        for (PopupRow& row : popupRows()) popups[row.level] = std::move(row.make);
        for (StarterRow& row : starterRows()) starters[std::string(row.className)] = std::move(row.start);
    }
};

Entries& entries() {
    static Entries table;
    return table;
}

}  // namespace

eng::Scene* makeLevelScene(int level) {
    const auto found = entries().scenes.find(level);
    if (found == entries().scenes.end() || !found->second) {
        eng::log("level %d has no scene yet", level);
        return nullptr;
    }
    return found->second();
}

eng::Layer* makeChoicePopup(int level) {
    const auto found = entries().popups.find(level);
    if (found == entries().popups.end() || !found->second) {
        eng::log("level %d has no choice popup yet", level);
        return nullptr;
    }
    return found->second();
}

bool startLevelUnder(eng::Node* parent) {
    if (!parent) return false;
    for (std::string_view name : kStoryStartOrder) {
        const auto found = entries().starters.find(name);
        if (found != entries().starters.end() && found->second && found->second(parent)) return true;
    }
    return false;
}

void setLevelSceneMaker(int level, LevelSceneMaker maker) { entries().scenes[level] = std::move(maker); }
void setChoicePopupMaker(int level, ChoicePopupMaker maker) { entries().popups[level] = std::move(maker); }
void setStoryStarter(std::string_view className, StoryStarter starter) {
    entries().starters[std::string(className)] = std::move(starter);
}
void restoreLevelEntries() { entries().restore(); }
