/*
 * Provides one process-wide source of random 32-bit numbers, guarded by a mutex. Pinned values are
 * handed out first, in order, and the generator takes over when they run out.
 */
#include "eng/Random.h"

#include <deque>
#include <mutex>
#include <random>

namespace eng {
namespace {

struct Source {
    std::mutex mutex;
    std::mt19937 generator{std::random_device{}()};
    std::deque<std::uint32_t> pinned;
};

Source& source() {
    static Source s;
    return s;
}

}  // namespace

std::uint32_t random32() {
    Source& s = source();
    std::lock_guard lock(s.mutex);
    if (!s.pinned.empty()) {
        // Pinned values do not advance the generator, so its seeded sequence starts or continues
        // unchanged afterwards.
        const std::uint32_t value = s.pinned.front();
        s.pinned.pop_front();
        return value;
    }
    return static_cast<std::uint32_t>(s.generator());
}

void seedRandom(std::uint64_t seed) {
    Source& s = source();
    std::lock_guard lock(s.mutex);
    // Both halves of the seed count: 0x100000002 gives the words 2 and 1.
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    s.generator.seed(sequence);
}

void setRandomSequence(std::vector<std::uint32_t> values) {
    Source& s = source();
    std::lock_guard lock(s.mutex);
    s.pinned.assign(values.begin(), values.end());
}

}  // namespace eng
