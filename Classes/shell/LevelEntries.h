#pragma once
// How the shell reaches the levels: the scene each level badge of the map opens (levels 1 to
// 9), the choice popup it shows over the map (levels 10 and 11), and the StartView the story
// overlay calls on its parent when it closes. One table in LevelEntries.cpp holds a row per
// level class, in the order the story overlay tests its parent against them.
#include <functional>
#include <string_view>
#include <vector>

namespace eng {
class Layer;
class Node;
class Scene;
}

using LevelSceneMaker = std::function<eng::Scene*()>;
using ChoicePopupMaker = std::function<eng::Layer*()>;
// Starts `parent` (its StartView) and returns true when it is of the starter's class.
using StoryStarter = std::function<bool(eng::Node* parent)>;

// The level classes in the order the story overlay tests its parent against them.
std::vector<std::string_view> storyStartOrder();

// The new scene of a map level (1 to 9); null, logged, when the level has no entry.
eng::Scene* makeLevelScene(int level);
// The new choice popup of a map level (10 or 11); null, logged, when the level has none.
eng::Layer* makeChoicePopup(int level);
// Calls StartView of the first class in storyStartOrder() that `parent` is; false for none.
bool startLevelUnder(eng::Node* parent);

// A StoryStarter for a level class with StartView().
template <class Level>
StoryStarter startViewOf() {
    return [](eng::Node* parent) {
        auto* level = dynamic_cast<Level*>(parent);
        if (!level) return false;
        level->StartView();
        return true;
    };
}

// Replacing rows at run time (tests put probes in); restoreLevelEntries() brings back the
// rows of LevelEntries.cpp.
void setLevelSceneMaker(int level, LevelSceneMaker maker);
void setChoicePopupMaker(int level, ChoicePopupMaker maker);
void setStoryStarter(std::string_view className, StoryStarter starter);
void restoreLevelEntries();
