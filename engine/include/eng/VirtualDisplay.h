#pragma once
// For tests and benchmarks that need a window: without DISPLAY, an Xvfb server of our own is
// started (when installed) on the display number it picks, and stopped with this object.
#include <sys/types.h>

#include <string>

namespace eng::harness {

class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Whether this object started a server (false when a display was already there).
    bool started() const { return !display_.empty(); }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace eng::harness
