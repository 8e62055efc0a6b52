/*
 * Drives a hand and an arrow sprite with action sequences put together from a few shared pieces. A
 * hint stops what its sprite was running, sets the starting state, then runs a new sequence, often
 * a delay followed by a counted repeat. Trips finish by parking the sprite at a far-off point,
 * while blinks leave the hand transparent where it stands. A hint cut short leaves scale, opacity
 * and visibility as the last action set them, so later hints put back state such as the hand's
 * scale.
 */
#include "toolkit/HintAnimation.h"

#include <array>

#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/Sprite.h"
#include "shell/Globals.h"
#include "toolkit/Helpers.h"

namespace {

const eng::Vec2 kHandStart(1000000, 1000000);
const eng::Vec2 kHandHidden(10000, 100000);
// Far outside the layout, so a sprite placed here is out of sight without its opacity or visible
// flag being touched.
const eng::Vec2 kParked(10000, 10000);

constexpr float kBobStep = 15;
constexpr float kBobSeconds = 0.5f;
// One short of the endless count: in effect forever.
constexpr unsigned kBobCycles = 4294967294u;
constexpr float kHiddenPause = 0.2f;
// In design units: the trip multiplies it by POSX, whereas the bob step is used unscaled.
constexpr float kHandShift = 50;

// The bob offset per direction, in overlay units.
constexpr std::array<eng::Vec2, 8> kBobOffsets = {{{0, -kBobStep},
                                                    {0, kBobStep},
                                                    {kBobStep, 0},
                                                    {-kBobStep, 0},
                                                    {-kBobStep, -kBobStep},
                                                    {kBobStep, kBobStep},
                                                    {kBobStep, -kBobStep},
                                                    {-kBobStep, kBobStep}}};

// Direction 4, for example, gives (-15, -15). The range check comes before the cast to an unsigned
// index, so -1 yields no offset instead of reading outside the table.
eng::Vec2 bobOffset(int direction) {
    if (direction < 0 || direction >= static_cast<int>(kBobOffsets.size())) return {0, 0};
    return kBobOffsets[static_cast<std::size_t>(direction)];
}

// One blink: fade in, hold, fade out, rest.
struct Blink {
    float in, hold, out, rest;
};
constexpr Blink kBlink{0.5f, 0.5f, 0.3f, 0.2f};
constexpr Blink kDelayedBlink{0.3f, 0.5f, 0.2f, 0.2f};

// A count of 3 with kBlink lasts 3 x 1.5 = 4.5 s. Each blink ends faded out, so the hand is
// already transparent when the repeat finishes. A count of -1 becomes 4294967295 in the cast, the
// endless count.
eng::Repeat* blinks(const Blink& b, int times) {
    return eng::Repeat::create(eng::Sequence::create({eng::FadeIn::create(b.in), eng::DelayTime::create(b.hold),
                                                      eng::FadeOut::create(b.out), eng::DelayTime::create(b.rest)}),
                               static_cast<unsigned>(times));
}

// `repeats` trips from start to end: move, vanish, back to the start, a pause, show again.
eng::Repeat* trips(eng::Vec2 start, eng::Vec2 end, int repeats, int moveTime) {
    // The sprite is hidden while it jumps back, so the return is not seen. With a moveTime of 2 a
    // trip takes 2.2 s, the pause included. The closing Show leaves the sprite visible at the
    // start, ready for the next trip or for the Place that follows the last one.
    return eng::Repeat::create(eng::Sequence::create({eng::MoveTo::create(moveTime, end), eng::Hide::create(),
                                                      eng::Place::create(start), eng::DelayTime::create(kHiddenPause),
                                                      eng::Show::create()}),
                               static_cast<unsigned>(repeats));
}

}  // namespace

HintAnimation* HintAnimation::create() { return eng::create<HintAnimation>(); }

bool HintAnimation::init() {
    if (!Layer::init()) return false;
    hand = eng::Sprite::create(kHandImage);
    hand->setScale(averageDesignScale());
    hand->setPosition(kHandStart);
    addChild(hand);
    // Transparent until a hint fades it in; the position alone also keeps it out of view.
    hand->setOpacity(0);
    // The parent is a layer, so the arrow gets the scale (POSX, POSY), while the hand above uses
    // the average of the design scales.
    arrow = createSprite(this, kArrowImage, kParked, kArrowZOrder);
    return true;
}

void HintAnimation::ShowArrowHint(eng::Vec2 position, float rotation, float delay, int direction) {
    // Stopped first, since an earlier bob or trip left running would go on moving the arrow
    // against the new sequence.
    arrow->stopAllActions();
    const eng::Vec2 offset = bobOffset(direction);
    arrow->setRotation(rotation);
    // Place sits after the delay, so the arrow stays where it was until the delay is over. Both
    // moves name absolute points, so the bob does not drift however many cycles run.
    arrow->runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay), eng::Place::create(position),
         eng::Repeat::create(eng::Sequence::create({eng::MoveTo::create(kBobSeconds, position + offset),
                                                    eng::MoveTo::create(kBobSeconds, position)}),
                             kBobCycles)}));
}

void HintAnimation::HideArrowHint() {
    arrow->stopAllActions();
    arrow->setPosition(kParked);
}

void HintAnimation::OneWayHintAnimation(float delay, float x1, float y1, float x2, float y2, int repeats,
                                        int moveTime) {
    // With POSX at 1.5 the shift is 75, so a trip from x 100 starts at 175. Both ends move by the
    // same amount, which keeps the length and direction of the path; y is left as given.
    const float shift = kHandShift * POSX();
    const eng::Vec2 start(x1 + shift, y1), end(x2 + shift, y2);
    hand->stopAllActions();
    hand->setRotation(0);
    hand->setPosition(start);
    // The hand gets its resting scale as it shows, so a cancelled delayed blink (which leaves
    // it at scale 0) cannot hide it.
    hand->runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::FadeIn::create(0),
                                           eng::ScaleTo::create(0, averageDesignScale()),
                                           trips(start, end, repeats, moveTime), eng::Place::create(kParked)}));
}

void HintAnimation::OneWayArrowHint(float delay, float rotation, float x1, float y1, float x2, float y2, int repeats,
                                    int moveTime) {
    const eng::Vec2 start(x1, y1), end(x2, y2);
    arrow->stopAllActions();
    arrow->setRotation(rotation);
    // A trip stopped during its pause leaves the arrow hidden, so it has to be shown again here.
    arrow->setVisible(true);
    arrow->setPosition(start);
    arrow->runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::FadeIn::create(0),
                                            trips(start, end, repeats, moveTime), eng::Place::create(kParked)}));
}

void HintAnimation::BlinkHint(eng::Vec2 position, int times) {
    hand->stopAllActions();
    // A delayed blink stopped before its delay ran out leaves the scale at 0, and this blink has
    // no scaling step of its own.
    hand->setScale(averageDesignScale());
    hand->setRotation(0);
    hand->setVisible(true);
    hand->setPosition(position);
    hand->runAction(blinks(kBlink, times));
}

void HintAnimation::BlinkHint(eng::Vec2 position, float delay, int times) {
    // Scale 0 keeps the hand unseen during the delay whatever opacity the last hint left; the
    // zero-length ScaleTo brings it back just before the first fade in.
    hand->setScale(0);
    hand->stopAllActions();
    hand->setRotation(0);
    hand->setVisible(true);
    hand->setPosition(position);
    hand->runAction(eng::Sequence::create(
        {eng::DelayTime::create(delay), eng::ScaleTo::create(0, POSX(), POSY()), blinks(kDelayedBlink, times)}));
}

void HintAnimation::HideHint() {
    hand->stopAllActions();
    hand->setPosition(kHandHidden);
    hand->setOpacity(0);
    arrow->stopAllActions();
    arrow->setPosition(kParked);
}
