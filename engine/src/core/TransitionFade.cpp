/*
 * Fades through black: entering adds a transparent black layer, which the base class draws above
 * both scenes, and a sequence on that layer drives the swap and then finish. Each fade takes half
 * the duration, so a transition of 1 second swaps the scenes at 0.5. Exiting finds the layer by
 * its tag and removes it.
 */
#include "eng/TransitionFade.h"

#include "eng/Actions.h"
#include "eng/LayerColor.h"

namespace eng {
namespace {

constexpr int kFadeLayerTag = 0x7ADE;

}  // namespace

TransitionFade* TransitionFade::create(float duration, Scene* incoming) {
    auto* transition = new TransitionFade();
    if (transition->initWithDuration(duration, incoming)) {
        transition->autorelease();
        return transition;
    }
    transition->release();
    return nullptr;
}

TransitionFade::TransitionFade() = default;
TransitionFade::~TransitionFade() = default;

bool TransitionFade::initWithDuration(float duration, Scene* incoming) {
    return TransitionScene::initWithDuration(duration, incoming);
}

// Black fades in over the outgoing scene, the scenes swap under it, and it fades out again.
void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    // The base class has already entered the incoming scene, which therefore runs unseen until
    // hideOutShowIn.
    getInScene()->setVisible(false);
    LayerColor* black = LayerColor::create({0, 0, 0, 0});
    addChild(black, 0, kFadeLayerTag);
    const double half = getDuration() / 2.0;
    black->runAction(Sequence::create(FadeIn::create(half), CallFunc::create([this] { hideOutShowIn(); }),
                                      FadeOut::create(half), CallFunc::create([this] { finish(); })));
}

void TransitionFade::onExit() {
    TransitionScene::onExit();
    removeChildByTag(kFadeLayerTag, false);
}

}  // namespace eng
