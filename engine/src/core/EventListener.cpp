/*
 * Tracks the touch ids a listener holds, which the dispatcher checks before delivering a touch's
 * later phases.
 */
#include "eng/EventListener.h"

#include <algorithm>

namespace eng {

void EventListener::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Re-enabling in mid-touch does not bring the touch back.
    if (!enabled) dropAllClaims();
}

bool EventListener::hasClaim(int touchId) const {
    return std::find(claims_.begin(), claims_.end(), touchId) != claims_.end();
}

void EventListener::addClaim(int touchId) {
    if (!hasClaim(touchId)) claims_.push_back(touchId);
}

void EventListener::dropClaim(int touchId) {
    std::erase(claims_, touchId);
}

}  // namespace eng
