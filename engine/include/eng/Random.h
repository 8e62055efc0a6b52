#pragma once
// The process's one 32-bit uniform random source (the game's arc4random). Seedable, and tests
// can pin the next values.
#include <cstdint>
#include <vector>

namespace eng {

std::uint32_t random32();
void seedRandom(std::uint64_t seed);
// The next calls return these values in order, then the generator takes over again.
void setRandomSequence(std::vector<std::uint32_t> values);

}  // namespace eng
