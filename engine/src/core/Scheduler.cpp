/*
 * Calls per-frame updates and interval timers for targets, which are raw pointers used as map
 * keys. A frame runs the update pass in priority order, then the timer pass in arming order. Each
 * target's record lists what it owns, while global lists fix the calling order, and both hold the
 * entries by shared_ptr. Unscheduling only marks an entry dead and takes it off the record; the
 * global list drops it at the end of a pass, so the loop that called a callback is not disturbed.
 */
#include "eng/Scheduler.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "FrameTime.h"

namespace eng {

namespace {

// What a target's timers and update share: its pause state.
struct TargetState {
    // One flag, shared by pointer, so pausing a target reaches all its entries at once; an entry
    // can still read it after the record is erased.
    bool paused = false;
};

struct Timer {
    void* target = nullptr;
    std::shared_ptr<TargetState> state;
    SEL_SCHEDULE selector = nullptr;  // member form, or
    std::string key;                  // keyed closure form
    std::function<void(float)> callback;
    double interval = 0;
    double delay = 0;
    unsigned repeat = 0;       // calls after the first (REPEAT_FOREVER: endless)
    std::uint64_t calls = 0;
    // Time not yet spent on a call. What exceeds an interval is carried over, so late frames cause
    // no drift.
    double elapsed = 0;
    bool armed = false;        // the initialising tick has happened
    bool delayPending = false;
    bool live = true;          // false once unscheduled or finished

    bool isSelector() const { return selector != nullptr; }
};

struct UpdateEntry {
    Node* target = nullptr;
    std::shared_ptr<TargetState> state;
    int priority = 0;
    std::uint64_t order = 0;
    bool live = true;
};

struct TargetRecord {
    std::shared_ptr<TargetState> state = std::make_shared<TargetState>();
    std::vector<std::shared_ptr<Timer>> timers;
    std::shared_ptr<UpdateEntry> update;
};

}  // namespace

struct Scheduler::Impl {
    std::unordered_map<const void*, TargetRecord> targets;
    std::vector<std::shared_ptr<Timer>> timers;         // arming order
    std::vector<std::shared_ptr<UpdateEntry>> updates;  // (priority, order)
    std::vector<std::shared_ptr<UpdateEntry>> newUpdates;  // added during the update pass
    std::uint64_t nextOrder = 0;
    bool inUpdates = false;
    bool inTimers = false;
    bool dirtyTimers = false;
    bool dirtyUpdates = false;

    // The paused argument counts only when the target is new; a known target keeps the state it
    // has.
    TargetRecord& record(void* target, bool paused) {
        auto [it, inserted] = targets.try_emplace(target);
        if (inserted) it->second.state->paused = paused;
        return it->second;
    }

    TargetRecord* find(const void* target) {
        auto it = targets.find(target);
        return it == targets.end() ? nullptr : &it->second;
    }
    const TargetRecord* find(const void* target) const {
        auto it = targets.find(target);
        return it == targets.end() ? nullptr : &it->second;
    }

    // Erases the record when nothing hangs on it, so a TargetRecord pointer taken before the call
    // may dangle after it.
    void forgetIfEmpty(const void* target) {
        auto it = targets.find(target);
        // A paused target stays known, so what it schedules later starts paused.
        if (it != targets.end() && it->second.timers.empty() && !it->second.update && !it->second.state->paused)
            targets.erase(it);
    }

    template <class Match>
    Timer* findTimer(const void* target, Match match) const {
        const TargetRecord* rec = find(target);
        if (!rec) return nullptr;
        for (const auto& t : rec->timers)
            if (match(*t)) return t.get();
        return nullptr;
    }

    // What a closure holds goes with its timer, except during the timer pass, where the
    // closure may be the one running; the pass sweeps those.
    void dropClosure(Timer& timer) {
        if (!inTimers) timer.callback = nullptr;
    }

    // Takes the timer out of its target's list; the global list drops it after the pass.
    void retire(Timer& timer) {
        if (!timer.live) return;
        timer.live = false;
        dirtyTimers = true;
        dropClosure(timer);
        // The global list still holds the timer, so erasing the record's copy does not free it.
        // The target serves only as a lookup key here.
        if (TargetRecord* rec = find(timer.target)) {
            std::erase_if(rec->timers, [&](const auto& t) { return t.get() == &timer; });
            forgetIfEmpty(timer.target);
        }
    }

    void retire(UpdateEntry& entry) {
        if (!entry.live) return;
        entry.live = false;
        dirtyUpdates = true;
        if (TargetRecord* rec = find(entry.target)) {
            if (rec->update.get() == &entry) rec->update.reset();
            forgetIfEmpty(entry.target);
        }
    }

    // Both lists get the same timer: the record for lookup, the global one for calling order. The
    // clock starts at the first tick, not here.
    void arm(void* target, bool paused, std::shared_ptr<Timer> timer, double interval, unsigned repeat, double delay) {
        TargetRecord& rec = record(target, paused);
        timer->target = target;
        timer->state = rec.state;
        timer->interval = interval;
        timer->repeat = repeat;
        timer->delay = delay;
        timer->delayPending = delay > 0;
        rec.timers.push_back(timer);
        timers.push_back(std::move(timer));
    }

    // Calls the timer once. False when the timer must not fire again in this tick.
    bool fire(Timer& timer, float dt) {
        // The count includes this call: with repeat 2, calls reaches 3 on the third call, 3 > 2
        // holds and that call is the last. Repeat 0 gives one call.
        ++timer.calls;
        // The last call retires the timer first, so its callback may arm a fresh one.
        const bool last = timer.repeat != REPEAT_FOREVER && timer.calls > timer.repeat;
        if (last) retire(timer);
        if (timer.isSelector()) {
            // The callback may release the target, so a reference is held until it returns.
            RefPtr<Ref> keep(static_cast<Ref*>(timer.target));
            (static_cast<Ref*>(timer.target)->*(timer.selector))(dt);
        } else {
            timer.callback(dt);  // the pass keeps the timer, closure included, until its end
        }
        // Read after the callback, which may have unscheduled or paused its own target. On a pause
        // the unspent time stays and is used after resuming.
        return timer.live && !timer.state->paused;
    }

    // Turns one frame into zero or more calls. With delay 0.5 and interval 0.2, a frame of 0.8
    // first fires for the delay, leaving 0.3, then once for the interval, leaving 0.1 for the next
    // frame.
    void tick(Timer& timer, double dt) {
        // The first tick only starts the clock, and its frame time does not count. A timer armed
        // in the update pass uses up this tick in the same frame, one armed in the timer pass in
        // the next.
        if (!timer.armed) {
            timer.armed = true;
            timer.elapsed = 0;
            return;
        }
        timer.elapsed += dt;
        bool fired = false;
        if (timer.delayPending) {
            if (!timeReached(timer.elapsed, timer.delay)) return;
            // timeReached accepts a hair less than the mark, so this may leave a tiny negative
            // remainder, which the next interval makes up.
            timer.elapsed -= timer.delay;
            timer.delayPending = false;
            if (!fire(timer, static_cast<float>(timer.delay))) return;
            fired = true;
        }
        while (timer.live) {
            if (timer.interval <= 0) {
                // Once a frame.
                timer.elapsed = 0;
                // A delay that ended in this tick has already made this frame's call.
                if (!fired) fire(timer, static_cast<float>(dt));
                return;
            }
            if (!timeReached(timer.elapsed, timer.interval)) return;
            timer.elapsed -= timer.interval;
            // Passes the nominal interval, not the frame time: a long frame gives several calls of
            // one interval each.
            if (!fire(timer, static_cast<float>(timer.interval))) return;
            fired = true;
        }
    }

    void insertUpdate(std::shared_ptr<UpdateEntry> entry) {
        // A new entry has the highest order so far and lands behind its equals: priorities 0, 0, 5
        // with a new 0 become 0, 0, 0, 5, the new one third.
        auto pos = std::upper_bound(updates.begin(), updates.end(), entry, [](const auto& a, const auto& b) {
            return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
        });
        updates.insert(pos, std::move(entry));
    }

    void runUpdates(float dt) {
        inUpdates = true;
        // Entries added during the pass wait in newUpdates and dead ones stay until the end,
        // so the list does not change under the loop.
        for (std::size_t i = 0; i < updates.size(); ++i) {
            UpdateEntry* entry = updates[i].get();
            if (!entry->live || entry->state->paused) continue;
            RefPtr<Node> keep(entry->target);
            entry->target->update(dt);
        }
        inUpdates = false;
        if (dirtyUpdates) {
            std::erase_if(updates, [](const auto& e) { return !e->live; });
            dirtyUpdates = false;
        }
        // An entry added and unscheduled within the same pass is dead by now and never reaches the
        // list.
        for (auto& entry : newUpdates)
            if (entry->live) insertUpdate(std::move(entry));
        newUpdates.clear();
    }

    void runTimers(double dt) {
        // Timers armed from inside this pass wait for the next one.
        const std::size_t count = timers.size();
        inTimers = true;
        // The list only grows during the pass, and keeps every timer alive until its end.
        for (std::size_t i = 0; i < count; ++i) {
            Timer* timer = timers[i].get();
            if (!timer->live || timer->state->paused) continue;
            tick(*timer, dt);
        }
        inTimers = false;
        if (dirtyTimers) {
            std::erase_if(timers, [](const auto& t) { return !t->live; });
            dirtyTimers = false;
        }
    }
};

Scheduler::Scheduler() : impl_(std::make_unique<Impl>()) {}
Scheduler::~Scheduler() = default;

// Updates come first, so a timer callback sees nodes already advanced for this frame. Timers get
// the double, since they add it up.
void Scheduler::update(double dt) {
    impl_->runUpdates(static_cast<float>(dt));
    impl_->runTimers(dt);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay, bool paused) {
    if (!selector || !target) return;
    // Scheduling the same selector again only changes the interval; elapsed time, calls made,
    // repeat, delay and pause state stay as they were.
    if (Timer* t = impl_->findTimer(target, [&](const Timer& t) { return t.selector == selector; })) {
        t->interval = decimalSeconds(interval);
        return;
    }
    auto timer = std::make_shared<Timer>();
    timer->selector = selector;
    impl_->arm(target, paused, std::move(timer), decimalSeconds(interval), repeat, decimalSeconds(delay));
}

void Scheduler::schedule(std::function<void(float)> callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback || !target) return;
    // Only closure timers are compared by key, since a selector timer's key is never set. On a
    // match the new callback is dropped and the old one stays.
    if (Timer* t = impl_->findTimer(target, [&](const Timer& t) { return !t.isSelector() && t.key == key; })) {
        t->interval = decimalSeconds(interval);
        return;
    }
    auto timer = std::make_shared<Timer>();
    timer->key = key;
    timer->callback = std::move(callback);
    impl_->arm(target, paused, std::move(timer), decimalSeconds(interval), repeat, decimalSeconds(delay));
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target) {
    if (Timer* t = impl_->findTimer(target, [&](const Timer& t) { return t.selector == selector; })) impl_->retire(*t);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* t = impl_->findTimer(target, [&](const Timer& t) { return !t.isSelector() && t.key == key; }))
        impl_->retire(*t);
}

bool Scheduler::isScheduled(SEL_SCHEDULE selector, const Ref* target) const {
    return impl_->findTimer(target, [&](const Timer& t) { return t.selector == selector; }) != nullptr;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return impl_->findTimer(target, [&](const Timer& t) { return !t.isSelector() && t.key == key; }) != nullptr;
}

// A target has one live update entry: the same priority changes nothing, another replaces the
// entry. During the update pass the new entry waits, so a node that changes priority before its
// turn is not updated in that frame.
void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (!target) return;
    TargetRecord& rec = impl_->record(target, paused);
    if (rec.update) {
        if (rec.update->priority == priority) return;
        impl_->retire(*rec.update);
    }
    TargetRecord& fresh = impl_->record(target, paused);  // retire may have dropped the record
    auto entry = std::make_shared<UpdateEntry>();
    entry->target = target;
    entry->state = fresh.state;
    entry->priority = priority;
    entry->order = impl_->nextOrder++;
    fresh.update = entry;
    if (impl_->inUpdates)
        impl_->newUpdates.push_back(std::move(entry));
    else
        impl_->insertUpdate(std::move(entry));
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (TargetRecord* rec = impl_->find(target); rec && rec->update) impl_->retire(*rec->update);
}

// Marks entries dead by hand, because retire would remove timers from the list this loop walks.
// The pause state goes with the record, so the next schedule for the target sets it anew.
void Scheduler::unscheduleAllForTarget(void* target) {
    TargetRecord* rec = impl_->find(target);
    if (!rec) return;
    for (auto& t : rec->timers) {
        t->live = false;
        impl_->dirtyTimers = true;
        impl_->dropClosure(*t);
    }
    if (rec->update) {
        rec->update->live = false;
        impl_->dirtyUpdates = true;
    }
    impl_->targets.erase(target);
}

void Scheduler::pauseTarget(void* target) {
    if (target) impl_->record(target, true).state->paused = true;
}

// A record that existed only to remember the pause is dropped here.
void Scheduler::resumeTarget(void* target) {
    if (TargetRecord* rec = impl_->find(target)) {
        rec->state->paused = false;
        impl_->forgetIfEmpty(target);
    }
}

bool Scheduler::isTargetPaused(void* target) const {
    const TargetRecord* rec = impl_->find(target);
    return rec && rec->state->paused;
}

}  // namespace eng
