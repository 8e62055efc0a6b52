/*
 * Runs the iris as one action sequence on a mask sprite that onEnter adds and onExit removes, with
 * the scene swap between its two halves. The free functions at the end wrap this transition and
 * the plain fade in the same signature.
 */
#include "toolkit/TransitionRoundFade.h"

#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/Director.h"
#include "eng/Sprite.h"
#include "eng/TransitionFade.h"
#include "shell/Navigation.h"

TransitionRoundFade::TransitionRoundFade() = default;

TransitionRoundFade* TransitionRoundFade::create(float t, eng::Scene* scene, const eng::Color3B& color) {
    return eng::createNeverNull<TransitionRoundFade>(
        [&](TransitionRoundFade& transition) { transition.initWithDuration(t, scene, color); });
}

TransitionRoundFade* TransitionRoundFade::create(float t, eng::Scene* scene) {
    return create(t, scene, eng::Color3B::black());
}

bool TransitionRoundFade::initWithDuration(float t, eng::Scene* scene, const eng::Color3B& color) {
    if (TransitionScene::initWithDuration(t, scene)) fadeColor_ = {color.r, color.g, color.b, 0};
    return true;
}

bool TransitionRoundFade::initWithDuration(float t, eng::Scene* scene) {
    return initWithDuration(t, scene, eng::Color3B::black());
}

void TransitionRoundFade::onEnter() {
    TransitionScene::onEnter();
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Sprite* mask = eng::Sprite::create(kMaskImage);
    mask->setPosition(win.width / 2, win.height / 2);
    mask->setScale(kOpenScale);
    // The incoming scene stays hidden until hideOutShowIn swaps the two, or it would show through
    // the opening during the first half.
    if (getInScene()) getInScene()->setVisible(false);
    addChild(mask, 2, kMaskTag);

    // For a duration of 1 s the mask shrinks from 17 to 1 in 0.5 s, the scenes swap while the
    // opening is smallest, and it grows back in 0.5 s. finish() comes last, so the transition ends
    // only once the mask is fully open.
    const float half = getDuration() / 2;
    getChildByTag(kMaskTag)->runAction(eng::Sequence::create(
        {eng::ScaleTo::create(half, 1.0f), eng::CallFunc::create([this] { hideOutShowIn(); }),
         eng::ScaleTo::create(half, kOpenScale), eng::CallFunc::create([this] { finish(); })}));
}

void TransitionRoundFade::onExit() {
    TransitionScene::onExit();
    removeChildByTag(kMaskTag, false);
}

eng::Scene* makeRoundFade(float seconds, eng::Scene* incoming) { return TransitionRoundFade::create(seconds, incoming); }

eng::Scene* makeFade(float seconds, eng::Scene* incoming) { return eng::TransitionFade::create(seconds, incoming); }
