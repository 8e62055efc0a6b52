#pragma once
// The action base: something the action manager starts on a node, steps once a frame and
// stops when its time is over.
#include "eng/Node.h"
#include "eng/Ref.h"

namespace eng {

class Action : public Ref {
public:
    // Copying and reversing are opt-in: the defaults log an error and give null.
    virtual Action* clone() const;
    virtual Action* reverse() const;

    // The start notification: the action begins on `target` from its current state.
    virtual void startWithTarget(Node* target);
    // The stop notification, sent when the action's time is over (never on removal).
    virtual void stop();
    // One frame's worth of time.
    virtual void step(double dt);
    // t is the elapsed fraction: 0 at the start, 1 at the end; eased callers may pass values
    // outside [0, 1], which every stock action extrapolates.
    virtual void update(double t);
    virtual bool isDone() const;

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTarget(Node* target) { target_ = target; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    ~Action() override;

private:
    Node* target_ = nullptr;          // not retained; the action manager guards the step
    Node* originalTarget_ = nullptr;
    int tag_ = TAG_INVALID;
};

// An action with a length in seconds.
class FiniteTimeAction : public Action {
public:
    double getDuration() const { return duration_; }
    void setDuration(double seconds) { duration_ = seconds; }

protected:
    FiniteTimeAction() = default;

private:
    double duration_ = 0;
};

}  // namespace eng
