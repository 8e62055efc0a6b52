// Rub-to-reveal: the present look baked into a window-sized render texture over the face, the
// new look underneath, and an eraser dot that wipes the texture along the finger's path. Hidden
// check sprites say when the face is covered.
#include <utility>

#include "care/Spa_View.h"
#include "eng/ActionComposite.h"
#include "eng/ActionInstant.h"
#include "eng/ActionInterval.h"
#include "eng/Director.h"
#include "eng/ParticleSystem.h"
#include "eng/RenderTexture.h"
#include "eng/Renderer.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"
#include "shell/Random.h"
#include "toolkit/Helpers.h"

using namespace spa;

namespace {

eng::Director* director() { return eng::Director::getInstance(); }

// The running scene at vertical scale 1.0 while a picture is drawn, as the banner room may
// have squeezed it; the old scale comes back at the end of the scope.
class UprightScene {
public:
    // Both ends of the scope test for a running scene, so with none the guard does nothing. The
    // pointer is kept so that the scale goes back to the same scene it was taken from.
    UprightScene() : scene_(director()->getRunningScene()) {
        if (!scene_) return;
        scale_ = scene_->getScaleY();
        scene_->setScaleY(1.0f);
    }
    ~UprightScene() {
        if (scene_) scene_->setScaleY(scale_);
    }
    // A copy would restore the scale a second time, at the end of its own scope.
    UprightScene(const UprightScene&) = delete;
    UprightScene& operator=(const UprightScene&) = delete;

private:
    eng::Scene* scene_;
    float scale_ = 1.0f;
};

// Centred and as large as the window, so that nodes drawn into it appear in the same place as on
// the screen.
eng::RenderTexture* windowTexture() {
    const eng::Size win = director()->getWinSize();
    eng::RenderTexture* texture = eng::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
    texture->setPosition(win.width / 2, win.height / 2);
    return texture;
}

// Carries out the drawing at once. Callers run it inside their UprightScene scope, since by the
// next frame the scene has its old scale back.
void renderNow() { director()->getRenderer()->render(); }

// One pass: the nodes drawn as direct visits into the target, cleared first where asked.
void drawInto(eng::RenderTexture* target, bool clear, std::initializer_list<eng::Node*> nodes) {
    if (clear) target->beginWithClear(0, 0, 0, 0);
    else target->begin();
    // List order is paint order: later nodes cover earlier ones.
    for (eng::Node* node : nodes) target->visitNode(node);
    target->end();
}

}  // namespace

void Spa_View::buildRubbing() {
    // Parked outside the window until stamp() moves it. With the blend below, a texture pixel
    // keeps (1 - dot alpha) of its value: alpha 1 wipes it out and 0.25 leaves three quarters.
    eraser = createSprite(this, "White_Dot.png", Vec2(100000, 100000), -100);
    // Drawn into a texture, the dot takes away the texture's alpha where it is opaque.
    eraser->setBlendFunc(eng::blend::ZERO, eng::blend::ONE_MINUS_SRC_ALPHA);
    eraser->setScale(1.5f);
    maskTexture = windowTexture();
    addChild(maskTexture, kTextureZ);
    darkCircleTexture = windowTexture();
    addChild(darkCircleTexture, kTextureZ);

    // Some places in the table occur twice. Each still gets its own sprite, and twins are ticked
    // by the same touch, so the full count can be reached.
    for (Vec2 at : kFaceDots) {
        eng::Sprite* dot = createSprite(this, "White_Dot.png", at, kTextureZ);
        dot->setVisible(false);
        dot->setTag(kUnticked);
        dot->setScale(0.3f);
        faceDots.push_back(dot);
    }
    for (Vec2 at : kDrops) {
        eng::Sprite* drop = createSprite(this, "rain_drops.png", at, 10);
        drop->setLocalZOrder(11);
        drop->setVisible(false);
        // From 0 up to just under 1, giving each drop a fall of 1.5 to 2 s so that they run out of
        // step. The jump back up takes no time, and the repeat count is in effect endless.
        const double r = arc4random() / 4294967296.0;
        drop->runAction(eng::Repeat::create(
            eng::Sequence::create(eng::MoveBy::create(1.5 + 0.5 * r, Vec2(0, -50)), eng::DelayTime::create(0.2),
                                  eng::MoveBy::create(0, Vec2(0, 50))),
            4294967295u));
        drops.push_back(drop);
    }
    for (Vec2 at : kEyeDots) {
        eng::Sprite* dot = createSprite(this, "White_Dot.png", at, 10);
        dot->setVisible(false);
        dot->setTag(kUnticked);
        eyeDots.push_back(dot);
    }
}

// Copies what is seen now into the texture on top, then changes the sprites underneath, so nothing
// seems to happen until rubbing opens holes. The tool must already be set, as it picks the branch
// and the new look.
void Spa_View::setMask() {
    const Kind kind = spa::tool(tool).kind;
    if (kind == Kind::HandMask || kind == Kind::MaskBrush) {
        const bool hand = kind == Kind::HandMask;
        eng::Sprite* look = hand ? maskLayer : brushMask;
        // Called only after the old look has been drawn, because it overwrites that look's texture
        // or tint. Brush tool 12 takes tint 1.
        const auto showLook = [&] {
            if (hand) maskLayer->setTexture(getFormatedString("Spa_wash-%d.png", tool));
            else brushMask->setColor(kBrushTints[static_cast<std::size_t>(tool - 11)]);
            look->setVisible(true);
            water->setVisible(false);
        };
        dropCounter = 0;
        // With no earlier mask there is nothing to carry over, so the bare face and dirt are baked
        // in a single pass.
        if (!maskFilledFlag) {
            maskFilledFlag = true;
            UprightScene upright;
            drawInto(maskTexture, true, {faceBase, dirt});
            showLook();
            renderNow();
            return;
        }
        // A second texture is needed because maskTexture is itself part of the picture and cannot
        // be cleared and drawn into itself.
        eng::RenderTexture* present = windowTexture();
        {
            UprightScene upright;
            // Remains of the old texture go on top in both cases. The flag, set by the shower
            // branch, chooses what lies beneath them: face and dirt after a shower, otherwise
            // water and the look in place.
            if (!showerBakedFlag) drawInto(present, true, {water, look, maskTexture});
            else drawInto(present, true, {faceBase, dirt, maskTexture});
            renderNow();
        }
        // The hand masks' second pass is made at the restored scale.
        if (hand) {
            drawInto(maskTexture, true, {present});
            showLook();
            renderNow();
        } else {
            UprightScene upright;
            drawInto(maskTexture, true, {present});
            showLook();
            renderNow();
        }
        showerBakedFlag = false;
        return;
    }
    if (kind == Kind::Shower) {
        // The first shower washes off the hand mask, the other one the brush mask.
        eng::Sprite* look = tool == kFirstShower ? maskLayer : brushMask;
        showerBakedFlag = true;
        eng::RenderTexture* present = windowTexture();
        {
            UprightScene upright;
            drawInto(present, true, {look, maskTexture});
            renderNow();
        }
        // This scope lasts to the return, covering both the copy back and its rendering.
        UprightScene upright;
        drawInto(maskTexture, true, {present});
        water->setVisible(true);
        look->setVisible(false);
        renderNow();
        return;
    }
    if (kind == Kind::DarkCircles) {
        UprightScene upright;
        // Drawn without clearing. The sprites are then hidden, leaving their picture in the
        // texture as the only one, which the eraser can wipe.
        drawInto(darkCircleTexture, false, {darkCircles[0], darkCircles[1]});
        for (eng::Sprite* circle : darkCircles) circle->setVisible(false);
        renderNow();
    }
}

void Spa_View::clearTexture(eng::RenderTexture* target) {
    UprightScene upright;
    target->clear(0, 0, 0, 0);
    renderNow();
}

// stamp() has to run before the checks: they read the eraser's position, which it leaves at the
// last stamp.
void Spa_View::rubRule(eng::Touch* touch) {
    const Kind kind = spa::tool(tool).kind;
    const ThrottledSound& sound = kind == Kind::Shower ? kShowerRub : kind == Kind::DarkCircles ? kDarkCircleRub : kMaskRub;
    if (const unsigned id = rubSounds.play(sound)) toolSoundId = id;
    const int number = tool;
    stamp(kind == Kind::DarkCircles ? darkCircleTexture : maskTexture, touch->getLocation(),
          touch->getPreviousLocation(), spa::tool(number).stampOffset);
    if (number == kSecondShower) washOffCucumbers();
    switch (kind) {
    case Kind::HandMask:
    case Kind::MaskBrush: checkFaceDots(); break;
    case Kind::Shower: checkDrops(); break;
    default: checkEyeDots(); break;
    }
}

// One stamp per unit of the way from the current location back towards the previous one.
void Spa_View::stamp(eng::RenderTexture* target, Vec2 current, Vec2 previous, Vec2 offset) {
    const float d = current.distance(previous);
    UprightScene upright;
    target->begin();
    // With the finger going from (100, 100) to (103, 104), d is 5 and i runs 0 to 4; the last
    // stamp is at (100.6, 100.8) plus the offset. Without movement d is 0 and nothing is stamped.
    for (float i = 0; i < d; i += 1) {
        eraser->setPosition(current + (previous - current) * (i / d) + offset);
        target->visitNode(eraser);
    }
    target->end();
    renderNow();
}

void Spa_View::checkFaceDots() {
    const bool brush = spa::tool(tool).kind == Kind::MaskBrush;
    const int number = tool;
    // A fixed square around the eraser's centre, so the reach does not change with the eraser's
    // scale.
    const eng::Rect square(eraser->getPosition() - Vec2(10, 10), eng::Size(20, 20));
    for (eng::Sprite* dot : faceDots) {
        // A ticked dot is skipped, so going over the same spot twice counts once.
        if (!dot->getBoundingBox().intersectsRect(square) || dot->getTag() != kUnticked) continue;
        ++dotCounter;
        dot->setTag(kTicked);
        if (dotCounter != static_cast<int>(faceDots.size())) continue;
        dotCounter = 0;
        for (eng::Sprite* d : faceDots) d->setTag(kUnticked);
        eraser->setScale(1.5f);
        // setMask still draws dirt into later bakes; at opacity 0 it no longer shows there.
        if (brush) dirt->setOpacity(0);
        removeHeldSprite();
        completeStep(brush ? kBrushMaskStep : kHandMaskStep, kFaceBurst);
        Character_EyeOpen();  // once: the eye timer stays stopped
        // Icons count from 0 and tools from 1: tool 12 has icon 11.
        icons[static_cast<std::size_t>(number - 1)]->setScale(1.0f);
        tool = 0;
    }
}

void Spa_View::checkDrops() {
    const int number = tool;
    const eng::Rect reach = eraser->getBoundingBox();
    for (eng::Sprite* drop : drops) {
        // Visibility is the tick here: a drop that shows has been counted. Its box moves with its
        // fall, so the place to hit shifts by up to 50.
        if (!drop->getBoundingBox().intersectsRect(reach) || drop->isVisible()) continue;
        ++dropCounter;
        drop->setVisible(true);
        if (dropCounter != static_cast<int>(drops.size())) continue;
        // Reaching the last drop clears whatever mask was never rubbed, so the face need not be
        // wiped completely.
        clearTexture(maskTexture);
        for (eng::Sprite* d : drops) d->runAction(eng::FadeOut::create(1.0));
        dropCounter = 0;
        removeHeldSprite();
        completeStep(number == kFirstShower ? kShowerStep : kSecondShowerStep, kFaceBurst);
        icons[static_cast<std::size_t>(number - 1)]->setScale(1.0f);
        startEyeTimer();
        tool = 0;
    }
}

void Spa_View::checkEyeDots() {
    const int number = tool;
    for (eng::Sprite* dot : eyeDots) {
        // The eraser's centre must be inside the dot, a stricter test than the overlap used for
        // face dots and drops.
        if (!dot->getBoundingBox().containsPoint(eraser->getPosition()) || dot->getTag() != kUnticked) continue;
        for (eng::Sprite* h : highlights) h->setScale(0);
        ++dotCounter;
        dot->setTag(kTicked);
        if (dotCounter != static_cast<int>(eyeDots.size())) continue;
        dotCounter = 0;
        // The circle sprites were hidden by setMask, so clearing their baked picture removes the
        // last of them.
        clearTexture(darkCircleTexture);
        removeHeldSprite();
        completeStep(kDarkCircleStep, kFaceBurst);
        icons[static_cast<std::size_t>(number - 1)]->setScale(1.0f);
        tool = 0;
    }
}

// Besides the looks, this restores the tags, visibility and counters that the checks use as state;
// a dot left ticked would never be counted again.
void Spa_View::reset() {
    if (isUsable(noseStrip)) stripFallsOff();
    // Either slice may lie on either eye: the one that lay there goes back to the plate.
    for (std::size_t eye = 0; eye < eyeCucumbers.size(); ++eye) {
        if (!eyeCucumbers[eye]->isVisible()) continue;
        eyeCucumbers[eye]->setVisible(false);
        // eyeSlices holds numbers from 1, so slice 2 is slices[1].
        slices[static_cast<std::size_t>(eyeSlices[eye] - 1)]->setScale(1.0f);
    }
    for (eng::Sprite* dot : eyeDots) {
        dot->setVisible(false);
        dot->setTag(kUnticked);
    }
    for (eng::Sprite* drop : drops) drop->setVisible(false);
    dotCounter = 0;
    dropCounter = 0;
    clearTexture(maskTexture);
    maskLayer->setVisible(false);
    brushMask->setVisible(false);
    // Sends the next mask through setMask's first branch, which bakes from the bare face and
    // ignores the old texture.
    maskFilledFlag = false;
    showerBakedFlag = false;
    for (eng::Sprite* dot : faceDots) {
        dot->setVisible(false);
        dot->setTag(kUnticked);
    }
}
