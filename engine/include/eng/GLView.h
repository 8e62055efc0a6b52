#pragma once
// The window as the engine sees it: its frame in pixels, the design resolution stretched onto
// it (exact fit: each axis on its own), and the entry for platform input, which is converted
// to GL coordinates (design units, y up) and queued on the event dispatcher.
#include <string>

#include "eng/EventKeyboard.h"
#include "eng/Ref.h"
#include "eng/Touch.h"
#include "eng/Types.h"

namespace eng {

enum class ResolutionPolicy { ExactFit };

class GLView : public Ref {
public:
    // A view with a 1024 x 768 frame until the platform sets the real one.
    static GLView* create(const std::string& viewName);
    static GLView* createWithFrameSize(const std::string& viewName, const Size& frameSizeInPixels);
    GLView();
    bool init(const std::string& viewName, const Size& frameSizeInPixels);

    const std::string& getViewName() const { return name_; }
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return frame_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // With exact fit the whole design space is visible.
    Size getVisibleSize() const { return design_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    float getScaleX() const;
    float getScaleY() const;

    // Window pixels (y down) to design units (y up).
    Vec2 convertToGL(const Vec2& viewPoint) const;

    // Platform input: converted and queued for the next frame's delivery.
    void handleTouch(TouchPhase phase, int id, float viewX, float viewY);
    void handleKey(KeyCode code, bool pressed);

protected:
    ~GLView() override;

private:
    std::string name_;
    Size frame_{1024, 768};
    Size design_{1024, 768};
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
};

}  // namespace eng
