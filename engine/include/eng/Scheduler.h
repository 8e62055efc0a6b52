#pragma once
// Timers (member selectors and keyed closures) and per-frame updates, stepped once a frame
// by the director after the actions.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "eng/Node.h"

namespace eng {

// Skeletons and particles advance at this priority, before the game's updates at 0.
inline constexpr int kSystemUpdatePriority = -100;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Per-frame updates (priority ascending, then registration order), then timers.
    void update(double dt);

    // repeat = n means n + 1 calls (REPEAT_FOREVER: no end). A delay > 0 comes before the
    // first call, then one call per interval. Scheduling a selector or key that is already
    // scheduled on the target only replaces its interval. `paused` applies to a target the
    // scheduler does not know yet; a known target keeps its pause state.
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned repeat, float delay, bool paused);
    void schedule(std::function<void(float)> callback, void* target, float interval, unsigned repeat,
                  float delay, bool paused, const std::string& key);
    void unschedule(SEL_SCHEDULE selector, Ref* target);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(SEL_SCHEDULE selector, const Ref* target) const;
    bool isScheduled(const std::string& key, const void* target) const;

    // Calls target->update(dt) every frame. A node has at most one update; scheduling it
    // again with another priority moves it.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);
    // Timers, keyed closures and the update of the target.
    void unscheduleAllForTarget(void* target);

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
