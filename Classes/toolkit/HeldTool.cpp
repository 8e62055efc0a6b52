#include "toolkit/HeldTool.h"

#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/Node.h"

void HeldTool::take(eng::Node* tool, eng::Node* shadow, ToolHome home, eng::Vec2 offset, int pickZ) {
    held_ = tool_ = tool;
    shadow_ = shadow;
    home_ = home;
    offset_ = offset;
    copy_ = false;
    if (shadow_) shadow_->setVisible(false);
    if (tool_) tool_->stopActionByTag(kHomeTripTag);
    if (tool_ && pickZ != kKeepZ) tool_->setLocalZOrder(pickZ);
}

void HeldTool::takeCopy(eng::Node* copy, eng::Node* tool, eng::Node* shadow, ToolHome home, eng::Vec2 offset) {
    held_ = copy;
    tool_ = tool;
    shadow_ = shadow;
    home_ = home;
    offset_ = offset;
    copy_ = true;
    if (tool_) tool_->setVisible(false);
    if (shadow_) shadow_->setVisible(false);
}

void HeldTool::follow(eng::Vec2 touch, int dragZ) {
    if (!held_) return;
    held_->setPosition(touch + offset_);
    if (dragZ != kKeepZ) held_->setLocalZOrder(dragZ);
}

void HeldTool::putBack(float seconds, std::function<void()> then) {
    if (!held_) return;
    eng::Node* moving = held_;
    eng::Node* tool = tool_;
    eng::Node* shadow = shadow_;
    const bool copy = copy_;
    if (!copy) moving->setLocalZOrder(home_.zOrder);
    auto arrived = [moving, tool, shadow, copy, then = std::move(then)] {
        if (copy) {
            if (tool) tool->setVisible(true);
            if (shadow) shadow->setVisible(true);
            moving->removeFromParent();
        }
        if (then) then();
    };
    auto* trip = eng::Sequence::create(eng::MoveTo::create(seconds, home_.position),
                                       eng::CallFunc::create(std::move(arrived)));
    trip->setTag(kHomeTripTag);
    moving->runAction(trip);
    if (!copy) showShadowAfter(shadow, seconds);
    release();
}

void HeldTool::release() {
    held_ = tool_ = shadow_ = nullptr;
    copy_ = false;
}

void sendHome(eng::Node* tool, eng::Vec2 home, float seconds) {
    if (!tool) return;
    auto* trip = eng::MoveTo::create(seconds, home);
    trip->setTag(kHomeTripTag);
    tool->runAction(trip);
}

void showShadowAfter(eng::Node* shadow, float seconds) {
    if (shadow) shadow->runAction(eng::Sequence::create(eng::DelayTime::create(seconds), eng::Show::create()));
}
