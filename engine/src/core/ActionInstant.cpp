/*
 * Actions that do their work once, at a single moment, rather than over time. A step goes to
 * update(), which ignores the progress value and calls the concrete action's execute() the first
 * time after a start. startWithTarget() arms the action again, so one object can be run
 * repeatedly. The actions that change a node do nothing when there is no target.
 */
#include "eng/ActionInstant.h"

#include "eng/Ref.h"

namespace eng {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    executed_ = false;
}

void ActionInstant::step(double) { update(1); }

void ActionInstant::update(double) {
    if (executed_) return;
    // Set before execute(), so a callback that steps this same action again does not repeat the
    // work.
    executed_ = true;
    execute();
}

Place* Place::create(const Vec2& position) { return eng::create<Place>(position); }
bool Place::init(const Vec2& position) {
    position_ = position;
    return true;
}
void Place::execute() {
    if (Node* t = getTarget()) t->setPosition(position_);
}

Show* Show::create() { return eng::create<Show>(); }
void Show::execute() {
    if (Node* t = getTarget()) t->setVisible(true);
}

Hide* Hide::create() { return eng::create<Hide>(); }
void Hide::execute() {
    if (Node* t = getTarget()) t->setVisible(false);
}

RemoveSelf* RemoveSelf::create() { return eng::create<RemoveSelf>(); }
void RemoveSelf::execute() {
    if (Node* t = getTarget()) t->removeFromParentAndCleanup(true);
}

CallFunc* CallFunc::create(std::function<void()> function) { return eng::create<CallFunc>(std::move(function)); }
bool CallFunc::init(std::function<void()> function) {
    function_ = std::move(function);
    return true;
}
void CallFunc::execute() {
    if (!function_) return;
    RefPtr<CallFunc> keep(this);  // the closure may stop the action that holds it
    function_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return eng::create<CallFuncN>(std::move(function));
}
bool CallFuncN::init(std::function<void(Node*)> function) {
    function_ = std::move(function);
    return true;
}
void CallFuncN::execute() {
    if (!function_) return;
    RefPtr<CallFuncN> keep(this);
    // The function may remove the node it is given, so the node is held as well until the call
    // returns.
    RefPtr<Node> keepTarget(getTarget());
    function_(getTarget());
}

}  // namespace eng
