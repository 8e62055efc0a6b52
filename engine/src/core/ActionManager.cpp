/*
 * Runs actions on their nodes. Each target has one record with its list of actions; the records
 * are reachable by node through a map and stepped in the order they were created. Removal marks an
 * entry or record dead and releases the action at once, while the slots are erased later by
 * compact(), which does nothing during an update pass. Only an action that finishes in update()
 * gets stop(); one that is removed is let go without it.
 */
#include "eng/ActionManager.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "eng/Action.h"
#include "eng/Log.h"
#include "eng/Node.h"

namespace eng {

namespace {

struct Entry {
    // Emptied when the entry dies, so live has to be checked before the pointer is used.
    RefPtr<Action> action;
    std::uint64_t pass = 0;  // the update pass during which it was added
    bool live = true;
};

struct TargetActions {
    Node* target = nullptr;  // not retained: a node removes its actions when destroyed
    bool paused = false;
    bool live = true;
    std::vector<Entry> actions;

    std::size_t liveCount() const {
        return static_cast<std::size_t>(std::count_if(actions.begin(), actions.end(), [](const Entry& e) { return e.live; }));
    }
};

}  // namespace

struct ActionManager::Impl {
    std::vector<std::shared_ptr<TargetActions>> order;  // first action first
    std::unordered_map<const Node*, std::shared_ptr<TargetActions>> byTarget;
    std::uint64_t pass = 0;
    bool updating = false;
    bool dirty = false;
    std::size_t deadTargets = 0;

    // Finds only live records, because dropTarget() takes a record out of the map as soon as it
    // dies.
    TargetActions* find(const Node* target) const {
        auto it = byTarget.find(target);
        return it == byTarget.end() ? nullptr : it->second.get();
    }

    // Removal lets go of the action at once; the emptied slots are swept later, so removing
    // every target one by one stays linear.
    void dropEntry(TargetActions& ta, Entry& e) {
        e.live = false;
        e.action.reset();
        dirty = true;
        // Has to be the last use of the record: outside an update pass dropTarget() may compact
        // and destroy both it and the entry. The callers return straight after for the same
        // reason.
        if (ta.liveCount() == 0) dropTarget(ta);
    }

    void dropTarget(TargetActions& ta) {
        if (!ta.live) return;
        ta.live = false;
        dirty = true;
        ++deadTargets;
        for (Entry& e : ta.actions) {
            e.live = false;
            e.action.reset();
        }
        byTarget.erase(ta.target);
        // Sweeps only when dead records are more than half of the list, which spreads the cost
        // over many removals. With 33 dead, a list of 65 is swept (66 > 65) and one of 66 is not.
        if (!updating && deadTargets > 32 && deadTargets * 2 > order.size()) compact();
    }

    void compact() {
        if (updating || !dirty) return;
        for (auto& ta : order)
            std::erase_if(ta->actions, [](const Entry& e) { return !e.live; });
        std::erase_if(order, [](const auto& ta) { return !ta->live; });
        dirty = false;
        deadTargets = 0;
    }
};

ActionManager::ActionManager() : impl_(std::make_unique<Impl>()) {}
ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        logTagged("eng", LogPriority::Error, "addAction: %s is null", action ? "the target" : "the action");
        return;
    }
    // The paused argument counts only when the node has no record yet; otherwise the record's
    // current state stands. A node whose record died earlier in this pass gets a new one at the
    // end of the list.
    auto [it, inserted] = impl_->byTarget.try_emplace(target);
    if (inserted) {
        it->second = std::make_shared<TargetActions>();
        it->second->target = target;
        it->second->paused = paused;
        impl_->order.push_back(it->second);
    }
    TargetActions& ta = *it->second;
    for (const Entry& e : ta.actions) {
        if (e.live && e.action.get() == action) {
            logTagged("eng", LogPriority::Error, "addAction: the action is already running");
            return;
        }
    }
    // Stamped with the current pass, so an action added while update() runs is skipped until the
    // next pass. One added between passes carries the old number and is stepped at the next
    // update().
    ta.actions.push_back(Entry{RefPtr<Action>(action), impl_->pass, true});
    // Starting the action can run code that removes it or releases the node, so both are held
    // until the call returns.
    RefPtr<Action> keep(action);
    RefPtr<Node> keepTarget(target);
    action->startWithTarget(target);
}

void ActionManager::update(double dt) {
    Impl& m = *impl_;
    ++m.pass;
    m.updating = true;
    // Nothing is erased during the pass (removals only mark), so indices stay valid while
    // steps add targets and actions.
    for (std::size_t ti = 0; ti < m.order.size(); ++ti) {
        TargetActions* ta = m.order[ti].get();
        if (!ta->live || ta->paused) continue;
        RefPtr<Node> keepTarget(ta->target);
        for (std::size_t ai = 0; ai < ta->actions.size() && ta->live && !ta->paused; ++ai) {
            if (!ta->actions[ai].live || ta->actions[ai].pass == m.pass) continue;
            // Holds the action while its own step may remove it. Entries are looked up by index
            // again after each call, since an action added during the step can reallocate the
            // vector; the record itself stays put because the list holds pointers.
            RefPtr<Action> action = ta->actions[ai].action;
            action->step(dt);
            // An action removed during its own step is not stopped. stop() may also remove it,
            // hence the second check before dropEntry().
            if (!ta->actions[ai].live || !action->isDone()) continue;
            action->stop();
            if (ta->actions[ai].live) m.dropEntry(*ta, ta->actions[ai]);
        }
    }
    m.updating = false;
    m.compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    if (TargetActions* ta = impl_->find(action->getOriginalTarget())) {
        for (Entry& e : ta->actions) {
            if (e.live && e.action.get() == action) {
                impl_->dropEntry(*ta, e);
                return;
            }
        }
    }
    // Reached when the action is not listed under its original target; every live record is then
    // searched.
    for (auto& ta : impl_->order) {
        if (!ta->live) continue;
        for (Entry& e : ta->actions) {
            if (e.live && e.action.get() == action) {
                impl_->dropEntry(*ta, e);
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    TargetActions* ta = impl_->find(target);
    if (!ta) return;
    // Removes just the first live match; further actions with the same tag keep running.
    for (Entry& e : ta->actions) {
        if (e.live && e.action->getTag() == tag) {
            impl_->dropEntry(*ta, e);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (TargetActions* ta = impl_->find(target)) {
        impl_->dropTarget(*ta);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const TargetActions* ta = impl_->find(target))
        for (const Entry& e : ta->actions)
            if (e.live && e.action->getTag() == tag) return e.action.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const TargetActions* ta = impl_->find(target);
    return ta ? ta->liveCount() : 0;
}

void ActionManager::pauseTarget(Node* target) {
    // A node without running actions has no record, so pausing it does nothing and is not
    // remembered for actions added later.
    if (TargetActions* ta = impl_->find(target)) ta->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetActions* ta = impl_->find(target)) ta->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const TargetActions* ta = impl_->find(target);
    return ta && ta->paused;
}

}  // namespace eng
