/*
 * Builds a nail from layered sprites, with the outline serving both as a picture and as the
 * stencil of a clipping node. createNail must run first, since it makes the outline, the pattern
 * and nailClip that the other methods use; createFloodFill then adds the painter that
 * changenailcolor needs. Pictures are chosen by number through file names, and later changes swap
 * textures on the same nodes.
 */
#include "studio/Clipping_finger.h"

#include "eng/ClippingNode.h"
#include "eng/EventListenerTouch.h"
#include "eng/Sprite.h"
#include "eng/Texture2D.h"
#include "shell/Globals.h"
#include "studio/SpriteFloodFill1.h"
#include "toolkit/Helpers.h"

namespace {

// Moves a child into another parent keeping its listeners and timers.
void reparent(eng::Node* child, eng::Node* parent, int zOrder) {
    // Without this reference the removal could delete the child before its new parent takes it.
    eng::RefPtr<eng::Node> keep(child);
    child->removeFromParentAndCleanup(false);
    parent->addChild(child, zOrder);
}

// A sprite without a texture gives an empty name instead of a null access.
std::string pictureOf(const eng::Sprite* sprite) {
    return sprite->getTexture() ? sprite->getTexture()->getSourceName() : std::string();
}

}  // namespace

bool Clipping_finger::init() {
    if (!eng::Layer::init()) return false;
    sendScreenName();
    setupBackKey();
    auto* touches = eng::EventListenerTouchAllAtOnce::create();
    touches->onTouchesBegan = [this](const std::vector<eng::Touch*>& t, eng::Event* e) { onTouchesBegan(t, e); };
    touches->onTouchesMoved = [this](const std::vector<eng::Touch*>& t, eng::Event* e) { onTouchesMoved(t, e); };
    touches->onTouchesEnded = [this](const std::vector<eng::Touch*>& t, eng::Event* e) { onTouchesEnded(t, e); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    Touch_Enable();
    return true;
}

void Clipping_finger::createClipping(eng::Node* stencil) {
    eng::ClippingNode* clipping = stencil ? eng::ClippingNode::create(stencil) : eng::ClippingNode::create();
    clipping->setAlphaThreshold(kClipAlphaThreshold);
    addChild(clipping);
    nailClip = clipping;
}

void Clipping_finger::createNail(eng::Sprite* shape) {
    const std::string file = pictureOf(shape);
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    nailOutline = createSprite(this, file, window.width / 2, window.height / 2);
    nailOutline->setTag(kOutlineTag);
    nailPattern = createSprite(this, file, window.width / 2, window.height / 2);
    nailPattern->setVisible(false);
    nailPattern->setTag(kPatternTag);
    // Sets nailClip, so it has to come before the pattern is moved into it on the next line.
    createClipping(nailOutline);
    reparent(nailPattern, nailClip, 2);
}

void Clipping_finger::createFloodFill(eng::Sprite* picture, eng::Vec2 point) {
    const std::string file = pictureOf(picture);
    painter = SpriteFloodFill1::create();
    painter->createTexture(picture, file);
    addChild(painter);
    // The point arrives in design units, and POSX and POSY scale it to the window.
    painter->setPosition(eng::Vec2(point.x * POSX(), point.y * POSY()));
    painter->isPainting = false;
    painter->setTag(kPainterTag);
    painter->Change_Texture(file, eng::Color3B{1, 1, 1});
    // The lookup by tag searches this layer's own children, so it works only while the painter is
    // still here. In the clip the painter gets order 4, above the pattern's 2.
    reparent(getChildByTag(kPainterTag), nailClip, 4);
}

void Clipping_finger::createPattern(int pattern) {
    patternNumber = pattern;
    isPatternOn = 1;
    nailPattern->setVisible(true);
    // Raises the pattern from 2 to the painter's order, so that it no longer sits beneath the
    // paint.
    nailPattern->setLocalZOrder(4);
    nailPattern->setTexture(getFormatedString("Nail_Art_usind_Patten_%d.png", pattern));
}

void Clipping_finger::changeNailShape(int, int shape) {
    // The outline is also the stencil, so the clipped area changes with it. The pattern and the
    // painter keep their own pictures.
    nailOutline->setTexture(getFormatedString("Shap_Nail_%d.png", shape));
}

void Clipping_finger::changenailcolor(int colour) {
    painter->Change_Texture(getFormatedString("Nail_Art_usind_color_%d copy.png", colour), eng::Color3B{1, 1, 1});
}
