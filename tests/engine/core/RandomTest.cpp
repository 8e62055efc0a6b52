// The process's 32-bit random source: seeding and pinned sequences.
#include <gtest/gtest.h>

#include <set>

#include "eng/Random.h"

namespace {

// Each call advances the one generator of the process, so a test seeds it right before the draws
// it compares.
std::vector<std::uint32_t> draw(int n) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(eng::random32());
    return out;
}

TEST(RandomTest, TheSameSeedGivesTheSameValues) {
    eng::seedRandom(42);
    const auto first = draw(20);
    eng::seedRandom(42);
    EXPECT_EQ(draw(20), first);
    eng::seedRandom(43);
    EXPECT_NE(draw(20), first);
    // The low 32 bits are still 42, so a seed cut down to 32 bits would repeat the first list.
    eng::seedRandom(42ull | (1ull << 40));
    EXPECT_NE(draw(20), first) << "the high half of the seed counts";
}

TEST(RandomTest, APinnedSequenceComesFirstThenTheGeneratorGoesOn) {
    eng::seedRandom(7);
    const auto expected = draw(5);
    eng::seedRandom(7);
    eng::setRandomSequence({0u, 1u, 0xFFFFFFFFu});
    EXPECT_EQ(draw(3), (std::vector<std::uint32_t>{0u, 1u, 0xFFFFFFFFu}));
    // Five values drawn after the three pinned ones must equal the first five of seed 7, not its
    // fourth to eighth.
    EXPECT_EQ(draw(5), expected) << "pinned values do not use up the generator";
}

TEST(RandomTest, ValuesSpanAll32Bits) {
    eng::seedRandom(1);
    bool high = false, low = false;
    std::set<std::uint32_t> distinct;
    for (std::uint32_t v : draw(1000)) {
        high |= v >= 0x80000000u;
        low |= v < 0x80000000u;
        distinct.insert(v);
    }
    EXPECT_TRUE(high);
    EXPECT_TRUE(low);
    // Among 1000 draws from 2^32 values even one repeat is unlikely, so the bound leaves ample
    // room.
    EXPECT_GT(distinct.size(), 990u);
}

}  // namespace
