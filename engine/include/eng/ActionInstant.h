#pragma once
// Actions that take no time: they act once when reached.
#include <functional>

#include "eng/Action.h"
#include "eng/Types.h"

namespace eng {

// Duration 0: a step gives update(1) and the action is done. The effect (execute) runs once
// per start, however often update is called.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    void update(double t) override;
    bool isDone() const override { return executed_; }

protected:
    ActionInstant() = default;
    virtual void execute() = 0;

private:
    bool executed_ = false;
};

class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);

protected:
    void execute() override;

private:
    Vec2 position_;
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }

protected:
    void execute() override;
};

// Removes the target from its parent with clean-up.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    bool init() { return true; }

protected:
    void execute() override;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);

protected:
    void execute() override;

private:
    std::function<void()> function_;
};

// The closure gets the target node.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    bool init(std::function<void(Node*)> function);

protected:
    void execute() override;

private:
    std::function<void(Node*)> function_;
};

}  // namespace eng
