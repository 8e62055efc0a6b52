/*
 * Lets the player brush a picture onto a nail, and rub it out again, by writing pixels one at a
 * time. Offscreen renders are read back into memory to get the brush's shape, the nail's mask and
 * the picture's colours. A dragged touch then becomes a row of brush stamps, which copy picture
 * colours into a display texture laid over the canvas. displayPixels shadows that texture, so a
 * stamp can skip pixels that need no change. createTexture has to come first, because it sizes the
 * pixel buffers and makes the display texture; Change_Texture then supplies the colours to paint
 * with.
 */
#include "studio/SpriteFloodFill1.h"

#include <algorithm>
#include <cmath>

#include "eng/AudioEngine.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/Image.h"
#include "eng/Log.h"
#include "eng/RenderTexture.h"
#include "eng/Renderer.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/Touch.h"
#include "shell/Globals.h"
#include "toolkit/BusyLock.h"

using eng::Color4B;
using eng::Vec2;

namespace {

constexpr float kStampStep = 4;         // units between two stamps of one move
constexpr float kSmallestMove = 1;      // a move this short or shorter paints nothing
constexpr int kBrushBright = 25;        // a brush pixel counts above this in red, green or blue
constexpr int kNailBright = 79;         // a nail-picture pixel is nail above this
constexpr float kSoundProbe = 5;        // the sound check's square at the touch, in design units
constexpr Color4B kClear{0, 0, 0, 0};
constexpr Color4B kMaskOn{255, 255, 255, 255};

bool brighterThan(const Color4B& c, int level) { return c.r > level || c.g > level || c.b > level; }
// Alpha is left out, so a transparent and an opaque pixel of equal red, green and blue count as
// the same.
bool sameColour(const Color4B& a, const Color4B& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Caps the top end alone: zero and negative values pass through, so callers test for them
// separately.
int clampLogged(int value, int limit, const char* what) {
    if (value <= limit) return value;
    eng::log("nail painter: %s of %d cut to %d", what, value, limit);
    return limit;
}

}  // namespace

SpriteFloodFill1* SpriteFloodFill1::create() { return eng::create<SpriteFloodFill1>(); }

bool SpriteFloodFill1::init() {
    if (!eng::Layer::init()) return false;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // Touches are not swallowed, so listeners behind this layer still receive them.
    listener->setSwallowTouches(false);
    listener->setRouteCancelToEnded(true);  // a cancelled stroke ends as a lift does
    listener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchesBegan(t, e); };
    listener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchesMoved(t, e); };
    listener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchesEnded(t, e); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    touchListener = listener;

    // An empty node that carries the sound lock; the throttle and isSoundLocked share it.
    soundGate_ = eng::Node::create();
    addChild(soundGate_);
    soundThrottle_.setGate(soundGate_);

    brushSprite = eng::Sprite::create("Pencil_Brush.png");
    brushSprite->setPosition(Vec2(0, 0));
    brushSprite->setScale(0.8f);
    brushSprite->setAnchorPoint(Vec2(0, 0));
    addChild(brushSprite, -1);
    // Comes last because it measures and renders brushSprite; its 1.5 replaces the 0.8 set above.
    setBrushSize(1.5f, 1);
    return true;
}

// Draws the node into the target and returns the pixels as a texture that can be read and written.
// The result is never null, but holds no pixels if the read-back or initWithData fails.
eng::RefPtr<MutableTexture> SpriteFloodFill1::renderAndRead(eng::RenderTexture* target, eng::Node* node, bool clear) {
    // Offscreen passes draw at the scene's vertical scale 1 (the banner room may have changed it).
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    const float sceneScaleY = scene ? scene->getScaleY() : 1.0f;
    if (scene) scene->setScaleY(1.0f);
    if (clear) target->beginWithClear(0, 0, 0, 0);
    else target->begin();
    target->visitNode(node);
    target->end();
    // The draw commands are only queued up to here; without this flush the image below would be
    // read before the node is drawn.
    eng::Director::getInstance()->getRenderer()->render();
    if (scene) scene->setScaleY(sceneScaleY);

    eng::Image* image = target->newImage(true);
    const int width = image->getWidth(), height = image->getHeight();
    auto texture = eng::RefPtr<MutableTexture>::adopt(new MutableTexture());
    // Ownership of the buffer leaves the image here and passes to the texture on success; on
    // failure it is freed below.
    std::uint8_t* pixels = image->releaseData();
    if (!pixels || !texture->initWithData(pixels, eng::PixelFormat::RGBA8888, width, height,
                                          eng::Size(static_cast<float>(width), static_cast<float>(height))))
        std::free(pixels);
    return texture;
}

// The scale and the brush runs must change together: stamp centres by the sprite's scaled size but
// paints from the stored runs.
void SpriteFloodFill1::setBrushSize(float scale, int mode) {
    brushSprite->setScale(scale);
    Get_BrushData(mode);
}

// Reduces the brush picture, at its current scale, to one vertical run per column, so stamp need
// not look at brush pixels again. The mode argument is ignored.
void SpriteFloodFill1::Get_BrushData(int) {
    const eng::Size size = brushSprite->getBoundingBox().size;
    const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
    // Zeroed first, so an early return leaves an empty brush that stamps nothing.
    brushColumns = 0;
    if (width <= 0 || height <= 0) return;
    auto* target = eng::RenderTexture::create(width, height);
    if (!target) return;
    addChild(target);
    target->setPosition(Vec2(size.width / 2, size.height / 2));

    brushSprite->setVisible(true);
    const eng::RefPtr<MutableTexture> brush = renderAndRead(target, brushSprite, false);
    brushSprite->setVisible(false);

    const int columns = clampLogged(brush->getPixelsWide(), kMaxBrushColumns, "brush width");
    const int rows = brush->getPixelsHigh();
    for (int x = 0; x < columns; ++x) {
        // A column without a bright pixel keeps start -1 and length 0, which gives stamp an empty
        // loop.
        brushRunStart[x] = -1;
        brushRunLength[x] = 0;
        for (int y = 0; y < rows; ++y) {
            if (!brighterThan(brush->pixelAt(Vec2(static_cast<float>(x), static_cast<float>(y))), kBrushBright)) continue;
            // The length counts bright pixels and does not record gaps: bright rows 3, 4 and 5
            // give start 3, length 3, while rows 3, 4 and 7 give the same run.
            ++brushRunLength[x];
            if (brushRunStart[x] == -1) brushRunStart[x] = y;
        }
    }
    brushColumns = columns;
    target->setVisible(false);
}

// Prepares the canvas from the nail sprite and its picture. The caller's nail is changed for good:
// moved to the origin, flipped, given the picture as a child and finally hidden, since the display
// sprite takes its place.
void SpriteFloodFill1::createTexture(eng::Sprite* nail, const std::string& pictureFile) {
    const eng::Size nailSize = nail->getContentSize();
    canvasWidth = clampLogged(static_cast<int>(nailSize.width), kMaxCanvasWidth, "canvas width");
    canvasHeight = clampLogged(static_cast<int>(nailSize.height), kMaxCanvasHeight, "canvas height");

    nail->setPosition(Vec2(0, 0));
    nail->setAnchorPoint(Vec2(0, 0));
    nail->setFlippedY(true);
    eng::Sprite* picture = eng::Sprite::create(pictureFile);
    picture->setPosition(Vec2(nailSize.width / 2, nailSize.height / 2));
    picture->setFlippedY(true);
    nail->addChild(picture);
    canvasRect = picture->getBoundingBox();

    displayPixels.resize(canvasWidth, canvasHeight);
    targetPixels.resize(canvasWidth, canvasHeight);
    mask_.resize(canvasWidth, canvasHeight);
    // Returning here creates no display texture, and strokes and Clear_Texture do nothing while
    // there is none.
    if (canvasWidth <= 0 || canvasHeight <= 0) return;

    auto* target = eng::RenderTexture::create(static_cast<int>(canvasWidth * POSX()),
                                              static_cast<int>(canvasHeight * POSY()));
    if (!target) return;
    addChild(target);
    target->setPosition(Vec2(canvasWidth / 2.0f, canvasHeight / 2.0f));
    displayTexture = renderAndRead(target, nail, false);
    for (int x = 0; x < canvasWidth; ++x)
        for (int y = 0; y < canvasHeight; ++y) {
            const Vec2 at(static_cast<float>(x), static_cast<float>(y));
            // One channel is enough: (80, 10, 0) becomes mask, while (79, 79, 79) becomes clear.
            const Color4B mask = brighterThan(displayTexture->pixelAt(at), kNailBright) ? kMaskOn : kClear;
            displayTexture->setPixelAt(at, mask);
            displayPixels.at(x, y) = mask;
        }
    displayTexture->apply();
    // Kept as the untouched start state that Clear_Texture restores.
    mask_ = displayPixels;

    displaySprite = eng::Sprite::createWithTexture(displayTexture.get());
    displaySprite->setScale(POSX(), POSY());
    displaySprite->setPosition(Vec2(0, 0));
    displaySprite->setAnchorPoint(Vec2(0, 0));
    addChild(displaySprite);
    displaySprite->setFlippedY(true);

    // The display starts transparent while displayPixels keeps the mask.
    for (int x = 0; x < canvasWidth; ++x)
        for (int y = 0; y < canvasHeight; ++y) {
            const Color4B& mask = displayPixels.at(x, y);
            displayTexture->setPixelAt(Vec2(static_cast<float>(x), static_cast<float>(y)), {mask.r, mask.g, mask.b, 0});
        }
    displayTexture->apply();
    picture->setVisible(false);
    nail->setVisible(false);
    target->setVisible(false);
}

// Replaces the colours that later strokes copy. Pixels already painted keep their old colour until
// the brush passes over them again. The colour argument is ignored.
void SpriteFloodFill1::Change_Texture(const std::string& pictureFile, eng::Color3B) {
    if (canvasWidth <= 0 || canvasHeight <= 0) return;
    // The target is made once and reused, which is why the render below asks for a clear: the
    // previous picture would otherwise show through transparent parts.
    if (!pictureTarget) {
        pictureTarget = eng::RenderTexture::create(canvasWidth, canvasHeight);
        if (!pictureTarget) return;
        addChild(pictureTarget);
    }
    pictureTarget->setVisible(true);
    eng::Sprite* picture = eng::Sprite::create(pictureFile);
    picture->setScale(POSX(), POSY());
    picture->setPosition(Vec2(0, 0));
    picture->setAnchorPoint(Vec2(0, 0));
    addChild(picture);
    picture->setFlippedY(true);

    const eng::RefPtr<MutableTexture> colours = renderAndRead(pictureTarget, picture, true);
    for (int x = 0; x < canvasWidth; ++x)
        for (int y = 0; y < canvasHeight; ++y)
            targetPixels.at(x, y) = colours->pixelAt(Vec2(static_cast<float>(x), static_cast<float>(y)));
    pictureTarget->setVisible(false);
    picture->removeFromParent();
}

void SpriteFloodFill1::Clear_Texture() {
    if (!displayTexture) return;
    for (int x = 0; x < canvasWidth; ++x)
        for (int y = 0; y < canvasHeight; ++y) displayTexture->setPixelAt(Vec2(static_cast<float>(x), static_cast<float>(y)), kClear);
    displayTexture->apply();
    // The shadow copy must be reset along with the texture. If it still held the old paint, stamp
    // would find the wanted colour already there, skip the pixel and leave it transparent.
    displayPixels = mask_;
}

bool SpriteFloodFill1::isSoundLocked() const { return isBusy(soundGate_); }

// Drops the sound lock at once, so the next stroke can sound without waiting.
void SpriteFloodFill1::ChotliSFXManage() { soundGate_->stopAllActions(); }

// Paints nothing, so a tap without a move leaves no mark; returning true keeps the moves coming.
bool SpriteFloodFill1::onTouchesBegan(eng::Touch* touch, eng::Event*) {
    currentPoint = convertToNodeSpace(touch->getLocation());
    return true;
}

void SpriteFloodFill1::onTouchesMoved(eng::Touch* touch, eng::Event*) {
    // Both points are updated before the painting check, so they follow the finger even while
    // painting is off.
    currentPoint = convertToNodeSpace(touch->getLocation());
    previousPoint = convertToNodeSpace(touch->getPreviousLocation());
    if (!isPainting || !displayTexture) return;
    const Vec2 path = currentPoint - previousPoint;
    const float d = std::sqrt(path.x * path.x + path.y * path.y);
    if (d <= kSmallestMove) return;
    const int length = static_cast<int>(d);
    // A move of 10 units stamps at 0, 4 and 8; its end point is where the next move starts. The
    // step is cut to a whole number, so kStampStep below 1 would make this loop endless.
    for (int i = 0; i < length; i += static_cast<int>(kStampStep)) {
        soundCheck();
        stamp(previousPoint + path * (static_cast<float>(i) / d));
    }
    // stamp only writes pixels; one apply after the loop covers the whole move.
    displayTexture->apply();
}

void SpriteFloodFill1::onTouchesEnded(eng::Touch*, eng::Event*) {
    // The lock runs its time out: a new stroke within it stays silent.
    eng::AudioEngine::getInstance()->stopEffect(strokeSound);
}

// Runs for each stamp but tests the touch's current point, not the stamp's. The tool counts as
// used when a paint sound is started, whatever pixels change; the eraser never marks it.
void SpriteFloodFill1::soundCheck() {
    if (isSoundLocked()) return;
    const eng::Rect probe(currentPoint, eng::Size(kSoundProbe * POSX(), kSoundProbe * POSY()));
    if (!probe.intersectsRect(canvasRect)) return;
    strokeSound = soundThrottle_.play(isEraser ? kEraserSound : kPaintSound);
    if (!isEraser) Nail_isToolUsed[1] = true;
}

// Centres the brush on the point and writes its runs, skipping what falls outside the canvas. The
// texture and displayPixels are changed in step.
void SpriteFloodFill1::stamp(Vec2 at) {
    const eng::Size brush = brushSprite->getBoundingBox().size;
    const Vec2 origin = at - Vec2(brush.width / 2, brush.height / 2);
    for (int c = 0; c < brushColumns; ++c) {
        const int px = static_cast<int>(origin.x + static_cast<float>(c));
        if (px < 0 || px >= canvasWidth) continue;
        const int first = brushRunStart[c], end = brushRunStart[c] + brushRunLength[c];
        for (int r = first; r < end; ++r) {
            const int py = static_cast<int>(origin.y + static_cast<float>(r));
            if (py < 0 || py >= canvasHeight) continue;
            Color4B& shown = displayPixels.at(px, py);
            const Vec2 pixel(static_cast<float>(px), static_cast<float>(py));
            if (isEraser) {
                // Black or already cleared pixels are skipped; unpainted nail holds the white mask
                // here, so it is cleared too.
                if (!brighterThan(shown, 0)) continue;
                shown = kClear;
                displayTexture->setPixelAt(pixel, kClear);
            } else {
                const Color4B& wanted = targetPixels.at(px, py);
                if (sameColour(shown, wanted)) continue;
                shown = wanted;
                displayTexture->setPixelAt(pixel, wanted);
            }
        }
    }
}
