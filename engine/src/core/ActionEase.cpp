/*
 * Reshapes the progress of another interval action: the wrapper keeps the time, passes each t
 * through ease() and hands the result to the inner action's update(). The inner action starts and
 * stops together with the wrapper.
 */
#include "eng/ActionEase.h"

#include "eng/Log.h"

namespace eng {

namespace {
constexpr double kBack = 1.70158;
}

bool ActionEase::init(ActionInterval* inner) {
    if (!inner) logTagged("eng", LogPriority::Error, "ease: a null action is left out");
    inner_ = RefPtr<ActionInterval>(inner);
    return initWithDuration(inner ? inner->getDuration() : 0);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void ActionEase::update(double t) {
    if (inner_) inner_->update(ease(t));
}

void ActionEase::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

EaseBackIn* EaseBackIn::create(ActionInterval* inner) { return eng::create<EaseBackIn>(inner); }

double EaseBackIn::ease(double t) const {
    // The ends come back exact, so the inner action's own t == 1 branch is reached and it can
    // write its precise final value.
    if (t == 0 || t == 1) return t;
    return t * t * ((kBack + 1) * t - kBack);
}

EaseBackOut* EaseBackOut::create(ActionInterval* inner) { return eng::create<EaseBackOut>(inner); }

// The ease-in curve turned end for end, 1 - in(1 - t): t = 0.5 gives about 1.088, past the end
// value of 1.
double EaseBackOut::ease(double t) const {
    if (t == 0 || t == 1) return t;
    const double u = t - 1;
    return u * u * ((kBack + 1) * u + kBack) + 1;
}

}  // namespace eng
