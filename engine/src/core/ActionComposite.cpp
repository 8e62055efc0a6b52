/*
 * Builds actions out of other actions: in a row, side by side, a set number of times, or without
 * end. Each holds references to its inner actions, starts and stops them, and passes time on,
 * either as a fraction through update or as seconds through step. actionEndReached decides when an
 * inner action has ended, so all ends are judged alike. startWithTarget has to come first, since
 * it resets the progress.
 */
#include "eng/ActionComposite.h"

#include <algorithm>
#include <cmath>

#include "FrameTime.h"
#include "eng/Log.h"

namespace eng {

namespace {

// Keeps the order and drops nulls, so the code that walks the members needs no null checks.
std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions, const char* what) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* a : actions) {
        if (a)
            kept.push_back(a);
        else
            logTagged("eng", LogPriority::Error, "%s: a null action is left out", what);
    }
    return kept;
}

}  // namespace

// ---- Sequence ------------------------------------------------------------------------------

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    const std::vector<FiniteTimeAction*> kept = withoutNulls(actions, "Sequence");
    double total = 0;
    for (FiniteTimeAction* a : kept) total += a->getDuration();
    members_.clear();
    double sum = 0;
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // Durations of 1 and 3 give the bounds 0..0.25 and 0.25..1. The last end is set to exactly
        // 1, which sum / total might miss by rounding. With no total time all bounds are 0, which
        // avoids a division by zero.
        const double begin = total > 0 ? sum / total : 0;
        sum += kept[i]->getDuration();
        const double end = i + 1 == kept.size() ? (total > 0 ? 1.0 : 0.0) : (total > 0 ? sum / total : 0);
        members_.push_back(Member{RefPtr<FiniteTimeAction>(kept[i]), begin, end, sum});
    }
    total_ = total;
    return initWithDuration(total);
}

// Starts no member: the first one is started by the first update.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    started_ = false;
    stopped_ = false;
}

void Sequence::enter(std::size_t index) {
    current_ = index;
    started_ = true;
    stopped_ = false;
    members_[index].action->startWithTarget(getTarget());
}

// Rescales the sequence's time to the member: with bounds 0.25..1, t = 0.4 gives 0.2. A member
// without width gets 1, its end state. Nothing is clamped, so a t above 1 carries through to the
// last member.
double Sequence::localTime(const Member& m, double t) const {
    const double width = m.end - m.begin;
    return width > 0 ? (t - m.begin) / width : 1.0;
}

void Sequence::update(double t) {
    if (members_.empty()) return;
    if (!started_) enter(0);
    // Move past every member whose end t has reached; the last one stays (t > 1 extrapolates it).
    while (current_ + 1 < members_.size() && actionEndReached(t * total_, members_[current_].endSeconds)) {
        FiniteTimeAction* leaving = members_[current_].action.get();
        // One large step may pass several members. Each is still started, brought to its end and
        // stopped in turn, so its final state is in place before the next one starts.
        leaving->update(1);
        leaving->stop();
        enter(current_ + 1);
    }
    const Member& m = members_[current_];
    m.action->update(localTime(m, t));
}

void Sequence::stop() {
    // Only the current member can be running, and before the first update not even that one is.
    // The flag keeps a second stop() from reaching it again.
    if (started_ && !stopped_ && !members_.empty()) {
        stopped_ = true;
        members_[current_].action->stop();
    }
    ActionInterval::stop();
}

// ---- Spawn ---------------------------------------------------------------------------------

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    members_.clear();
    double longest = 0;
    for (FiniteTimeAction* a : withoutNulls(actions, "Spawn")) {
        // The spawn lasts as long as its longest member: 1 s and 4 s give 4 s.
        longest = std::max(longest, a->getDuration());
        members_.push_back(Member{RefPtr<FiniteTimeAction>(a), false});
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (Member& m : members_) {
        m.stopped = false;
        m.action->startWithTarget(target);
    }
}

void Spawn::update(double t) {
    const double whole = getDuration();
    for (Member& m : members_) {
        if (m.stopped) continue;
        const double own = m.action->getDuration();
        // These members are not stopped here but by stop(). The branch also takes every member
        // when the whole duration is 0.
        if (own >= whole) {
            m.action->update(t);  // a longest member: its time is the spawn's
            continue;
        }
        // In a 4 s spawn, a 1 s member gets 0.8 at t = 0.2 and has ended by t = 0.25.
        const double local = own > 0 ? t * whole / own : 1.0;
        if (actionEndReached(t * whole, own)) {
            // From now on the member is skipped; otherwise it would be set to its end state again
            // on each update and stopped twice.
            m.stopped = true;
            m.action->update(1);
            m.action->stop();
        } else {
            m.action->update(local);
        }
    }
}

void Spawn::stop() {
    for (Member& m : members_) {
        if (m.stopped) continue;
        m.stopped = true;
        m.action->stop();
    }
    ActionInterval::stop();
}

// ---- Repeat --------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return eng::create<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) logTagged("eng", LogPriority::Error, "Repeat: a null action is left out");
    inner_ = RefPtr<FiniteTimeAction>(action);
    // A null action becomes zero repeats, which step and update treat as nothing to do.
    times_ = action ? times : 0;
    return initWithDuration(action ? action->getDuration() * static_cast<double>(times_) : 0);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    cycle_ = 0;
    inCycle_ = 0;
    first_ = true;
    done_ = false;
    innerStopped_ = false;
    if (inner_ && times_ > 0) inner_->startWithTarget(target);
}

// Brings the inner action up to the given cycle, finishing and restarting it once per cycle
// passed, then applies the local time. Going from cycle 0 to 2 ends and restarts it twice. The
// last cycle is not ended here: its stop comes from stop().
void Repeat::advance(std::uint64_t cycle, double local) {
    while (cycle_ < cycle && cycle_ + 1 < times_) {
        inner_->update(1);
        inner_->stop();
        ++cycle_;
        innerStopped_ = false;
        inner_->startWithTarget(getTarget());
    }
    inner_->update(local);
}

void Repeat::step(double dt) {
    // The first step after a start counts as time zero, so its dt is dropped.
    const bool firstStep = first_;
    if (first_) {
        first_ = false;
    } else {
        inCycle_ += dt;
    }
    if (!inner_ || times_ == 0) {
        done_ = true;
        return;
    }
    const double d = inner_->getDuration();
    if (d <= 0) {
        // A cycle that takes no time: one per step.
        const bool moveOn = !firstStep && cycle_ + 1 < times_;
        // With times_ = 3, three steps run cycles 0, 1 and 2, and the third sets done_. The local
        // time is 1 because a cycle without length is all end.
        advance(moveOn ? cycle_ + 1 : cycle_, 1);
        done_ = cycle_ + 1 == times_;
        return;
    }
    std::uint64_t cycle = cycle_;
    // One step may cross several ends: with d = 1, many cycles to go and inCycle_ = 2.3, cycle
    // moves on by 2 and about 0.3 remains. The max guards against a negative rest when an end is
    // counted slightly early. In the last cycle nothing is subtracted, so any overshoot stays in
    // inCycle_.
    while (actionEndReached(inCycle_, d) && cycle + 1 < times_) {
        inCycle_ = std::max(0.0, inCycle_ - d);
        ++cycle;
    }
    done_ = cycle + 1 == times_ && actionEndReached(inCycle_, d);
    advance(cycle, done_ ? 1.0 : std::min(inCycle_ / d, 1.0));
    // Includes the last cycle's overshoot, which RepeatForever reads from its inner action as time
    // left over.
    setElapsed(static_cast<double>(cycle_) * d + inCycle_);
}

// The path for a repeat driven by fraction, as inside a Sequence or Spawn. With times_ = 4, t =
// 0.6 gives position 2.4, so cycle 2 at local time 0.4.
void Repeat::update(double t) {
    if (!inner_ || times_ == 0) return;
    const double count = static_cast<double>(times_);
    const double d = inner_->getDuration();
    double position = t * count;  // in cycles
    if (d > 0) {
        // A cycle end reached up to the frame-time slack counts as reached.
        const double whole = std::floor(position);
        if (actionEndReached((position - whole) * d, d)) position = whole + 1;
    }
    std::uint64_t cycle;
    double local;
    if (position >= count) {
        // At or past the end the last cycle runs on: position 4.4 of 4 gives cycle 3 at local time
        // 1.4.
        cycle = times_ - 1;
        local = position - static_cast<double>(cycle);
    } else if (position < 0) {
        cycle = 0;
        local = position;
    } else {
        cycle = static_cast<std::uint64_t>(std::floor(position));
        local = position - static_cast<double>(cycle);
    }
    if (cycle < cycle_) {  // never back to an earlier cycle
        cycle = cycle_;
        // A t that runs backwards gives a negative local time instead: position 1.8 during cycle 2
        // gives -0.2.
        local = position - static_cast<double>(cycle_);
    }
    advance(cycle, local);
}

bool Repeat::isDone() const { return done_; }

void Repeat::stop() {
    // Stops the inner action only if it was started and not yet stopped, so a repeated stop() does
    // not reach it.
    if (inner_ && times_ > 0 && !innerStopped_) {
        innerStopped_ = true;
        inner_->stop();
    }
    ActionInterval::stop();
}

// ---- RepeatForever -------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) { return eng::create<RepeatForever>(action); }

bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) logTagged("eng", LogPriority::Error, "RepeatForever: a null action is left out");
    inner_ = RefPtr<FiniteTimeAction>(action);
    // The duration is that of one cycle, not of the endless whole.
    return initWithDuration(action ? action->getDuration() : 0);
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::step(double dt) {
    if (!inner_) return;
    inner_->step(dt);
    if (!inner_->isDone()) return;
    const double d = inner_->getDuration();
    const auto* interval = dynamic_cast<const ActionInterval*>(inner_.get());
    // Must be read before the restart below, which begins a new count. An inner action that is not
    // an interval leaves nothing over.
    const double left = interval ? interval->getElapsed() - d : 0;
    // A new cycle, without a stop for the old one; it takes the time left over.
    inner_->startWithTarget(getTarget());
    if (d <= 0) return;  // a cycle without time: the next one comes next frame
    // Uses up the first step after a start, whose dt Repeat::step ignores; without it the leftover
    // time would be lost there.
    inner_->step(0);
    // Whole cycles in the leftover are skipped rather than run: with d = 1 and 2.3 left, the new
    // cycle starts about 0.3 in.
    if (left > 0) inner_->step(std::fmod(left, d));
}

void RepeatForever::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

}  // namespace eng
