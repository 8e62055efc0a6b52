// quillmere: the game in a window, or headless when there is no display.
#include <cstdio>
#include <string>

#include "DesktopLoop.h"
#include "cli/CommandLine.h"
#include "resgen/Manifest.h"

// Fills the options from the command line, warns about an incomplete resource pack and hands over
// to runDesktop, whose result is the exit code.
int main(int argc, char** argv) {
    DesktopOptions options;
    const std::string defaultPack = QUILLMERE_ASSET_DIR;
    options.resources = defaultPack;
    cli::CommandLine line("quillmere",
                          "Plays the game in a 1024 x 768 window (resizable, the picture stretched to fit). The left\n"
                          "mouse button is the finger; Escape or Backspace is the back key; minimising the window\n"
                          "sends the game to the background. Without a display it runs headless.");
    // The options keep the values they already have when an argument is not given: the default
    // pack set above, and -1 frames, which the loop takes as no limit.
    line.text("--resources", "DIR", "the resource folder; another pack first lists the names it lacks",
              options.resources)
        .check(cli::packFolder)
        .whole("--frames", "N", "stop after N frames", options.frames, 0, 1L << 40, "run until the window is closed")
        .flag("--test-scene", "show the renderer's test scene instead of the game", options.testScene)
        .note("The game keeps its settings (UserDefault.xml) and the picture it shares (Image_Save.png) in\n"
              "$XDG_DATA_HOME/quillmere, or ~/.local/share/quillmere. ENG_RENDER=egl|sdl|none picks the\n"
              "drawing back-end (default: sdl, a window).");
    // A status of 0 or more means the program should end here with that code; a negative one means
    // carry on. The program's own name is skipped.
    if (const int status = line.handle(argc - 1, argv + 1); status >= 0) return status;

    // Another pack: say at once which of the game's names it lacks.
    if (options.resources != defaultPack) {
        // This only warns on stderr, and the game still starts. The folders are compared as text,
        // so the default one spelt differently is checked as well.
        const auto names = resgen::manifestNames(resgen::defaultManifestPath());
        for (const std::string& name : resgen::missingFrom(names, options.resources))
            std::fprintf(stderr, "not in the resource pack: %s\n", name.c_str());
    }
    return runDesktop(options);
}
