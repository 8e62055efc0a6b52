#pragma once
// The interval action base and the stock interval actions.
#include <cstdint>

#include "eng/Action.h"
#include "eng/Types.h"

namespace eng {

// The smallest duration: a duration of 0 given to initWithDuration becomes this.
inline constexpr double kMinActionDuration = 1.1920929e-07;

// An action spread over its duration. The first step after the start calls update(0); each
// later step adds dt and calls update(elapsed / duration) clamped to [0, 1]; the action is
// done once elapsed >= duration, after update(1). A duration never set up (exactly 0) makes
// the first step update(1) and finish. Subclasses override startWithTarget, update and stop.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(double seconds);

    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override;

    double getElapsed() const { return elapsed_; }

protected:
    ActionInterval() = default;
    bool isFirstTick() const { return firstTick_; }
    void setElapsed(double seconds) { elapsed_ = seconds; }

private:
    double elapsed_ = 0;
    bool firstTick_ = true;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(double duration);
    bool init(double duration) { return initWithDuration(duration); }
    void update(double t) override;
};

// Moves stack: each step first takes in whatever else moved the node since the last step.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(double duration, const Vec2& delta);
    bool init(double duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    Vec2 delta_;
    Vec2 startPosition_;     // the start, shifted by outside moves
    Vec2 previousPosition_;  // where this action last put the node
    Vec2 drift_;             // sum of outside moves since the start
};

// Ends exactly on its point when nothing else moved the node.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(double duration, const Vec2& position);
    bool init(double duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    Vec2 end_;
};

// Hops: y offset = height * 4 f (1 - f) with f = frac(t * jumps), on top of delta * t.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(double duration, const Vec2& delta, float height, int jumps);
    bool init(double duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    Vec2 offsetAt(double t) const;
    void place(const Vec2& position);

    Vec2 delta_;
    float height_ = 0;
    int jumps_ = 1;
    Vec2 startPosition_;
    Vec2 previousPosition_;
    Vec2 drift_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(double duration, const Vec2& position, float height, int jumps);
    bool init(double duration, const Vec2& position, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(double duration, float scale);
    static ScaleTo* create(double duration, float scaleX, float scaleY);
    bool init(double duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    float startX_ = 1, startY_ = 1;
    float endX_ = 1, endY_ = 1;
};

// Multiplies the start scale.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(double duration, float factor);
    static ScaleBy* create(double duration, float factorX, float factorY);
    bool init(double duration, float factorX, float factorY);
    void startWithTarget(Node* target) override;

private:
    float factorX_ = 1, factorY_ = 1;
};

// The short way round: the turn is normalised to (-180, 180]; exactly 180 turns clockwise.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(double duration, float angle);
    bool init(double duration, float angle);
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    float end_ = 0;
    float start_ = 0;
    float turn_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(double duration, float delta);
    bool init(double duration, float delta);
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    float delta_ = 0;
    float start_ = 0;
};

// Opacity from the current one: truncated on every step, exactly the target at t = 1.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(double duration, std::uint8_t opacity);
    bool init(double duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    std::uint8_t from_ = 255;
    std::uint8_t to_ = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(double duration);
    bool init(double duration) { return FadeTo::init(duration, 255); }
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(double duration);
    bool init(double duration) { return FadeTo::init(duration, 0); }
};

// Colour from the current one, truncated per channel like FadeTo.
class TintTo : public ActionInterval {
public:
    static TintTo* create(double duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    bool init(double duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    Color3B from_;
    Color3B to_;
};

}  // namespace eng
