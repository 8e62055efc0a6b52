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

// A level class as the map and the story overlay reach it: the badge that opens it (0 for a
// class the map reaches through a choice popup), its scene or popup, its start.
struct EntryRow {
    std::string_view className;
    int badge = 0;
    LevelSceneMaker scene;
    ChoicePopupMaker popup;
    StoryStarter start;
};

// A level a badge opens.
template <class Level>
EntryRow mapLevel(int badge) {
    return {Level::kRow.className, badge, [] { return Level::createScene(); }, {}, startViewOf<Level>()};
}
// A level reached through a choice popup: only the story overlay starts it here.
template <class Level>
EntryRow chosenLevel() {
    return {Level::kRow.className, 0, {}, {}, startViewOf<Level>()};
}
// A choice popup a badge shows over the map.
template <class Popup>
EntryRow choicePopup(int badge) {
    return {Popup::kRow.className, badge, {}, [] { return static_cast<eng::Layer*>(Popup::create()); }, {}};
}

// One row per level class. The order is the story overlay's: it starts the first class its
// parent is.
std::vector<EntryRow> entryRows() {
    return {
        mapLevel<Canteen_view>(2),
        mapLevel<Phase1_CardView>(3),
        mapLevel<Phase2_MakeupView>(7),
        mapLevel<Spa_View>(6),
        mapLevel<Hair_view>(5),
        mapLevel<NailView>(4),
        chosenLevel<OutingView>(),
        mapLevel<BathView>(1),
        mapLevel<CarView>(9),
        mapLevel<DressupView>(8),
        chosenLevel<PopupCornView>(),
        chosenLevel<IceCreamView>(),
        choicePopup<Select_Popcorn_IceCream>(10),
        choicePopup<outing_DAY_NIGHT>(11),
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
        for (EntryRow& row : entryRows()) {
            if (row.scene) scenes[row.badge] = std::move(row.scene);
            if (row.popup) popups[row.badge] = std::move(row.popup);
            if (row.start) starters[std::string(row.className)] = std::move(row.start);
        }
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

std::vector<std::string_view> storyStartOrder() {
    std::vector<std::string_view> order;
    for (const EntryRow& row : entryRows())
        if (row.start) order.push_back(row.className);
    return order;
}

bool startLevelUnder(eng::Node* parent) {
    if (!parent) return false;
    static const std::vector<std::string_view> order = storyStartOrder();
    for (std::string_view name : order) {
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
