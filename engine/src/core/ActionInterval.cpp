/*
 * Actions that change a node gradually over a duration. The base class adds up frame times, turns
 * them into a progress t from 0 to 1 and passes it to update(), where each action computes the
 * node's value for that t from what it recorded in startWithTarget(). Values are worked out from
 * the start state rather than added up step by step, so frame rate does not change the result. An
 * easing wrapper may call update() with t below 0 or above 1, and several actions treat t == 1
 * specially to land on the exact end value.
 */
#include "eng/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "FrameTime.h"

namespace eng {

// ---- the base ------------------------------------------------------------------------------

bool ActionInterval::initWithDuration(double seconds) {
    // Zero, a negative number and NaN all fail the comparison and become kMinActionDuration, so
    // the action still runs through the normal step and end logic.
    setDuration(seconds > 0 ? decimalSeconds(seconds) : kMinActionDuration);
    elapsed_ = 0;
    firstTick_ = true;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
}

// The first step after a start ignores dt and leaves elapsed time at zero, because that frame's
// time passed before the action began. With a duration of 1 and steps of 0.25, the second step
// gives t = 0.25. The flag must be cleared before isDone() is asked below, since isDone() returns
// false while it is set.
void ActionInterval::step(double dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    const double d = getDuration();
    // Once the end counts as reached, t is exactly 1.0 and not a quotient a little below it; the t
    // == 1 branches in the actions depend on this.
    const double t = isDone() ? 1.0 : std::clamp(elapsed_ / std::max(d, kMinActionDuration), 0.0, 1.0);
    update(t);
}

// An action that has been started but not stepped is not done, however short its duration, so it
// gets at least one update().
bool ActionInterval::isDone() const { return !firstTick_ && actionEndReached(elapsed_, getDuration()); }

namespace {

// Computed in double and narrowed once at the end; t outside 0 to 1 extrapolates past the ends,
// which overshooting eases rely on.
float lerp(float from, float to, double t) { return static_cast<float>(from + (static_cast<double>(to) - from) * t); }

Vec2 scaled(Vec2 v, double t) { return {static_cast<float>(v.x * t), static_cast<float>(v.y * t)}; }

// Truncated, kept inside a byte when eased time runs past the ends. A value a rounding hair
// below a whole number (255 x 0.2 from summed frame times) counts as that number.
std::uint8_t truncatedByte(double from, double to, double t) {
    // The clamp has to come before the cast, since converting a double outside the byte range is
    // undefined. Halfway from 0 to 255 is 127.5, which gives 127.
    return static_cast<std::uint8_t>(std::clamp(std::floor(from + (to - from) * t + 1e-6), 0.0, 255.0));
}

}  // namespace

// ---- DelayTime -----------------------------------------------------------------------------

DelayTime* DelayTime::create(double duration) { return eng::create<DelayTime>(duration); }
void DelayTime::update(double) {}

// ---- MoveBy / MoveTo -----------------------------------------------------------------------

MoveBy* MoveBy::create(double duration, const Vec2& delta) { return eng::create<MoveBy>(duration, delta); }

bool MoveBy::init(double duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // previousPosition_ holds the last position this action knows of. update() takes any
    // difference from it as movement by others, so it must be refreshed after each write, or the
    // action's own movement would be counted as drift.
    startPosition_ = previousPosition_ = target->getPosition();
    drift_ = Vec2();
}

void MoveBy::update(double t) {
    Node* target = getTarget();
    if (!target) return;
    // Whatever else moved the node since the last step carries this move along.
    const Vec2 outside = target->getPosition() - previousPosition_;
    startPosition_ += outside;
    drift_ += outside;
    const Vec2 p = startPosition_ + scaled(delta_, t);
    target->setPosition(p);
    previousPosition_ = p;
}

MoveTo* MoveTo::create(double duration, const Vec2& position) { return eng::create<MoveTo>(duration, position); }

bool MoveTo::init(double duration, const Vec2& position) {
    end_ = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The distance is known only now, since it depends on where the node stands at the start. Each
    // restart measures it afresh.
    delta_ = end_ - target->getPosition();
}

void MoveTo::update(double t) {
    MoveBy::update(t);
    if (t == 1 && getTarget()) {
        // Start plus delta can miss the end by a float rounding error, so the end is written
        // outright. Drift gathered on the way is kept: a move to (100, 0) whose node was pushed by
        // (5, 0) meanwhile ends at (105, 0).
        const Vec2 p = drift_ == Vec2() ? end_ : end_ + drift_;
        getTarget()->setPosition(p);
        previousPosition_ = p;
    }
}

// ---- JumpBy / JumpTo -----------------------------------------------------------------------

JumpBy* JumpBy::create(double duration, const Vec2& delta, float height, int jumps) {
    return eng::create<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(double duration, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    jumps_ = jumps;
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startPosition_ = previousPosition_ = target->getPosition();
    drift_ = Vec2();
}

// Each jump is a parabola over its share of t, added to the straight path. With height 50 and 2
// jumps, t = 0.25 gives phase 0.5, f = 0.5 and a hop of 50, the peak; t = 0.5 gives phase 1, f = 0
// and no hop. At t = 1 the phase is a whole number, so the node lands on delta_.
Vec2 JumpBy::offsetAt(double t) const {
    const double phase = t * jumps_;
    const double f = phase - std::floor(phase);
    const double hop = height_ * 4.0 * f * (1.0 - f);
    return {static_cast<float>(delta_.x * t), static_cast<float>(hop + delta_.y * t)};
}

void JumpBy::place(const Vec2& position) {
    getTarget()->setPosition(position);
    previousPosition_ = position;
}

void JumpBy::update(double t) {
    Node* target = getTarget();
    if (!target) return;
    // The same drift rule as in MoveBy::update(): movement by others shifts the start point, so
    // the whole path moves with it.
    const Vec2 outside = target->getPosition() - previousPosition_;
    startPosition_ += outside;
    drift_ += outside;
    place(startPosition_ + offsetAt(t));
}

JumpTo* JumpTo::create(double duration, const Vec2& position, float height, int jumps) {
    return eng::create<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(double duration, const Vec2& position, float height, int jumps) {
    end_ = position;
    // The delta is a placeholder until startWithTarget() can measure the way from the node to
    // end_.
    return JumpBy::init(duration, Vec2(), height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

void JumpTo::update(double t) {
    JumpBy::update(t);
    if (t == 1 && getTarget()) place(drift_ == Vec2() ? end_ : end_ + drift_);
}

// ---- ScaleTo / ScaleBy ---------------------------------------------------------------------

ScaleTo* ScaleTo::create(double duration, float scale) { return eng::create<ScaleTo>(duration, scale, scale); }
ScaleTo* ScaleTo::create(double duration, float scaleX, float scaleY) {
    return eng::create<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(double duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(double t) {
    Node* target = getTarget();
    if (!target) return;
    if (t == 1)
        target->setScale(endX_, endY_);
    else
        target->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(double duration, float factor) { return eng::create<ScaleBy>(duration, factor, factor); }
ScaleBy* ScaleBy::create(double duration, float factorX, float factorY) {
    return eng::create<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(double duration, float factorX, float factorY) {
    factorX_ = factorX;
    factorY_ = factorY;
    return initWithDuration(duration);
}

// The base records the start scale first, and the end is derived from it. From scale 2 a factor of
// 1.5 ends at 3; running the action again from there ends at 4.5.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

// ---- RotateTo / RotateBy -------------------------------------------------------------------

RotateTo* RotateTo::create(double duration, float angle) { return eng::create<RotateTo>(duration, angle); }

bool RotateTo::init(double duration, float angle) {
    end_ = angle;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // Reduces the turn to the shorter way round, in the range above -180 up to and including 180.
    // From 350 to 10, fmod gives -340, and adding 360 makes it a turn of 20. An exact half turn
    // always goes in the positive direction.
    double turn = std::fmod(static_cast<double>(end_) - start_, 360.0);
    if (turn > 180) turn -= 360;
    if (turn <= -180) turn += 360;
    turn_ = static_cast<float>(turn);
}

void RotateTo::update(double t) {
    Node* target = getTarget();
    if (!target) return;
    if (t == 1) {
        // The target angle itself, in the turn this rotation ends in.
        const double whole = std::round((static_cast<double>(start_) + turn_ - end_) / 360.0);
        // From 350 to 10 the turn ends at 370, so whole is 1 and 10 + 360 is written. Writing
        // plain 10 would make the stored angle jump back by a full turn.
        target->setRotation(static_cast<float>(end_ + 360.0 * whole));
    } else {
        target->setRotation(static_cast<float>(start_ + static_cast<double>(turn_) * t));
    }
}

RotateBy* RotateBy::create(double duration, float delta) { return eng::create<RotateBy>(duration, delta); }

bool RotateBy::init(double duration, float delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

// Unlike RotateTo, the angle is not reduced, so a delta of 720 really turns the node twice.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(double t) {
    if (Node* target = getTarget()) target->setRotation(static_cast<float>(start_ + static_cast<double>(delta_) * t));
}

// ---- FadeTo / FadeIn / FadeOut -------------------------------------------------------------

FadeTo* FadeTo::create(double duration, std::uint8_t opacity) { return eng::create<FadeTo>(duration, opacity); }
FadeIn* FadeIn::create(double duration) { return eng::create<FadeIn>(duration); }
FadeOut* FadeOut::create(double duration) { return eng::create<FadeOut>(duration); }

bool FadeTo::init(double duration, std::uint8_t opacity) {
    to_ = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(double t) {
    // The final opacity is written directly, so the end does not depend on the rounding in
    // truncatedByte().
    if (Node* target = getTarget()) target->setOpacity(t == 1 ? to_ : truncatedByte(from_, to_, t));
}

// ---- TintTo --------------------------------------------------------------------------------

TintTo* TintTo::create(double duration, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return eng::create<TintTo>(duration, Color3B{red, green, blue});
}

bool TintTo::init(double duration, const Color3B& color) {
    to_ = color;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(double t) {
    Node* target = getTarget();
    if (!target) return;
    if (t == 1) {
        target->setColor(to_);
        return;
    }
    // Each channel is clamped by itself, so an overshooting ease can hold one channel at its limit
    // while the others still move.
    target->setColor(Color3B{truncatedByte(from_.r, to_.r, t), truncatedByte(from_.g, to_.g, t),
                             truncatedByte(from_.b, to_.b, t)});
}

}  // namespace eng
