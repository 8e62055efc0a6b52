#pragma once
// The desktop frame loop: SDL window events to the engine (left mouse button = touch 0,
// Escape and Backspace = the back key, minimise or focus loss = background), or a headless
// loop when there is no display.
#include <string>

struct DesktopOptions {
    bool testScene = false;     // the renderer's test scene instead of the game
    long frames = -1;           // stop after this many frames (-1: until closed)
    std::string resources;      // the resource folder
};

int runDesktop(const DesktopOptions& options);
