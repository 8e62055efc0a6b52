/*
 * Turns window input into design coordinates and queues it on the director's dispatcher, so
 * listeners run at the next delivery and not inside these calls. The size setters accept only
 * positive values, since both sizes serve as divisors.
 */
#include "eng/GLView.h"

#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/Log.h"

namespace eng {

GLView* GLView::create(const std::string& viewName) { return createWithFrameSize(viewName, {1024, 768}); }

GLView* GLView::createWithFrameSize(const std::string& viewName, const Size& frameSizeInPixels) {
    return eng::create<GLView>(viewName, frameSizeInPixels);
}

GLView::GLView() = default;
GLView::~GLView() = default;

bool GLView::init(const std::string& viewName, const Size& frameSizeInPixels) {
    name_ = viewName;
    setFrameSize(frameSizeInPixels.width, frameSizeInPixels.height);
    return true;
}

void GLView::setFrameSize(float width, float height) {
    // Written as a negation so that NaN is refused too; the previous size stays.
    if (!(width > 0) || !(height > 0)) {
        log("GLView: frame size %g x %g ignored", width, height);
        return;
    }
    frame_ = {width, height};
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0) || !(height > 0)) {
        log("GLView: design resolution %g x %g ignored", width, height);
        return;
    }
    design_ = {width, height};
    policy_ = policy;
}

float GLView::getScaleX() const { return frame_.width / design_.width; }
float GLView::getScaleY() const { return frame_.height / design_.height; }

// View y grows downwards and GL y upwards, hence the subtraction. With a 1024 x 768 frame and a
// 512 x 384 design, (256, 192) gives x = 128 and y = 384 - 96 = 288.
Vec2 GLView::convertToGL(const Vec2& viewPoint) const {
    return {viewPoint.x * design_.width / frame_.width, design_.height - viewPoint.y * design_.height / frame_.height};
}

void GLView::handleTouch(TouchPhase phase, int id, float viewX, float viewY) {
    Director::getInstance()->getEventDispatcher()->queueTouch(phase, id, convertToGL({viewX, viewY}), {viewX, viewY});
}

void GLView::handleKey(KeyCode code, bool pressed) {
    Director::getInstance()->getEventDispatcher()->queueKey(code, pressed);
}

}  // namespace eng
