#pragma once
// Runs a progress timer's percentage to a value: ProgressTo from where it is at the start,
// ProgressFromTo from a given value.
#include "eng/ActionInterval.h"

namespace eng {

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(double duration, float fromPercentage, float toPercentage);
    bool init(double duration, float fromPercentage, float toPercentage);
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void update(double t) override;

protected:
    float from_ = 0, to_ = 100;
};

class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(double duration, float percentage);
    bool init(double duration, float percentage);
    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
};

}  // namespace eng
