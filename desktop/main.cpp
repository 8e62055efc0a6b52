// quillmere: the game in a window. Options: --test-scene (the renderer's test scene),
// --frames N (stop after N frames), --resources DIR (the resource folder).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "DesktopLoop.h"
#include "resgen/Manifest.h"

int main(int argc, char** argv) {
    DesktopOptions options;
    bool otherPack = false;
    options.resources = QUILLMERE_ASSET_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--test-scene") {
            options.testScene = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            options.frames = std::strtol(argv[++i], nullptr, 10);
        } else if (arg == "--resources" && i + 1 < argc) {
            options.resources = argv[++i];
            otherPack = true;
        } else {
            std::fprintf(stderr, "usage: %s [--test-scene] [--frames N] [--resources DIR]\n", argv[0]);
            return 2;
        }
    }
    // Another pack: say at once which of the game's names it lacks.
    if (otherPack) {
        const auto names = resgen::manifestNames(resgen::defaultManifestPath());
        for (const std::string& name : resgen::missingFrom(names, options.resources))
            std::fprintf(stderr, "not in the resource pack: %s\n", name.c_str());
    }
    return runDesktop(options);
}
