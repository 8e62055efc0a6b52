#pragma once
// One nail's brush painter. While painting is on, each touch move stamps the brush every 4
// units along the finger's path: a stamped pixel takes the colour of the same pixel of the
// colour picture (the target), or, with the eraser, turns transparent. Canvas, target and
// brush come from offscreen renderings read back into MutableTextures; the display the player
// sees is one. Coordinates are canvas pixels with y up: element (x, y) is the pixel whose
// lower-left corner is at (x, y) in the painter's space.
#include <array>
#include <string>
#include <vector>

#include "eng/Layer.h"
#include "eng/Ref.h"
#include "eng/Types.h"
#include "studio/MutableTexture.h"
#include "toolkit/SoundThrottle.h"

namespace eng {
class EventListenerTouchOneByOne;
class RenderTexture;
class Sprite;
class Touch;
}

// One colour per canvas pixel, indexed (x, y), x-major.
class PixelGrid {
public:
    void resize(int width, int height) {
        width_ = width;
        height_ = height;
        pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), eng::Color4B{0, 0, 0, 0});
    }
    eng::Color4B& at(int x, int y) { return pixels_[index(x, y)]; }
    const eng::Color4B& at(int x, int y) const { return pixels_[index(x, y)]; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(height_) + static_cast<std::size_t>(y);
    }
    int width_ = 0, height_ = 0;
    std::vector<eng::Color4B> pixels_;
};

class SpriteFloodFill1 : public eng::Layer {
public:
    // The largest canvas and brush the painter takes; larger ones are cut, with a log line.
    static constexpr int kMaxCanvasWidth = 770;
    static constexpr int kMaxCanvasHeight = 1100;
    static constexpr int kMaxBrushColumns = 200;
    static constexpr ThrottledSound kPaintSound{"nail paint apply.mp3", 0.82f};
    static constexpr ThrottledSound kEraserSound{"eraser.mp3", 0.7f};

    static SpriteFloodFill1* create();
    bool init() override;

    // The canvas and its mask from the nail picture: bright pixels (red, green or blue above
    // 79) are the nail. The display starts transparent while displayPixels keeps the mask.
    void createTexture(eng::Sprite* nail, const std::string& pictureFile);
    // The colour picture the next strokes paint from; the colour is not used.
    void Change_Texture(const std::string& pictureFile, eng::Color3B colour);
    // The whole display transparent, and displayPixels back to the mask: as new.
    void Clear_Texture();
    // Ends the stroke sound's lock at once.
    void ChotliSFXManage();
    // The brush at that scale, reduced to one bright run per column (the mode is not used).
    void setBrushSize(float scale, int mode);
    void Get_BrushData(int mode);

    bool onTouchesBegan(eng::Touch* touch, eng::Event* event);
    void onTouchesMoved(eng::Touch* touch, eng::Event* event);
    void onTouchesEnded(eng::Touch* touch, eng::Event* event);

    // A stroke sound played within its length: the next one waits.
    bool isSoundLocked() const;

    unsigned strokeSound = 0;
    eng::Rect canvasRect;
    bool isEraser = false;
    bool isPainting = false;
    PixelGrid displayPixels;
    PixelGrid targetPixels;
    int canvasWidth = 0, canvasHeight = 0;
    eng::RefPtr<MutableTexture> displayTexture;
    eng::Sprite* displaySprite = nullptr;
    eng::RenderTexture* pictureTarget = nullptr;  // made by the first Change_Texture
    eng::Vec2 currentPoint, previousPoint;
    eng::Sprite* brushSprite = nullptr;
    int brushColumns = 0;
    std::array<int, kMaxBrushColumns> brushRunStart{};
    std::array<int, kMaxBrushColumns> brushRunLength{};
    eng::EventListenerTouchOneByOne* touchListener = nullptr;  // retained by the dispatcher

private:
    // Draws the node into the target at the scene's vertical scale 1 and reads it back.
    eng::RefPtr<MutableTexture> renderAndRead(eng::RenderTexture* target, eng::Node* node, bool clear);
    void stamp(eng::Vec2 at);
    void soundCheck();

    PixelGrid mask_;               // the canvas's mask, kept for Clear_Texture
    eng::Node* soundGate_ = nullptr;  // its running delay is the stroke sound's lock
    SoundThrottle soundThrottle_;
};
