#pragma once
// Runs actions on their target nodes: one step per frame for every running action.
#include <cstddef>
#include <memory>

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Steps targets in the order they first got an action, and a target's actions in the
    // order they were run. An action added during this pass is first stepped next frame.
    void update(double dt);

    // Starts the action on the target at once (its start notification comes now). `paused`
    // applies to a target without running actions; otherwise the target keeps its state.
    void addAction(Action* action, Node* target, bool paused);
    // Removing never sends a stop notification.
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    // Top-level actions only.
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
