#include "shell/LevelEntries.h"

#include <map>
#include <string>
#include <vector>

#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/Scene.h"

// Level headers go here.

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
    };
}

std::vector<PopupRow> popupRows() {
    return {
    };
}

std::vector<StarterRow> starterRows() {
    return {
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
