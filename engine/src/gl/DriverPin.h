#pragma once

namespace eng::gl {

// Keeps the GL driver modules that are loaded now in memory for the rest of the process.
// Tearing a display down unloads them, and starting GL again would load them anew; it also
// hides the memory they keep from leak checkers, which then report it as lost.
void keepLoadedDriversResident();

}  // namespace eng::gl
