// The germ popup of the hair treatment: built hidden with the level, five germs wandering on
// it from the start, opened by the comb, closed by the fifth tap.
#include "care/HairViewTables.h"
#include "care/Hair_view.h"
#include "eng/ActionComposite.h"
#include "eng/ActionEase.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/AudioEngine.h"
#include "eng/Layer.h"
#include "eng/SkeletonNode.h"
#include "eng/Sprite.h"
#include "shell/Globals.h"
#include "shell/Random.h"
#include "toolkit/CustomActions.h"
#include "toolkit/Helpers.h"
#include "toolkit/ParticleSetup.h"

using namespace hair;

namespace {


// A fresh random number in [0, 1], in single precision (the top values round up to 1).
float unitRandom() { return static_cast<float>(arc4random()) / 4294967296.0f; }

}  // namespace

void Hair_view::CreateGermLayer() {
    germLayer = eng::Layer::create();
    addChild(germLayer, kGermLayerZOrder);
    // Scale 0 hides the popup with everything on it; openGermPopup only has to scale it up.
    germLayer->setScale(0);
    const eng::Vec2 centre(512, 384);
    germPopupBg = createSprite(germLayer, "Complete_PopupBg.png", centre, 1);
    if (isIphone5) germPopupBg->setScaleX(1.25f);
    germPopupBack = createSprite(germLayer, "Clinic_Germs_PopupBack.png", centre, 1);
    for (int i = 0; i < kGermCount; ++i) {
        // Kinds run from 1 to 3 and may repeat among the germs: a draw of 4 gives 4 % 3 + 1 = 2,
        // hence Germ_2.json. The kind is stored because tapGerm needs it to choose the matching
        // picture.
        const int kind = static_cast<int>(arc4random() % kGermKinds) + 1;
        germKinds[static_cast<std::size_t>(i)] = kind;
        eng::SkeletonNode* germ = createSkeletonAnimation(germLayer, getFormatedString("Germ_%d.json", kind),
                                                          getFormatedString("Germ_%d.atlas", kind), 1.0f, kGermStart, 1);
        germ->setAnimation(0, "Animation2", true);
        germ->setScale(POSX(), POSY());
        germs[static_cast<std::size_t>(i)] = germ;
        CreatePath(germ);
    }
}

// Each leg ends by calling this again, so a germ wanders until tapGerm stops its actions.
void Hair_view::CreatePath(eng::Node* germ) {
    // Keeps a germ to one leg at a time; the first call finds nothing to stop.
    germ->stopActionByTag(kGermPathTag);
    const float r1 = unitRandom();
    const float r2 = unitRandom();
    // With r1 0.5 and r2 0.25 the target is (500, 245). From the start point (523, 384) that is
    // about 141 units, so 1.41 s: the speed stays the same whatever the distance.
    const eng::Vec2 target(kGermBox.origin.x + kGermBox.size.width * r1, kGermBox.origin.y + kGermBox.size.height * r2);
    const float seconds = germ->getPosition().distance(target) * kGermSecondsPerUnit;
    eng::Sequence* leg = eng::Sequence::create(eng::MoveTo::create(seconds, target),
                                               eng::CallFunc::create([this, germ] { CreatePath(germ); }));
    leg->setTag(kGermPathTag);
    germ->runAction(leg);
}

void Hair_view::openGermPopup() {
    // The new voice takes over voiceId, so the next step's start can cut it short.
    eng::AudioEngine::getInstance()->stopEffect(voiceId);
    voiceId = playOnce("kill those germs.mp3");
    germPopupOpenFlag = 1;
    germLayer->runAction(eng::Sequence::create(eng::ScaleTo::create(0.5, 1.1f * POSX(), 1.1f * POSY()),
                                               eng::EaseBackOut::create(eng::ScaleTo::create(0.5, POSX(), POSY()))));
}

// The lowest germ under the finger that is still there; its picture, sound and sparkle.
bool Hair_view::tapGerm() {
    // Returns at the first hit, so one tap counts one germ even where several overlap.
    for (int i = 0; i < kGermCount; ++i) {
        eng::SkeletonNode* germ = germs[static_cast<std::size_t>(i)];
        if (!germ->getBoundingBox().containsPoint(touchPoint) || !isUsable(germ)) continue;
        ++germsTapped;
        playOnce(getFormatedString("germ %d.mp3", static_cast<int>(arc4random() % 3) + 1));
        germ->setOpacity(0);
        // Ends the wandering leg too, so the picture added below stays where the germ was tapped.
        // The node itself is kept, which leaves the pointer in germs valid.
        germ->stopAllActions();
        germ->setAnimation(0, "Animation", true);
        const eng::Size size = germ->getContentSize();
        eng::Sprite* picture = createSprite(germ, getFormatedString("Tap_Germ_%d.png", germKinds[static_cast<std::size_t>(i)]),
                                            eng::Vec2(size.width / 2, size.height / 2 + 30), 0);
        // Gone after about 1.01 s: a 0.5 s wait, a 0.5 s fade and a very short shrink before it
        // removes itself.
        picture->runAction(eng::Sequence::create(eng::DelayTime::create(0.5), eng::FadeOut::create(0.5),
                                                 eng::ScaleTo::create(0.01, 0), eng::RemoveSelf::create()));
        ParticleSetup* burst = ParticleSetup::create();
        // Added to the level, not to the germ layer, so it draws above the popup (1000 against
        // 210) and doesn't shrink with it.
        addChild(burst, kGermBurstZOrder);
        burst->ResetParticle(false, touchPoint, 0);
        // The count has already been raised, so this holds from the fifth tap on.
        if (germsTapped > kGermCount - 1) closeGermPopup();
        return true;
    }
    return false;
}

void Hair_view::closeGermPopup() {
    Show_UI();
    burstLayer->ResetParticle(false, kBurstPoint, 0.5f);
    germPopupOpenFlag = 0;
    // Covers the wait before the popup shrinks; work_done_method then asks for its own 2.0 s lock.
    Touch_Method(0.5f);
    // The shrink, the sound action and the step's end start together after 0.5 s, so the girl's
    // laugh begins while the popup is still closing.
    germLayer->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.5),
        eng::Spawn::create(eng::EaseBackIn::create(eng::ScaleTo::create(0.5, 0)),
                           SoundAction::create("pop up close.mp3", 0.5f, 0),
                           eng::CallFunc::create([this] { work_done_method(); }))));
}
