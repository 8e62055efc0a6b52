// playtest: runs the game headless from launch on the virtual clock, feeds it a script of
// touches and keys, and prints a trace of what it did, one JSON object a line.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <variant>

#include "Boot.h"
#include "cli/CommandLine.h"
#include "eng/Harness.h"
#include "eng/Log.h"
#include "eng/PlaytestRunner.h"
#include "eng/PlaytestScript.h"
#include "resgen/Manifest.h"

namespace {

struct Args {
    eng::harness::Options harness;
    std::string scriptPath;
    double until = 10.0;
};

cli::CommandLine commandLine(Args& args) {
    cli::CommandLine line("playtest",
                          "Plays the game headless from launch on a virtual clock of 1/60 s frames, following a\n"
                          "script of touches and keys, and prints a trace, one JSON object a line.");
    line.whole("--seed", "N", "seed of the game's random source", args.harness.seed)
        .text("--resources", "DIR", "the resource folder", args.harness.resources, "the generated stand-in pack")
        .check(cli::packFolder)
        .text("--script", "FILE", "the script to play", args.scriptPath, "none: the game runs untouched")
        .check(cli::readableFile)
        .number("--until", "SECONDS", "run length when the script has no 'end', at most a day", args.until, 0,
                eng::playtest::kMaxRunSeconds, "a day of game time")
        .choice("--renderer", {"none", "egl"}, "'egl' draws with headless GL, which 'capture' needs",
                args.harness.renderer)
        .note("Script: one command a line, '#' starts a comment; T in seconds since launch, each line\n"
              "timed no earlier than the one before; X Y in design units (1024 x 768, y up):\n"
              "  at T tap X Y               at T down|move|up ID X Y\n"
              "  at T cancel ID X Y         (the system takes the touch away, as a call does)\n"
              "  at T drag X1 Y1 X2 Y2 SECONDS\n"
              "  at T key back              at T background        at T foreground\n"
              "  at T dump                  at T capture FILE.png  (refused without --renderer egl)\n"
              "  end T                      (at most a day of game time, 86400 s)\n"
              "The run stops at 'end' (or --until): a command timed at or after it is not run, and\n"
              "fails the run with a line naming the first one left.\n"
              "Exit status: 0 when the run ends with every command run, 1 when a command fails or is\n"
              "left, 2 for a mistake in the options or the script.");
    return line;
}

// A capture needs a picture to capture: refuse the script at once rather than fail mid-run.
std::string captureWithoutGl(const eng::playtest::Script& script, const std::string& renderer) {
    if (renderer == "egl") return {};
    for (const auto& cmd : script.commands)
        if (std::holds_alternative<eng::playtest::Capture>(cmd.action))
            return "line " + std::to_string(cmd.line) + ": capture needs --renderer egl";
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    // Line by line, so that a run that aborts leaves every trace line written before it.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    Args args;
    cli::CommandLine options = commandLine(args);
    if (const int status = options.handle(argc - 1, argv + 1); status >= 0) return status;

    eng::playtest::Script script;
    if (!args.scriptPath.empty()) {
        std::ifstream in(args.scriptPath);
        if (!in) {
            std::cerr << "playtest: --script '" << args.scriptPath << "': cannot read it\n";
            return cli::kUsageError;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!eng::playtest::parseScript(text.str(), script, error) ||
            !(error = captureWithoutGl(script, args.harness.renderer)).empty()) {
            std::cerr << "playtest: " << args.scriptPath << ": " << error << "\n";
            return cli::kUsageError;
        }
    }

    eng::harness::Harness harness(args.harness);
    // Lines logged while the harness set up (a settings file moved aside) come first.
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
