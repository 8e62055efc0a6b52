#pragma once
// Runs a playtest script against a booted harness: each command at the first frame at or
// after its time, until the script's end (or `until` seconds when it has none). A command
// timed at or after that end is never run, and fails the run.
#include <functional>
#include <string>

#include "eng/Harness.h"
#include "eng/PlaytestScript.h"

namespace eng::playtest {

struct RunOptions {
    double until = 10.0;  // used when the script has no `end`
};

// Returns false, with `error` set, when a command cannot be carried out (a failed capture),
// or when the run stops before the script's last command (naming the first one left).
bool runScript(harness::Harness& harness, const Script& script, const RunOptions& options, std::string& error);

}  // namespace eng::playtest
