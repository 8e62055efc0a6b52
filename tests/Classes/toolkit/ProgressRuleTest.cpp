/*
 * Drives a progress value to its target through repeated calls to apply, checking on which call
 * Done is reported, how each step is rounded and that the value then rests. The rules are shared
 * constants that hold no progress: the caller owns the float and apply changes it in place. One
 * test counts moves with a helper, the other inspects the result of each single move.
 */
#include <gtest/gtest.h>

#include "toolkit/ProgressRule.h"

namespace {

// Qualifying moves from `start` until the rule reports done; -1 when it never does.
int movesToDone(const ProgressRule& rule, float start, int limit = 1000) {
    float value = start;
    for (int i = 1; i <= limit; ++i)
        if (rule.apply(value) == Progress::Done) return i;
    return -1;
}

// Rules of the two orders, with the figures the levels use.
constexpr ProgressRule kRiseByHundredths{1.0f, 0.01, 0.95};
constexpr ProgressRule kFallByHundredths{0.0f, 0.01, 0.05};
constexpr ProgressRule kRiseByTenths{1.0f, 0.1, 0.9, ProgressOrder::StepFirst};
constexpr ProgressRule kFallByTenths{0.0f, 0.1, 0.1, ProgressOrder::StepFirst};
constexpr ProgressRule kFallByHundredthsStepFirst{0.0f, 0.01, 0.1, ProgressOrder::StepFirst};

}  // namespace

TEST(ProgressRule, CompletesOnTheMoveEachLevelCountsOn) {
    struct Case {
        const char* name;
        ProgressRule rule;
        float start;
        int moves;
    };
    // Test first spends one more move on finishing: 255 is 11 after 122 steps and 9 after 123,
    // past the limit of 10, so move 124 reports Done.
    const Case cases[] = {
        {"test first, rising from 0", kRiseByHundredths, 0.0f, 97},
        {"test first, falling from 1", kFallByHundredths, 1.0f, 97},
        {"test first, rising from a kept 0.5", kRiseByHundredths, 0.5f, 47},
        {"step first, by tenths from 0", kRiseByTenths, 0.0f, 9},
        {"step first, by tenths from 1", kFallByTenths, 1.0f, 9},
        {"step first, by hundredths from 1", kFallByHundredthsStepFirst, 1.0f, 91},
        {"test first, an opacity falling by 2 from 255", {0.0f, 2.0, 10.0}, 255.0f, 124},
    };
    for (const Case& c : cases) EXPECT_EQ(movesToDone(c.rule, c.start), c.moves) << c.name;
}

TEST(ProgressRule, DoneOnceAtTheTargetAndStepsStoredAsFloat) {
    struct Case {
        ProgressRule rule;
        float start;
    };
    for (const Case& c : {Case{kRiseByHundredths, 0.0f}, Case{kFallByHundredths, 1.0f}, Case{kRiseByTenths, 0.0f},
                          Case{kFallByHundredthsStepFirst, 1.0f}}) {
        float value = c.start;
        int done = 0;
        // 300 moves run well past the 97 that the slowest of these rules needs, so a second Done
        // would be counted.
        for (int i = 0; i < 300; ++i) {
            const float before = value;
            const Progress p = c.rule.apply(value);
            if (p == Progress::Done) ++done;
            if (p == Progress::Stepped) {
                // The step is stored without a sign, so the direction is read from the target: 1
                // rises, 0 falls.
                const double step = c.rule.target > 0.5f ? c.rule.step : -c.rule.step;
                EXPECT_EQ(value, static_cast<float>(static_cast<double>(before) + step));
            }
        }
        EXPECT_EQ(done, 1);
        EXPECT_EQ(value, c.rule.target);
    }
    // After 96 rising hundredths the value reads 0.96 in float, not 0.96 exactly.
    float value = 0;
    for (int i = 0; i < 96; ++i) kRiseByHundredths.apply(value);
    EXPECT_GE(static_cast<double>(value), 0.95);
    EXPECT_NEAR(value, 0.96f, 1e-5f);
    // A value already at its target is left alone and reports nothing.
    float full = 1.0f;
    EXPECT_EQ(kRiseByHundredths.apply(full), Progress::Unchanged);
    float empty = 0.0f;
    EXPECT_EQ(kFallByHundredths.apply(empty), Progress::Unchanged);
    EXPECT_EQ(kFallByHundredthsStepFirst.apply(empty), Progress::Unchanged);
}
