#pragma once
// Easings: wrap an interval action (a Sequence included) and reshape its time. The eased
// value is never clamped; the inner action extrapolates.
#include "eng/ActionInterval.h"

namespace eng {

class ActionEase : public ActionInterval {
public:
    bool init(ActionInterval* inner);

    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    virtual double ease(double t) const = 0;

private:
    RefPtr<ActionInterval> inner_;
};

// t^2 ((s + 1) t - s), s = 1.70158: dips below 0 before rising.
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* inner);

protected:
    double ease(double t) const override;
};

// u^2 ((s + 1) u + s) + 1 with u = t - 1: overshoots 1 before settling.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* inner);

protected:
    double ease(double t) const override;
};

}  // namespace eng
