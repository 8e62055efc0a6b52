#pragma once
// Drives a level the way a finger does, in the level layer's own coordinates (the driver
// carries them to the window, so the layout squeeze is undone as the level undoes it): pick
// (touch down), stroke (one move per frame), release or cancel, tap. Every call delivers its
// events by stepping the harness.
#include <cmath>

#include "eng/Harness.h"
#include "eng/Node.h"

namespace leveldriver {

using eng::Vec2;
using eng::harness::Harness;

class LevelDriver {
public:
    LevelDriver(Harness& h, eng::Node* layer) : h_(h), layer_(layer) {}

    Vec2 onScreen(Vec2 layerPoint) const { return layer_->convertToWorldSpace(layerPoint); }

    void pick(Vec2 at) {
        at_ = at;
        h_.touchDown(0, onScreen(at));
        h_.step();
    }
    // `moves` move events from the last point to `to`, one a frame, evenly spaced.
    void stroke(Vec2 to, int moves = 1) {
        const Vec2 from = at_;
        for (int i = 1; i <= moves; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(moves);
            moveTo(from + (to - from) * f);
        }
    }
    void moveTo(Vec2 at) {
        at_ = at;
        h_.touchMove(0, onScreen(at));
        h_.step();
    }
    // `moves` move events at (or about) one point, each a hair apart so that none is a no-op.
    void rub(Vec2 at, int moves) {
        for (int i = 0; i < moves; ++i) moveTo(at + Vec2(static_cast<float>(i % 2), 0));
    }
    void release() {
        h_.touchUp(0, onScreen(at_));
        h_.step();
    }
    void cancel() {
        h_.touchCancel(0, onScreen(at_));
        h_.step();
    }
    void tap(Vec2 at) {
        pick(at);
        release();
    }
    Vec2 at() const { return at_; }

private:
    Harness& h_;
    eng::Node* layer_;  // owned by the running scene
    Vec2 at_;
};

}  // namespace leveldriver
