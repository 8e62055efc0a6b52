#pragma once
// What the level tests share: the launch's layout flags, finding a layer by its class name,
// the audio trace (effects played, their ids, what was stopped, what came since a mark), and
// the level map reached through a round fade.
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

// A mark in the audio trace: what comes after it is "since".
inline std::size_t audioMark(const Harness& h) { return h.events("audio").size(); }

// The audio trace's entries after `mark`, in order.
inline std::vector<nlohmann::ordered_json> audioSince(const Harness& h, std::size_t mark) {
    std::vector<nlohmann::ordered_json> out;
    const auto audio = h.events("audio");
    for (std::size_t i = mark; i < audio.size(); ++i) out.push_back(audio[i].fields);
    return out;
}

// The effects played after `mark`, in order.
inline std::vector<std::string> effectsSince(const Harness& h, std::size_t mark) {
    std::vector<std::string> out;
    for (const auto& f : audioSince(h, mark))
        if (f["op"] == "playEffect") out.push_back(f["file"]);
    return out;
}

// The id of the last effect started from `file`; 0 when none was.
inline unsigned lastEffectId(const Harness& h, const std::string& file) {
    unsigned id = 0;
    for (const auto& e : h.events("audio"))
        if (e.fields["op"] == "playEffect" && e.fields["file"] == file) id = e.fields["id"];
    return id;
}

// Whether the effect of that id was stopped by its id (stopAllEffects does not count).
inline bool effectStopped(const Harness& h, unsigned id) {
    for (const auto& e : h.events("audio"))
        if (e.fields["op"] == "stopEffect" && e.fields["id"] == id) return true;
    return false;
}

inline std::size_t count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<std::size_t>(std::count(list.begin(), list.end(), item));
}

// Exactly one scene change so far: a round fade of that length to the scene of that layer class.
inline ::testing::AssertionResult onlyRoundFadeTo(const Harness& h, double duration, const std::string& to) {
    const auto t = h.events("transition");
    if (t.size() == 1 && t[0].fields["kind"] == "TransitionRoundFade" && t[0].fields["duration"] == duration &&
        t[0].fields["to"] == nlohmann::ordered_json::array({to}))
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << t.size() << " transition(s) for one round fade of " << duration << " s to " << to;
    for (const auto& e : t) failure << "; " << e.fields.dump();
    return failure;
}

inline ::testing::AssertionResult leftForLevelMap(const Harness& h) { return onlyRoundFadeTo(h, 1.0, "LevelScreen"); }

}  // namespace levelentry
