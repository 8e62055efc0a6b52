#pragma once
// For a level that ignores touches for a while (a hand-off, a press): a running action on a
// chosen node is a busy lock, held while the node runs any action. Holding it runs a plain
// delay on the node; a `then` call runs after the delay, still inside the lock, and the lock
// ends with the sequence (plus any tail delay).
#include <functional>

namespace eng {
class Node;
}

bool isBusy(const eng::Node* node);
// The node runs a delay of `seconds`.
void holdBusy(eng::Node* node, float seconds);
// The node runs: a delay of `seconds`, `then`, a delay of `tail`.
void holdBusy(eng::Node* node, float seconds, std::function<void()> then, float tail = 0);
