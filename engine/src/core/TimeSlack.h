#pragma once
// When a sum of frame times counts as having reached a mark. Six steps of 1/60 add up to a
// hair below 0.1, and times handed over as float (0.2f) sit a hair above their decimal; both
// land on the frame they belong to. The slack is one float step of the mark.
#include <cmath>

namespace eng {

inline bool timeReached(double elapsed, double mark) {
    return elapsed >= mark - (1e-9 + std::abs(mark) * 1.2e-7);
}

}  // namespace eng
