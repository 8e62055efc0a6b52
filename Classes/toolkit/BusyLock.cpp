/*
 * Counts a node's running actions as its lock, so overlapping holds last until the longest ends,
 * stopping the node's actions frees it early, and a null node is not busy and cannot be held.
 */
#include "toolkit/BusyLock.h"

#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/Node.h"

bool isBusy(const eng::Node* node) { return node && node->getNumberOfRunningActions() > 0; }

void holdBusy(eng::Node* node, float seconds) {
    if (node) node->runAction(eng::DelayTime::create(seconds));
}

void holdBusy(eng::Node* node, float seconds, std::function<void()> then, float tail) {
    if (!node) return;
    node->runAction(eng::Sequence::create(eng::DelayTime::create(seconds), eng::CallFunc::create(std::move(then)),
                                          eng::DelayTime::create(tail)));
}
