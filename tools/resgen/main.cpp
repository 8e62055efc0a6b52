// resgen: writes the stand-in resource pack described by a manifest.
//   resgen [--manifest FILE] [--out DIR] [--jobs N]

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "resgen/Generate.h"
#include "resgen/Manifest.h"

#ifndef RESGEN_DEFAULT_OUT
// A relative path, so it is taken from the working directory; a build that defines the macro
// itself overrides it.
#define RESGEN_DEFAULT_OUT "build/assets"
#endif

int main(int argc, char** argv) {
    std::string manifest = resgen::defaultManifestPath().string();
    resgen::GenerateOptions opt;
    opt.outDir = RESGEN_DEFAULT_OUT;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option given last, with no value after it, matches none of the three branches and
        // ends at the usage message, as an unknown word does.
        const bool hasValue = i + 1 < argc;
        if (a == "--manifest" && hasValue) manifest = argv[++i];
        else if (a == "--out" && hasValue) opt.outDir = argv[++i];
        else if (a == "--jobs" && hasValue) opt.jobs = unsigned(std::strtoul(argv[++i], nullptr, 10));
        else {
            std::cerr << "usage: resgen [--manifest FILE] [--out DIR] [--jobs N]\n";
            return 2;
        }
    }
    // Progress goes to stderr, which leaves stdout with just the closing summary line.
    opt.log = [](const std::string& line) { std::cerr << line << "\n"; };
    // Anything thrown, such as a manifest error, ends in status 1. Entries that fail do not throw:
    // they are gathered in the report, and r.ok() turns them into the same status.
    try {
        const auto start = std::chrono::steady_clock::now();
        const auto m = resgen::loadManifest(manifest);
        const auto r = resgen::generatePack(m, opt);
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::cout << "resgen: " << r.generated << " made, " << r.skipped << " up to date, " << r.removed << " removed, " << r.errors.size()
                  << " failed (" << secs << " s) in " << opt.outDir.string() << "\n";
        return r.ok() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "resgen: " << e.what() << "\n";
        return 1;
    }
}
