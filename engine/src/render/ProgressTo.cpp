/*
 * Sweeps a ProgressTimer's percentage in a straight line between two values while the action's
 * time fraction runs from 0 to 1. The second action is the same sweep, with its start read from
 * the target at the moment it begins.
 */
#include "eng/ProgressTo.h"

#include "eng/ProgressTimer.h"

namespace eng {

ProgressFromTo* ProgressFromTo::create(double duration, float fromPercentage, float toPercentage) {
    return eng::create<ProgressFromTo>(duration, fromPercentage, toPercentage);
}

bool ProgressFromTo::init(double duration, float fromPercentage, float toPercentage) {
    from_ = fromPercentage;
    to_ = toPercentage;
    return initWithDuration(duration);
}

ProgressFromTo* ProgressFromTo::clone() const { return create(getDuration(), from_, to_); }
ProgressFromTo* ProgressFromTo::reverse() const { return create(getDuration(), to_, from_); }

void ProgressFromTo::update(double t) {
    // Another kind of target is left alone. At t == 1 the end value is set exactly, free of
    // rounding; from 20 to 80, t = 0.25 gives 35.
    if (auto* timer = dynamic_cast<ProgressTimer*>(getTarget()))
        timer->setPercentage(t == 1 ? to_ : static_cast<float>(from_ + (to_ - from_) * t));
}

ProgressTo* ProgressTo::create(double duration, float percentage) { return eng::create<ProgressTo>(duration, percentage); }

bool ProgressTo::init(double duration, float percentage) { return ProgressFromTo::init(duration, 0, percentage); }

ProgressTo* ProgressTo::clone() const { return create(getDuration(), to_); }

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    // Replaces the 0 stored by init, which is why clone passes on the end value alone.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) from_ = timer->getPercentage();
}

}  // namespace eng
