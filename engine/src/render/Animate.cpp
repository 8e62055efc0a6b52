/*
 * Plays an Animation on a Sprite by mapping progress t to a frame index. The sprite is touched
 * only when that index changes.
 */
#include "eng/Animate.h"

#include <algorithm>
#include <cmath>

#include "eng/Sprite.h"

namespace eng {

Animate* Animate::create(Animation* animation) { return eng::create<Animate>(animation); }

bool Animate::init(Animation* animation) {
    if (!animation) return false;
    animation_ = animation;
    return initWithDuration(animation->getDuration());
}

Animate* Animate::clone() const { return create(animation_.get()); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update of each run sets a frame.
    shown_ = -1;
}

void Animate::update(double t) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    // With 4 frames, t = 0.5 gives index 2, and t = 1 gives 4, which the clamp brings back to 3.
    const int n = static_cast<int>(frames.size());
    // The slack takes in a delay handed over as float (0.2f is a hair above 0.2 s).
    const int index = std::clamp(static_cast<int>(std::floor(t * n + 1e-6)), 0, n - 1);
    if (index == shown_) return;
    shown_ = index;
    sprite->setSpriteFrame(frames[static_cast<std::size_t>(index)].get());
}

}  // namespace eng
