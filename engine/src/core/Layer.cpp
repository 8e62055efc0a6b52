/*
 * Supplies a window-sized node whose touch and key handlers do nothing by default. With the anchor
 * ignored for positioning, the position names the lower-left corner, while scaling and rotation
 * still turn about the centre.
 */
#include "eng/Layer.h"

#include "eng/Director.h"

namespace eng {

Layer* Layer::create() { return eng::create<Layer>(); }

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
}

Layer::~Layer() = default;

bool Layer::init() {
    if (!Node::init()) return false;
    // Read again after construction, so init() picks up a window size that has changed since.
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

bool Layer::onTouchBegan(Touch*, Event*) { return false; }
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}
void Layer::onTouchesBegan(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesMoved(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesEnded(const std::vector<Touch*>&, Event*) {}
void Layer::onTouchesCancelled(const std::vector<Touch*>&, Event*) {}
void Layer::onKeyPressed(KeyCode, Event*) {}
void Layer::onKeyReleased(KeyCode, Event*) {}

}  // namespace eng
