#pragma once
// A texture and the rectangle of it that a sprite shows (in texels of the texture's content).
#include <string>

#include "eng/Ref.h"
#include "eng/Texture2D.h"
#include "eng/Types.h"

namespace eng {

class SpriteFrame : public Ref {
public:
    // The whole image of a file, through the texture cache (an empty frame when missing).
    static SpriteFrame* create(const std::string& file);
    static SpriteFrame* create(const std::string& file, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    SpriteFrame();
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    // The size a sprite takes when it shows the frame.
    Size getOriginalSize() const { return rect_.size; }

protected:
    ~SpriteFrame() override;

private:
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
};

}  // namespace eng
