#pragma once
// What the canteen's room and its close-up do alike: the full-window background widened to
// fill the squeezed room, the touch point in the layer's space, and the numbered line each
// lifted finger writes.
#include "eng/Types.h"

namespace eng {
class Node;
class Sprite;
class Touch;
}

namespace canteen {

eng::Sprite* widenedBackground(eng::Node* layer);
eng::Vec2 layerPoint(const eng::Node* layer, eng::Touch* touch);
// "[n] Vec2(POSX*x,POSY*y)", then the counter moves on.
void logTouchEnd(int& counter, eng::Vec2 point);

}  // namespace canteen
