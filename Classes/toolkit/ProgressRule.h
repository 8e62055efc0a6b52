#pragma once
// For a level whose moves over a target advance a value until the step is done (the level's
// own rules are named constants in its tables header): a step's progress held in a float (a
// value: a skeleton slot's alpha, an opacity read into a float). Each qualifying move steps it toward the target, the step
// added in double and the sum stored as float, the threshold compared in double, the target
// tested exactly in float. The step completes once: the value is set to the target and the
// completion is reported a single time.
//  - Test first (the bath): a value already past the threshold completes, else it steps.
//    From 0 by 0.01 to 0.95 that is the 97th move.
//  - Step first (the hair): a value not past the threshold steps, then completes when it is
//    past it. From 0 by 0.1 to 0.9 that is the 9th move; from 1 by 0.01 to 0.1 the 91st.
//  A rule falls when its target is below a half, whatever the value starts at: an opacity from
//  255 by 2 to at most 10, test first, is done on the 124th move.
enum class ProgressOrder { TestFirst, StepFirst };
enum class Progress { Unchanged, Stepped, Done };

struct ProgressRule {
    float target;     // 1 rising, 0 falling (from any value above it)
    double step;      // added (rising) or taken (falling) per qualifying move
    double threshold; // done once the value is at least (rising) or at most (falling) this
    ProgressOrder order = ProgressOrder::TestFirst;

    // One qualifying move on `value`.
    Progress apply(float& value) const;
    // Past the threshold, toward the target.
    bool reached(float value) const;
};
