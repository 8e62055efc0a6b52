#pragma once
// Actions made of actions: Sequence, Spawn, Repeat, RepeatForever. A null member is logged
// and left out.
#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <vector>

#include "eng/ActionInterval.h"

namespace eng {

// The ways to make a composite from a list of members: a braced list, a vector, or the
// members as arguments. `Composite` has init(const std::vector<FiniteTimeAction*>&).
template <class Composite>
struct MemberListCreation {
    static Composite* create(std::initializer_list<FiniteTimeAction*> actions) {
        return createWithVector(std::vector<FiniteTimeAction*>(actions));
    }
    static Composite* createWithVector(const std::vector<FiniteTimeAction*>& actions) {
        return eng::create<Composite>(actions);
    }
    template <class... A>
        requires(sizeof...(A) > 0 && (std::is_convertible_v<A, FiniteTimeAction*> && ...))
    static Composite* create(A... actions) {
        return createWithVector({static_cast<FiniteTimeAction*>(actions)...});
    }
};

// Members one after another, the time split by their durations. Crossing a member's end
// gives it update(1) and its stop and starts the next in the same step (zero-length members
// chain). Never goes back to a member it has left; t < 0 and t > 1 extrapolate the first and
// the last member.
class Sequence : public ActionInterval, public MemberListCreation<Sequence> {
public:
    using MemberListCreation::create;
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;

private:
    struct Member {
        RefPtr<FiniteTimeAction> action;
        double begin, end;   // fractions of the whole
        double endSeconds;
    };
    void enter(std::size_t index);
    double localTime(const Member& m, double t) const;

    std::vector<Member> members_;
    double total_ = 0;  // the members' summed durations
    std::size_t current_ = 0;
    bool started_ = false;   // the current member has had its start
    bool stopped_ = false;   // the current member has had its stop
};

// Members together; lasts as long as the longest. A shorter member ends, with its stop, at
// its own end.
class Spawn : public ActionInterval, public MemberListCreation<Spawn> {
public:
    using MemberListCreation::create;
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(double t) override;
    void stop() override;

private:
    struct Member {
        RefPtr<FiniteTimeAction> action;
        bool stopped;
    };
    std::vector<Member> members_;
};

// `times` cycles of the inner action (up to 4294967295). The cycle index is an integer and
// the time within the cycle a double, so huge counts keep their precision. Each cycle ends
// with update(1), a stop and a restart; the last one's stop comes with the Repeat's own.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void step(double dt) override;
    void update(double t) override;
    void stop() override;
    bool isDone() const override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    // Moves on to cycle `cycle` (ending the ones before) and gives the inner action `local`.
    void advance(std::uint64_t cycle, double local);

    RefPtr<FiniteTimeAction> inner_;
    std::uint64_t times_ = 1;
    std::uint64_t cycle_ = 0;
    double inCycle_ = 0;  // seconds into the current cycle (stepped use)
    bool innerStopped_ = false;
    bool first_ = true;
    bool done_ = false;
};

// The inner action again and again, restarted with the time left over; no stop between
// cycles. Never done.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void step(double dt) override;
    void update(double) override {}
    void stop() override;
    bool isDone() const override { return false; }

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<FiniteTimeAction> inner_;
};

}  // namespace eng
