#pragma once
// What the level tests share: the launch's layout flags, finding a layer by its class name,
// the effects played, and the level map reached through the back key's round fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "eng/Harness.h"
#include "eng/Log.h"
#include "eng/Node.h"
#include "shell/Globals.h"

namespace levelentry {

using eng::harness::Harness;

// The launch's layout flags, as every level sees them at run time.
inline void launchGlobals() {
    resetGlobals();
    isIphone5 = true;
    I5_Width = 132;
    BtnScaleY = 0.8f;
}

inline eng::Node* findClass(const Harness& h, const std::string& name) {
    eng::Node* found = nullptr;
    h.walk(nullptr, [&](eng::Node& n) {
        if (!found && eng::harness::className(n) == name) found = &n;
    });
    return found;
}

inline std::vector<std::string> effectsPlayed(const Harness& h) {
    std::vector<std::string> out;
    for (const auto& e : h.events("audio"))
        if (e.fields["op"] == "playEffect") out.push_back(e.fields["file"]);
    return out;
}

inline std::size_t count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<std::size_t>(std::count(list.begin(), list.end(), item));
}

inline bool leftForLevelMap(const Harness& h) {
    const auto t = h.events("transition");
    return t.size() == 1 && t.back().fields["kind"] == "TransitionRoundFade" && t.back().fields["duration"] == 1.0 &&
           t.back().fields["to"] == nlohmann::ordered_json::array({"LevelScreen"});
}

}  // namespace levelentry
