/*
 * Makes autoreleased touches whose current, previous and start points begin equal, in GL and in
 * view coordinates; each move shifts current to previous and leaves the start alone.
 */
#include "eng/Touch.h"

namespace eng {

Touch* Touch::create(int id, Vec2 glLocation, Vec2 viewLocation) {
    auto* touch = new Touch();
    touch->id_ = id;
    touch->location_ = touch->previous_ = touch->start_ = glLocation;
    touch->locationInView_ = touch->previousInView_ = touch->startInView_ = viewLocation;
    touch->autorelease();
    return touch;
}

void Touch::moveTo(Vec2 glLocation, Vec2 viewLocation) {
    previous_ = location_;
    previousInView_ = locationInView_;
    location_ = glLocation;
    locationInView_ = viewLocation;
}

}  // namespace eng
