#pragma once
// Runs a playtest script against a booted harness: each command at the first frame at or
// after its time, until the script's end (or `until` seconds when it has none).
#include <functional>
#include <string>

#include "eng/Harness.h"
#include "eng/PlaytestScript.h"

namespace eng::playtest {

struct RunOptions {
    double until = 10.0;  // used when the script has no `end`
};

// Returns false, with `error` set, when a command cannot be carried out (a failed capture).
bool runScript(harness::Harness& harness, const Script& script, const RunOptions& options, std::string& error);

}  // namespace eng::playtest
