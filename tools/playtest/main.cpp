// playtest: runs the game headless from launch on the virtual clock, feeds it a script of
// touches and keys, and prints a trace of what it did, one JSON object a line.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "eng/Harness.h"
#include "eng/PlaytestRunner.h"
#include "eng/PlaytestScript.h"
#include "Boot.h"
#include "eng/Log.h"
#include "resgen/Manifest.h"

namespace {

struct Args {
    eng::harness::Options harness;
    std::string scriptPath;
    double until = 10.0;
};

void usage() {
    std::cerr << "usage: playtest [--seed N] [--resources DIR] [--script FILE] [--until SECONDS] [--renderer none|egl]\n";
}

bool parseArgs(int argc, char** argv, Args& args) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        try {
            if (a == "--seed" && value(v)) args.harness.seed = std::stoull(v);
            else if (a == "--resources" && value(v)) args.harness.resources = v;
            else if (a == "--script" && value(v)) args.scriptPath = v;
            else if (a == "--until" && value(v)) args.until = std::stod(v);
            else if (a == "--renderer" && value(v)) args.harness.renderer = v;
            else return false;
        } catch (...) {
            return false;
        }
    }
    return args.until >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    if (!parseArgs(argc, argv, args)) {
        usage();
        return 2;
    }
    eng::playtest::Script script;
    if (!args.scriptPath.empty()) {
        std::ifstream in(args.scriptPath);
        if (!in) {
            std::cerr << "playtest: cannot read " << args.scriptPath << "\n";
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!eng::playtest::parseScript(text.str(), script, error)) {
            std::cerr << "playtest: " << args.scriptPath << ": " << error << "\n";
            return 2;
        }
    }

    eng::harness::Harness harness(args.harness);
    harness.setTraceListener([](const eng::harness::TraceEvent& e) { std::cout << e.toJsonLine() << '\n'; });
    // Another pack: say at once which of the game's names it lacks.
    if (!args.harness.resources.empty()) {
        const auto names = resgen::manifestNames(resgen::defaultManifestPath());
        for (const std::string& name : resgen::missingFrom(names, args.harness.resources))
            eng::log("not in the resource pack: %s", name.c_str());
    }
    playtest::boot(harness);

    std::string error;
    const bool ok = eng::playtest::runScript(harness, script, {args.until}, error);
    std::cout.flush();
    if (!ok) {
        std::cerr << "playtest: " << error << "\n";
        return 1;
    }
    return 0;
}
