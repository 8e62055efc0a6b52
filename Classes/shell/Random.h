#pragma once
// The game's 32-bit random source, as the original calls it.
#include <cstdint>

#include "eng/Random.h"

inline std::uint32_t arc4random() { return eng::random32(); }
