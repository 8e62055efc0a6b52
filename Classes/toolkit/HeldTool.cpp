/*
 * Carries one tool, or its copy, from the touch that takes it to the trip home. take or takeCopy
 * fills the hand, follow moves what is held, and putBack starts the trip and empties the hand at
 * once, so the rest runs as actions on the nodes. Tags on those actions let a later take find and
 * stop them.
 */
#include "toolkit/HeldTool.h"

#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/Node.h"

void HeldTool::take(const ToolSlot& slot, eng::Vec2 offset, int pickZ) {
    held_ = slot.tool;
    slot_ = slot;
    offset_ = offset;
    copy_ = false;
    if (slot_.shadow) {
        slot_.shadow->stopActionByTag(kShadowShowTag);
        slot_.shadow->setVisible(false);
    }
    if (held_) held_->stopActionByTag(kHomeTripTag);
    if (held_ && pickZ != kKeepZ) held_->setLocalZOrder(pickZ);
}

void HeldTool::takeCopy(eng::Node* copy, const ToolSlot& slot, eng::Vec2 offset) {
    held_ = copy;
    slot_ = slot;
    offset_ = offset;
    copy_ = true;
    if (slot_.tool) slot_.tool->setVisible(false);
    if (slot_.shadow) slot_.shadow->setVisible(false);
}

void HeldTool::follow(eng::Vec2 touch, int dragZ) {
    if (!held_) return;
    held_->setPosition(touch + offset_);
    if (dragZ != kKeepZ) held_->setLocalZOrder(dragZ);
}

void HeldTool::putBack(float seconds, std::function<void()> then) {
    if (!held_) return;
    // Copied out because release() below clears the slot long before the trip ends, so the arrival
    // call must not read the members.
    eng::Node* moving = held_;
    eng::Node* tool = slot_.tool;
    eng::Node* shadow = slot_.shadow;
    const bool copy = copy_;
    if (!copy && slot_.home.zOrder != kKeepZ) moving->setLocalZOrder(slot_.home.zOrder);
    auto arrived = [moving, tool, shadow, copy, then = std::move(then)] {
        if (copy) {
            if (tool) tool->setVisible(true);
            if (shadow) shadow->setVisible(true);
            moving->removeFromParent();
        }
        if (then) then();
    };
    // The arrival call is part of the tagged trip, so when take stops the trip, `then` never runs.
    auto* trip = eng::Sequence::create(eng::MoveTo::create(seconds, slot_.home.position),
                                       eng::CallFunc::create(std::move(arrived)));
    trip->setTag(kHomeTripTag);
    moving->runAction(trip);
    // A copy's arrival shows the shadow itself; only the real tool needs the timed show.
    if (!copy) showShadowAfter(shadow, seconds);
    release();
}

void HeldTool::release() {
    held_ = nullptr;
    slot_ = {};
    copy_ = false;
}

void sendHome(const ToolSlot& slot, float seconds) {
    if (!slot.tool) return;
    if (slot.home.zOrder != HeldTool::kKeepZ) slot.tool->setLocalZOrder(slot.home.zOrder);
    auto* trip = eng::MoveTo::create(seconds, slot.home.position);
    trip->setTag(kHomeTripTag);
    slot.tool->runAction(trip);
    showShadowAfter(slot.shadow, seconds);
}

void showShadowAfter(eng::Node* shadow, float seconds) {
    if (!shadow) return;
    auto* show = eng::Sequence::create(eng::DelayTime::create(seconds), eng::Show::create());
    show->setTag(kShadowShowTag);
    shadow->runAction(show);
}
