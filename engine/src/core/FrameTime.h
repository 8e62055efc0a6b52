#pragma once
// When a sum of frame times counts as having reached a mark. Six steps of 1/60 add up to a
// hair below 0.1, and times handed over as float (0.2f) sit a hair above their decimal; both
// land on the frame they belong to. The slack is one float step of the mark.
#include <charconv>
#include <cmath>

namespace eng {

inline bool timeReached(double elapsed, double mark) {
    return elapsed >= mark - (1e-9 + std::abs(mark) * 1.2e-7);
}

// An action's end: the same, with the slack kept under half the smallest action duration
// (1.1920929e-07 s), so the 0 s part at the end of a long action still gets its own frame.
inline bool actionEndReached(double elapsed, double end) {
    return timeReached(elapsed, end) && elapsed + 0.5 * 1.1920929e-07 >= end;
}

// Times often arrive as float, and 0.1f is a hair above 0.1. A value a float holds exactly is
// taken as the shortest decimal that gives that float, which is what the caller wrote.
inline double decimalSeconds(double value) {
    const float f = static_cast<float>(value);
    if (static_cast<double>(f) != value) return value;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, f);
    double seconds = value;
    std::from_chars(text, written.ptr, seconds);
    return seconds;
}

}  // namespace eng
