#pragma once
// Runs a frame animation on a sprite: of n frames, frame i shows from t = i / n (frame 0 at
// once on the first step). Each frame sets the sprite's texture, rectangle and content size.
// The earlier frame is not restored at the end.
#include "eng/ActionInterval.h"
#include "eng/Animation.h"

namespace eng {

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    Animation* getAnimation() const { return animation_.get(); }
    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void update(double t) override;

private:
    RefPtr<Animation> animation_;
    int shown_ = -1;
};

}  // namespace eng
