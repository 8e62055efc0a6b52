// The kitchen's frame: building every station, the touch handlers' common part, the home
// button, the give-back on a lift, the praise voice and the step changes.
#include "food/IceCreamView.h"

#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/Director.h"
#include "eng/Label.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/ProgressTimer.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"
#include "shell/Globals.h"
#include "toolkit/BusyLock.h"
#include "toolkit/CustomActions.h"
#include "toolkit/Helpers.h"
#include "toolkit/HintAnimation.h"
#include "toolkit/ParticleSetup.h"

using eng::Vec2;
using namespace icecream;

namespace {

constexpr float kGiveBackTime = 0.2f;
constexpr const char* kCountdownFont = "Arial Rounded MT Bold";
constexpr float kCountdownSize = 60;

// Stations get separate x and y scales, but a ScaleTo with one value sets both axes alike, so the
// bounces use the mean: 1.0 and 0.8 give 0.9.
float averageScale() { return (POSX() + POSY()) / 2; }

}  // namespace

// --- set-up -------------------------------------------------------------------------------

bool IceCreamView::init() {
    if (!initLevel()) return false;
    setStep(1);
    bursts_ = ParticleSetup::create();
    addChild(bursts_, 1000);
    hints_ = HintAnimation::create();
    addChild(hints_, 1000);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    kitchen_ = createSprite(this, kBackground, Vec2(win.width / 2, win.height / 2), 0);
    // The stations come first because the tray copies their pointers and z orders out of nodes.
    buildStations();
    buildTray();
    homeButton_ = createSprite(this, kHomeImage, Vec2(-70, win.height - 60), 50);
    // Has to follow buildStations, which fills nodes[PanJuice].
    stirSound.setGate(nodes[PanJuice]);
    return true;
}

// Returns a node without parent, position or scale; buildStations sets those. The row's file is a
// picture for a sprite or a bar, a particle file for particles, and the text itself for a label.
eng::Node* IceCreamView::makeStation(const StationRow& row) {
    switch (row.kind) {
    case Kind::Sprite: return eng::Sprite::create(row.file);
    case Kind::Bar: {
        // A vertical bar: the picture shows from its bottom up to the percentage.
        auto* bar = eng::ProgressTimer::create(eng::Sprite::create(row.file));
        bar->setType(eng::ProgressTimer::Type::Bar);
        bar->setMidpoint(Vec2(0.5f, 0));
        bar->setBarChangeRate(Vec2(0, 1));
        // With the anchor at the bottom centre, the station's position marks the foot of the bar.
        bar->setAnchorPoint(Vec2(0.5f, 0));
        bar->setPercentage(row.percent);
        return bar;
    }
    case Kind::Particle: {
        auto* particles = eng::ParticleSystem::create(row.file);
        // Keeps the particles from emitting until something starts them.
        particles->stopSystem();
        return particles;
    }
    case Kind::Label: {
        auto* label = eng::Label::createWithSystemFont(row.file, kCountdownFont, kCountdownSize, eng::Size(0, 0),
                                                       eng::TextHAlignment::LEFT, eng::TextVAlignment::TOP);
        label->setTag(kCountdownTicks);
        return label;
    }
    }
    return nullptr;
}

// The rows are built in table order and a parent is read from nodes at once, so a parent's row
// must stand before the rows of its children.
void IceCreamView::buildStations() {
    for (const StationRow& row : kStations) {
        eng::Node* parent = row.parent == kLayer ? static_cast<eng::Node*>(this) : nodes[row.parent];
        eng::Node* node = makeStation(row);
        const eng::Size size = parent->getContentSize();
        Vec2 at = row.point;
        switch (row.at) {
        // Only this case under the layer uses park. A point (300, 200) parked by (1000, 0) is
        // placed at designPoint(1300, 200); under another node the point is taken unscaled.
        case At::Point: at = row.parent == kLayer ? designPoint(row.point + row.park) : row.point; break;
        case At::Centre: at = Vec2(size.width / 2, size.height / 2) + row.point; break;
        case At::HalfWidth: at = Vec2(size.width / 2, 0) + row.point; break;
        // In a parent of 200 by 100, a point of (0, 10) lands at (100, 110), 10 above the middle
        // of the top edge.
        case At::AboveTop: at = Vec2(size.width / 2, size.height) + row.point; break;
        }
        node->setPosition(at);
        // Under the layer a node takes the design scale; under another node its own.
        const Vec2 scale = row.parent == kLayer ? Vec2(POSX(), POSY()) : Vec2(1, 1);
        node->setScaleX(scale.x * row.scale);
        node->setScaleY(scale.y * row.scale);
        if (row.look == Look::Hidden) node->setVisible(false);
        // Unlike a hidden node, a clear one stays visible at opacity 0, so a fade alone can bring
        // it in.
        if (row.look == Look::Clear) node->setOpacity(0);
        parent->addChild(node, row.z);
        nodes[row.id] = node;
    }
    // Runs after the loop because it needs the indicators, the knife and Next to exist.
    startStationLooks();
    for (Topping kind : {CreamRoll, Chocolate, Flower, Fruit}) toppingCounters[kind] = kToppings[kind].firstCount;
}

// What moves from the start: the blinking cut indicators, the bobbing knife, the pulsing Next.
void IceCreamView::startStationLooks() {
    for (Station indicator : {LeftIndicator, RightIndicator})
        nodes[indicator]->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeTo::create(1.0, 0), eng::FadeTo::create(1.0, 255))));
    // The knife takes a second over its stroke and jumps back in no time, so each repeat begins
    // where the first did.
    nodes[Knife]->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::MoveBy::create(1.0, designPoint(kKnifeStroke)), eng::MoveBy::create(0, designPoint(-kKnifeStroke)))));
    eng::Node* next = nodes[Next];
    // The button's tag holds the decoration's sub-phase, which starts at Glass.
    next->setTag(SubPhase::Glass);
    const float a = averageScale();
    next->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.2, 1.1f * a), eng::ScaleTo::create(0.2, a))));
}

void IceCreamView::buildTray() {
    // A slot's index in the tray is its row's index in kHeldItems. pickItem hands that index to
    // take, so both must keep the same order.
    for (const HeldRow& row : kHeldItems)
        tray.add({.tool = nodes[row.item],
                  .shadow = row.shadow == kNoNode ? nullptr : nodes[row.shadow],
                  .home = {designPoint(row.home), nodes[row.item]->getLocalZOrder()}});
}

// Null when the station is not a sprite, as with the bars, the particles and the label.
eng::Sprite* IceCreamView::sprite(Station id) const { return dynamic_cast<eng::Sprite*>(nodes[id]); }

Vec2 IceCreamView::inLayer(Station id) const {
    eng::Node* node = nodes[id];
    eng::Node* parent = node->getParent();
    // A node's position is in its parent's space, so a station on another node goes through world
    // space to reach the layer's.
    return parent == this ? node->getPosition() : convertToNodeSpace(parent->convertToWorldSpace(node->getPosition()));
}

eng::FiniteTimeAction* IceCreamView::pressBounce() {
    const float a = averageScale();
    return eng::Sequence::create(eng::ScaleTo::create(0.1, 1.1f * a), eng::ScaleTo::create(0.1, a));
}

StepEndContext IceCreamView::stepEnd() {
    // The praise callback captures this, so the context must not be used after the view is gone.
    return {.bursts = bursts_, .hints = hints_, .tray = &tray, .lock = kitchen_,
            .praise = [this] { appreciation_Vocal(); }, .lockInput = {}};
}

// --- voices -------------------------------------------------------------------------------

void IceCreamView::StartView() { scheduleOnce(&IceCreamView::Start_Vocal, 0.0f); }

void IceCreamView::Start_Vocal(float) {
    kitchen_->runAction(eng::Sequence::create(SoundAction::create("can we get fruit ice cream.mp3", 1.98f, 0),
                                              eng::DelayTime::create(0.2),
                                              SoundAction::create("cut the fruit.mp3", 1.12f, 0)));
}

void IceCreamView::appreciation_Vocal() { playPraise(kPraise); }

// --- touches ------------------------------------------------------------------------------

bool IceCreamView::onTouchesBegan(eng::Touch* touch, eng::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    // Only the start of a touch is gated. Returning true still claims it, so its moves and its
    // lift are handled even while the kitchen is busy.
    if (isBusy(kitchen_)) return true;
    if (homeButton_->getBoundingBox().containsPoint(touchPoint)) pressHomeButton();
    switch (step) {
    case 1: beganCutting(); break;
    case 2: beganFruitBowl(); break;
    case 3: beganMixer(); break;
    case 4: beganJug(); break;
    case 5: beganPan(); break;
    case 6: beganFreezer(); break;
    case 7: beganDecoration(); break;
    default: break;
    }
    return true;
}

void IceCreamView::onTouchesMoved(eng::Touch* touch, eng::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    const Vec2 previous = convertToNodeSpace(touch->getPreviousLocation());
    // Checked before and after the step's branch because the branch may place the item and clear
    // held; the button then comes back on the same move.
    if (held != 0) homeButton_->setVisible(false);
    switch (step) {
    case 1: movedCutting(previous); break;
    case 2: movedFruitBowl(); break;
    case 3: movedMixer(); break;
    case 4: movedJug(); break;
    case 5: movedPan(); break;
    case 6: movedFreezer(); break;
    case 7: movedDecoration(); break;
    default: break;
    }
    if (held == 0) homeButton_->setVisible(true);
}

void IceCreamView::onTouchesEnded(eng::Touch* touch, eng::Event*) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    homeButton_->setVisible(true);
    if (step == 7) giveBackDecoration();
    else giveBack();
    // Cleared last, since giveBack finds the item's row by this number.
    held = 0;
    // Dividing by the scales logs the point in design units: x 480 at a POSX of 1.5 prints 320.
    eng::log("Vec2(POSX*%.0f,POSY*%.0f)", touchPoint.x / POSX(), touchPoint.y / POSY());
}

// The home button takes a 10 s lock, bounces and leaves; the step's branch still runs after it.
void IceCreamView::pressHomeButton() {
    holdBusy(kitchen_, kHomeLock);
    pressHome(homeButton_, {.fade = MapFade::Round, .fadeTime = 0.5f});
}

// --- the item in hand ---------------------------------------------------------------------

bool IceCreamView::mayPick(const HeldRow& row) const {
    const eng::Node* item = nodes[row.item];
    // The box is in the item's parent's space and the touch in the layer's, so the test fits items
    // that sit directly on the layer.
    if (!item->getBoundingBox().containsPoint(touchPoint)) return false;
    switch (row.rule) {
    case PickRule::Always: return true;
    case PickRule::NotDone: return item->getTag() != kDoneTag;
    case PickRule::BowlFull: return halvesInBowlCount >= 4 && item->getTag() != kDoneTag;
    // This rule looks at the cream bowl's tag, not at the item's own.
    case PickRule::StirringDone: return nodes[CreamBowl]->getTag() == kDoneTag;
    case PickRule::DoorOpen: return doorStageValue == 1;
    }
    return false;
}

bool IceCreamView::pickItem() {
    // The first match ends the search, so where two items overlap the earlier row wins. Hints are
    // hidden only when something is really picked.
    for (int i = 0; i < static_cast<int>(kHeldItems.size()); ++i) {
        const HeldRow& row = kHeldItems[i];
        if (row.step != step || !mayPick(row)) continue;
        hints_->HideHint();
        TapButtonSound();
        take(i);
        return true;
    }
    return false;
}

// The item follows the finger from now on; the z it takes here is the z it keeps at home.
void IceCreamView::take(int trayIndex) {
    const HeldRow& row = kHeldItems[trayIndex];
    held = row.held;
    if (row.pickImage) sprite(row.item)->setTexture(row.pickImage);
    // This is a copy. The z written below goes to the hand with it, while the tray's slot keeps
    // the one recorded at set-up.
    ToolSlot slot = tray.slot(trayIndex);
    slot.home.zOrder = row.pickZ == HeldTool::kKeepZ ? slot.tool->getLocalZOrder() : row.pickZ;
    hand.take(slot, designPoint(row.offset), row.pickZ);
}

const HeldRow* IceCreamView::heldRow() const {
    // Both keys are needed because held numbers are given per step. With no match the result is
    // null and giveBack does nothing.
    for (const HeldRow& row : kHeldItems)
        if (row.step == step && row.held == held) return &row;
    return nullptr;
}

// What the finger still holds at a lift was not placed: it goes home.
void IceCreamView::giveBack() {
    const HeldRow* row = heldRow();
    // An item that was already placed has left the hand, so there is nothing to send home even if
    // held still names it.
    if (!row || !hand.holding()) return;
    if (row->hidesArrow) hints_->HideArrowHint();
    eng::Sprite* item = sprite(row->item);
    switch (row->back) {
    case GiveBack::Home: hand.putBack(kGiveBackTime); break;
    case GiveBack::ImageThenHome:
        item->setTexture(row->homeImage);
        hand.putBack(kGiveBackTime);
        break;
    // Here the picture changes only on arrival, through the callback, whereas the case above
    // changes it before the trip.
    case GiveBack::HomeThenImage: {
        const char* image = row->homeImage;
        hand.putBack(kGiveBackTime, [item, image] { item->runAction(ImageChange::create(image, 0)); });
        break;
    }
    case GiveBack::HomeBehindJarFront: {
        // The piece keeps its drag z for the trip and drops behind the jar's front after it.
        hand.release();
        auto* trip = eng::Sequence::create(eng::MoveTo::create(kGiveBackTime, designPoint(row->home)),
                                           ZorderLocal::create(2));
        // The tag allows this trip to be found or stopped on the item without touching its other
        // actions.
        trip->setTag(kHomeTripTag);
        item->runAction(trip);
        break;
    }
    case GiveBack::Spoon: break;
    }
}

// --- step changes -------------------------------------------------------------------------

void IceCreamView::change_IceCream_Step() {
    // The caller sets the new step first. The range also bounds the index into kStepHints at the
    // end.
    if (step < 3 || step > 7) return;
    for (const ChangeRow& row : kStepChanges) {
        if (row.step != step) continue;
        // The kitchen is not in nodes, so it has its own id. An action run on it also holds the
        // busy lock until it ends.
        eng::Node* node = row.node == kKitchen ? kitchen_ : nodes[row.node];
        // An offset for MoveByNow, but a target in the layer for the two kinds that use MoveTo.
        const Vec2 to = designPoint(row.point);
        eng::FiniteTimeAction* voice = row.voice ? SoundAction::create(row.voice, row.voiceLength, 0) : nullptr;
        switch (row.change) {
        case Change::MoveByNow: node->runAction(eng::MoveBy::create(0, to)); break;
        case Change::MoveToNow: node->runAction(eng::MoveTo::create(0, to)); break;
        case Change::SlideIn:
            // A row without a voice gets its own sequence, so no null action is passed to create.
            if (voice)
                node->runAction(eng::Sequence::create(eng::DelayTime::create(kSlideWait),
                                                      eng::MoveTo::create(kSlideTime, to), voice));
            else
                node->runAction(
                    eng::Sequence::create(eng::DelayTime::create(kSlideWait), eng::MoveTo::create(kSlideTime, to)));
            break;
        // A row of this kind must name a voice, since the action goes into the sequence without a
        // check.
        case Change::Voice: node->runAction(eng::Sequence::create(eng::DelayTime::create(kSlideWait), voice)); break;
        }
    }
    if (step == 3) {
        // The lid lands on the jar, then lies open beside it.
        nodes[MixerLid]->runAction(eng::Sequence::create(
            eng::DelayTime::create(kSlideWait), eng::MoveTo::create(kSlideTime, designPoint(kLidHome)),
            eng::DelayTime::create(0.2), eng::MoveTo::create(0, designPoint(kLidAside)),
            SoundAction::create("Mixer lid open.mp3", 0.29f, 0)));
    }
    showHint(hints_, kStepHints[step], Vec2());
}
