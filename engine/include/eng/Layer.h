#pragma once
// A full-window layer: content is the window, anchor (0.5, 0.5), position is the lower-left
// corner, so it scales and rotates about its centre. It draws nothing of its own.
// The touch and key hooks do nothing here; game layers override them and bind them to
// listeners themselves.
#include <vector>

#include "eng/EventKeyboard.h"
#include "eng/Node.h"

namespace eng {

class Touch;

class Layer : public Node {
public:
    static Layer* create();
    Layer();
    bool init() override;

    // One touch at a time.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // All touches at once.
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event);
    virtual void onKeyPressed(KeyCode code, Event* event);
    virtual void onKeyReleased(KeyCode code, Event* event);

protected:
    ~Layer() override;
};

}  // namespace eng
