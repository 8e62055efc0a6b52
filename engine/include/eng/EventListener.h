#pragma once
// The base of every listener: its kind, its node, and the switches the dispatcher reads.
#include <vector>

#include "eng/Ref.h"

namespace eng {

class Node;
class EventDispatcher;

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard };

    Type getType() const { return type_; }

    // A disabled listener gets nothing; switching it off also drops the touches it holds, and
    // switching it on again does not give them back.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Paused with its node (the node's pause, exit) and resumed with it.
    bool isPaused() const { return paused_; }
    // The node it was added with; null once removed.
    Node* getAssociatedNode() const { return node_; }
    bool isRegistered() const { return registered_; }

    // Touches this listener has taken (their began reached it and it claimed them).
    bool hasClaim(int touchId) const;

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    void addClaim(int touchId);
    void dropClaim(int touchId);
    void dropAllClaims() { claims_.clear(); }

    Type type_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    Node* node_ = nullptr;       // not retained; the node removes its listeners when it goes
    std::vector<int> claims_;
};

}  // namespace eng
