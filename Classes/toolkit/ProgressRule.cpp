/*
 * Advances a float toward its target by one step per call, with the target alone deciding the
 * direction of both the step and the threshold test.
 */
#include "toolkit/ProgressRule.h"

bool ProgressRule::reached(float value) const {
    // In double, 0.95f is about 0.949999988, so it has not yet reached a threshold of 0.95.
    return target > 0.5f ? static_cast<double>(value) >= threshold : static_cast<double>(value) <= threshold;
}

Progress ProgressRule::apply(float& value) const {
    const double signedStep = target > 0.5f ? step : -step;
    const auto stepValue = [&] { value = static_cast<float>(static_cast<double>(value) + signedStep); };
    if (order == ProgressOrder::TestFirst) {
        if (reached(value)) {
            // A finished value still passes the threshold test; this keeps Done from being
            // reported again.
            if (value == target) return Progress::Unchanged;
            value = target;
            return Progress::Done;
        }
        stepValue();
        return Progress::Stepped;
    }
    // Step first: the value steps while it is short of the threshold (or just on it).
    const bool mayStep = target > 0.5f ? static_cast<double>(value) <= threshold
                                       : static_cast<double>(value) >= threshold;
    if (mayStep) stepValue();
    if (value != target && reached(value)) {
        value = target;
        return Progress::Done;
    }
    return mayStep ? Progress::Stepped : Progress::Unchanged;
}
