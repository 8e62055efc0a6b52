// Step 7: a glass chosen, cream rolls scooped into it with the spoon, then chocolates, flowers,
// fruits and a stick from the panel, one kind per sub-phase (the Next button's tag); the last
// Next opens the eating scene.
#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/Director.h"
#include "eng/Sprite.h"
#include "food/IceCreamView.h"
#include "food/PopCorn_Icecream_EatView.h"
#include "shell/Globals.h"
#include "toolkit/BusyLock.h"
#include "toolkit/CustomActions.h"
#include "toolkit/Helpers.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/ParticleSetup.h"

using eng::Vec2;
using namespace icecream;

namespace {

constexpr int kToppingZ = 2;
// Index of the spoon's row, taken as the last one in kHeldItems; giveBackDecoration uses it to
// find the spoon's tray slot. A row added after the spoon stops the build at the assertion below.
constexpr int kSpoonSlot = static_cast<int>(kHeldItems.size()) - 1;
static_assert(kHeldItems[kSpoonSlot].item == Spoon);

}  // namespace

// Tests the touch against the panel, the held items, the toppings and Next in that order, and a
// hit on one does not end the tests for the rest. Next comes last, so a change of phase cannot
// affect what this same touch picks up.
void IceCreamView::beganDecoration() {
    spoonTaken = false;
    const int phase = nodes[Next]->getTag();
    for (int i = 1; i <= 5; ++i) {
        if (nodes[PanelItem1 + i - 1]->getBoundingBox().containsPoint(touchPoint)) {
            tapPanelItem(i);
            break;
        }
    }
    spoonTaken = pickItem();
    // A topping of the current kind is picked up again; the lowest tag wins.
    if (phase >= Glass && phase <= Fruits) {
        // Subtracting one turns the phase into its kind of topping, so the two enums have to keep
        // matching order.
        const Topping kind = static_cast<Topping>(phase - 1);
        // A topping's tag is its kind's counter after the increment, so the tags run from
        // firstCount + 1 up to the counter. With a firstCount of 20 and a counter of 23, tags 21,
        // 22 and 23 are tried. The ranges of two kinds must not overlap, because the child is
        // looked up by tag alone.
        for (int tag = kToppings[kind].firstCount + 1; tag <= toppingCounters[kind]; ++tag) {
            eng::Node* topping = getChildByTag(tag);
            if (!topping || !topping->getBoundingBox().containsPoint(touchPoint)) continue;
            held = tag;
            TapButtonSound();
            hand.take({.tool = topping, .home = {topping->getPosition(), topping->getLocalZOrder()}}, Vec2());
            break;
        }
    }
    eng::Node* next = nodes[Next];
    if (next->getBoundingBox().containsPoint(touchPoint) && next->isVisible() && isUsable(next)) pressNext();
}

void IceCreamView::tapPanelItem(int item) {
    const int phase = nodes[Next]->getTag();
    TapButtonSound();
    nodes[PanelItem1 + item - 1]->runAction(pressBounce());
    // Node and slot count from different bases: item 3 is the node PanelItem1 + 2 but the slot
    // kPanelSlots[3].
    nodes[Frame]->setPosition(designPoint(kPanelSlots[item]));
    switch (phase) {
    case Glass:
        sprite(GlassBack)->setTexture(getFormatedString("IceCream_Deco_Use_Glass%d_1.png", item));
        sprite(GlassFront)->setTexture(getFormatedString("IceCream_Deco_Use_Glass%d_2.png", item));
        bursts_->ResetParticle(false, designPoint(kGlassPoint), 0);
        holdBusy(kitchen_, kPanelLock);
        // Returns before Next is shown: in this phase Next appears when a loaded spoon is lifted,
        // so choosing a glass alone does not let the player go on.
        return;
    case Chocolates: step7_Create_Chocolate(item); break;
    case Flowers: step7_Create_Flower(item); break;
    case Fruits: step7_Create_Fruit(item); break;
    // There is a single stick node, so another tap swaps its picture, where the three cases above
    // add a new sprite per tap.
    case Sticks:
        sprite(Stick)->setTexture(getFormatedString("IceCream_Deco_Use_Stick%d.png", item));
        nodes[Stick]->setVisible(true);
        break;
    default: return;
    }
    holdBusy(kitchen_, kPanelLock);
    nodes[Next]->setVisible(true);
}

void IceCreamView::movedDecoration() {
    if (held == 0) return;
    hand.follow(touchPoint);
    // Toppings just follow the finger; 1 is the spoon's number in held, and the scooping below is
    // for the spoon alone.
    if (held != 1) return;
    // The spoon loads once over the scoop zone and stays loaded until the lift.
    eng::Node* cream = nodes[SpoonCream];
    // The cream's opacity doubles as the spoon's loaded flag: 0 is empty, 255 is loaded.
    // giveBackDecoration reads it on the lift and step7_Create_Cream_Roll sets it back to 0.
    if (around(inLayer(SpoonCream), kSpoonCreamReach).intersectsRect(kScoopZone) && cream->getOpacity() == 0) {
        hints_->ShowArrowHint(designPoint(kGlassArrow), 0, 0, 0);
        cream->setOpacity(255);
        playOnce("ice cream scoop.mp3");
    }
}

// A lift: a loaded spoon leaves its roll beside it; in the first sub-phase the spoon goes
// home, when this touch took it. Rolls and toppings stay where the finger left them.
void IceCreamView::giveBackDecoration() {
    if (held == 1 && nodes[SpoonCream]->getOpacity() == 255) {
        hints_->HideArrowHint();
        nodes[Next]->setVisible(true);
        // Has to run before sendHome, since the roll is placed relative to where the spoon is now.
        step7_Create_Cream_Roll();
    }
    hand.release();
    // Next changes the tag at touch-down, so on the lift that ends that touch the tag is already
    // past Glass, and the spoon parked at kFarAway is not brought back.
    if (nodes[Next]->getTag() == Glass && spoonTaken) sendHome(tray.slot(kSpoonSlot), 0.2f);
    spoonTaken = false;
}

void IceCreamView::step7_Create_Cream_Roll() {
    eng::Node* cream = nodes[SpoonCream];
    cream->stopAllActions();
    cream->setOpacity(0);
    playOnce("ice cream scoop.mp3");
    const int count = ++toppingCounters[CreamRoll];
    auto* roll = createSprite(this, kToppings[CreamRoll].image, nodes[Spoon]->getPosition() + designPoint(kRollBeside),
                              kToppingZ);
    roll->setTag(count);
    lastToppings[CreamRoll] = roll;
    // The remainder is taken on the counter that also serves as the tag. With praiseEvery at 3, a
    // counter going 10, 11, 12 brings praise at 12. praiseEvery must not be 0.
    if (count % kToppings[CreamRoll].praiseEvery == 0) appreciation_Vocal();
}

void IceCreamView::createTopping(Topping kind, int item) {
    const int count = ++toppingCounters[kind];
    // The kind's image is a format string filled in with the panel item. New pieces start at the
    // same point and z-order, and beganDecoration finds them there by tag for dragging.
    auto* topping = createSprite(this, getFormatedString(kToppings[kind].image, item), designPoint(kToppingPoint),
                                 kToppingZ);
    topping->setTag(count);
    lastToppings[kind] = topping;
    if (count % kToppings[kind].praiseEvery == 0) appreciation_Vocal();
}

void IceCreamView::step7_Create_Chocolate(int item) { createTopping(Chocolate, item); }
void IceCreamView::step7_Create_Flower(int item) { createTopping(Flower, item); }
void IceCreamView::step7_Create_Fruit(int item) { createTopping(Fruit, item); }

void IceCreamView::pressNext() {
    eng::Node* next = nodes[Next];
    // Used blocks a second press while the button bounces; the callback after Hide makes it Usable
    // again for the next time it is shown.
    setState(next, ToolState::Used);
    TapButtonSound();
    next->runAction(eng::Sequence::create(pressBounce(), eng::Hide::create(),
                                          eng::CallFunc::create([next] { setState(next, ToolState::Usable); })));
    const int phase = next->getTag();
    if (phase == Glass) {
        nodes[Spoon]->setPosition(kFarAway);
        nodes[ServingBowl]->setPosition(kFarAway);
    }
    if (phase >= Glass && phase < Sticks) {
        // The tag moves on first, because step7_Change_Panel reads the new phase from it.
        next->setTag(phase + 1);
        step7_Change_Panel();
    } else if (phase == Sticks) {
        leaveForEating();
    }
}

void IceCreamView::step7_Change_Panel() {
    const int phase = nodes[Next]->getTag();
    if (phase <= Glass || phase > Sticks) return;
    eng::Node* panel = nodes[Panel];
    eng::Node* frame = nodes[Frame];
    // Panel, frame and items are first shifted by kBelow and then slide back together in half a
    // second. The frame returns to slot 1 whatever was picked last.
    panel->setPosition(designPoint(kPanelHome + kBelow));
    frame->setPosition(designPoint(kPanelSlots[1] + kBelow));
    frame->runAction(eng::MoveTo::create(0.5, designPoint(kPanelSlots[1])));
    panel->runAction(eng::MoveTo::create(0.5, designPoint(kPanelHome)));
    const PanelRow& row = kPanels[phase];
    for (int i = 1; i <= 5; ++i) {
        auto* item = sprite(static_cast<Station>(PanelItem1 + i - 1));
        item->setPosition(designPoint(kPanelSlots[i] + kBelow));
        item->setTexture(getFormatedString(row.items, i));
        item->runAction(eng::MoveTo::create(0.5, designPoint(kPanelSlots[i])));
    }
    kitchen_->runAction(SoundAction::create(row.voice, row.voiceLength, 0));
}

// Ice cream for the eating scene, which replaces this one at once.
void IceCreamView::leaveForEating() {
    if (!startLeaving()) return;
    Is_Popcorn_Or_Icecream = 2;
    nodes[Next]->setTag(Eating);
    stopAllActions();
    holdBusy(kitchen_, kLeavingLock);
    eng::Director::getInstance()->replaceScene(PopCorn_Icecream_EatView::createScene());
}
