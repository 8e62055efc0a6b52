/*
 * Draws the part of a sprite that a percentage uncovers, as a box or as a radial sweep. The
 * setters store their value and call rebuild(), which works in a unit square with its origin at
 * the bottom left; vertexAt() turns each unit point into a position, colour and texture
 * coordinate. draw() only submits the stored triangles, so anything that alters them has to go
 * through rebuild().
 */
#include "eng/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "eng/Renderer.h"

namespace eng {
namespace {

constexpr float kTwoPi = 6.28318530717958f;

// Where a ray from m (inside the unit square) at the clockwise angle from straight up leaves it.
Vec2 edgePoint(const Vec2& m, float angle) {
    // Sine gives x and cosine y because the angle starts at up and turns clockwise: 0 is (0, 1), a
    // quarter turn (1, 0).
    const Vec2 d(std::sin(angle), std::cos(angle));
    // The nearest edge ahead wins. The 1e-6 margins skip edges the ray runs parallel to; one
    // component is always large enough to replace the start value. From the centre at 45 degrees,
    // t is about 0.707 and the ray ends at (1, 1).
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1 - m.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -m.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - m.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -m.y / d.y);
    return m + d * t;
}

float clockwiseAngleFromUp(const Vec2& m, const Vec2& p) {
    // Passing x before y measures from up instead of from the right. Points on the left come out
    // negative and get a full turn added, so straight left is three quarters of a turn.
    float a = std::atan2(p.x - m.x, p.y - m.y);
    if (a < 0) a += kTwoPi;
    return a;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) { return eng::create<ProgressTimer>(sprite); }

ProgressTimer::ProgressTimer() = default;
ProgressTimer::~ProgressTimer() = default;

bool ProgressTimer::init(Sprite* sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size());
    rebuild();
}

void ProgressTimer::setType(Type type) {
    type_ = type;
    rebuild();
}

void ProgressTimer::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.f, 100.f);
    rebuild();
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    midpoint_ = Vec2(std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f));
    rebuild();
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    barChangeRate_ = Vec2(std::clamp(rate.x, 0.f, 1.f), std::clamp(rate.y, 0.f, 1.f));
    rebuild();
}

void ProgressTimer::setReverseDirection(bool reverse) {
    reverse_ = reverse;
    rebuild();
}

// The displayed colour and opacity are baked into the vertices, so a change of either needs new
// ones.
void ProgressTimer::updateColor() { rebuild(); }

Rect ProgressTimer::getVisibleRect() const {
    const float alpha = percentage_ / 100.f;
    // Half extents: a whole axis where the rate is 0, alpha of it where it is 1.
    const Vec2 half((1 - barChangeRate_.x + alpha * barChangeRate_.x) * 0.5f,
                    (1 - barChangeRate_.y + alpha * barChangeRate_.y) * 0.5f);
    // A window crossing an edge is shifted back in, not cut, so its size still matches the
    // percentage. With midpoint (0, 0.5), rate (1, 0) and 40 percent, x runs from -0.2 to 0.2 and
    // becomes 0 to 0.4, a bar growing from the left.
    Vec2 lo = midpoint_ - half, hi = midpoint_ + half;
    if (lo.x < 0) { hi.x -= lo.x; lo.x = 0; }
    if (hi.x > 1) { lo.x -= hi.x - 1; hi.x = 1; }
    if (lo.y < 0) { hi.y -= lo.y; lo.y = 0; }
    if (hi.y > 1) { lo.y -= hi.y - 1; hi.y = 1; }
    const Size s = getContentSize();
    return Rect(lo.x * s.width, lo.y * s.height, (hi.x - lo.x) * s.width, (hi.y - lo.y) * s.height);
}

// Needs a sprite, which rebuild() checks first. Texture coordinates are blended from the sprite's
// four corners, so a sprite showing part of a texture, or a flipped one, keeps its look.
Vertex ProgressTimer::vertexAt(const Vec2& unit) const {
    const Vertex (&q)[4] = sprite_->getQuad();
    const auto mix = [](Vec2 a, Vec2 b, float t) { return a + (b - a) * t; };
    const Vec2 bottom = mix(q[0].texCoord, q[1].texCoord, unit.x), top = mix(q[2].texCoord, q[3].texCoord, unit.x);
    const Size s = getContentSize();
    const Color3B c = getDisplayedColor();
    const std::uint8_t a = getDisplayedOpacity();
    const auto scale = [a](std::uint8_t v) { return static_cast<std::uint8_t>((v * a + 127) / 255); };
    const bool premultiplied = !sprite_->getTexture() || sprite_->getTexture()->hasPremultipliedAlpha();
    const Color4B color = premultiplied ? Color4B{scale(c.r), scale(c.g), scale(c.b), a} : Color4B{c.r, c.g, c.b, a};
    return {Vec2(unit.x * s.width, unit.y * s.height), color, mix(bottom, top, unit.y)};
}

void ProgressTimer::rebuild() {
    vertices_.clear();
    indices_.clear();
    // Returning after the clear leaves no vertices, and draw() then submits nothing.
    if (!sprite_ || percentage_ <= 0) return;
    const Size s = getContentSize();
    // Written as negations so that NaN is refused too; the bar case divides by both sides.
    if (!(s.width > 0) || !(s.height > 0)) return;
    if (type_ == Type::Bar) {
        const Rect r = getVisibleRect();
        const Vec2 lo(r.getMinX() / s.width, r.getMinY() / s.height), hi(r.getMaxX() / s.width, r.getMaxY() / s.height);
        for (const Vec2& p : {lo, Vec2(hi.x, lo.y), Vec2(lo.x, hi.y), hi}) vertices_.push_back(vertexAt(p));
        indices_ = {0, 1, 2, 2, 1, 3};
        return;
    }
    // Radial: a fan around the midpoint from straight up, clockwise (counter-clockwise when reversed).
    const float sweep = kTwoPi * percentage_ / 100.f;
    // Reversed, angles are counted counter-clockwise, so the sweep and the sort below work the
    // same for both directions.
    const auto toAngle = [&](float clockwise) { return reverse_ ? kTwoPi - clockwise : clockwise; };
    std::vector<std::pair<float, Vec2>> rim;
    // The rim is the start point, the corners strictly inside the sweep, and the end point. From
    // the centre at 25 percent that is (0.5, 1), (1, 1) and (1, 0.5), making two triangles;
    // without the corner the fan would cut straight across.
    rim.emplace_back(0.f, edgePoint(midpoint_, 0));
    for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        // A midpoint lying on a corner has no direction to it.
        if (corner == midpoint_) continue;
        const float along = toAngle(clockwiseAngleFromUp(midpoint_, corner));
        if (along > 0 && along < sweep) rim.emplace_back(along, corner);
    }
    rim.emplace_back(sweep, edgePoint(midpoint_, toAngle(sweep)));
    // The corners were added in a fixed order; the fan needs them by angle or its triangles would
    // overlap.
    std::sort(rim.begin(), rim.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    vertices_.push_back(vertexAt(midpoint_));
    for (const auto& [angle, p] : rim) vertices_.push_back(vertexAt(p));
    // Vertex 0 is the midpoint, and each triangle joins it to two neighbouring rim points: 0, 1,
    // 2, then 0, 2, 3.
    for (std::uint16_t i = 1; static_cast<std::size_t>(i) + 1 < vertices_.size(); ++i)
        indices_.insert(indices_.end(), {0, i, static_cast<std::uint16_t>(i + 1)});
}

void ProgressTimer::draw(Renderer& renderer, const Affine& transform, std::uint32_t) {
    if (vertices_.empty() || !sprite_ || !sprite_->getTexture() || sprite_->getTexture()->isEmpty()) return;
    Texture2D* texture = sprite_->getTexture();
    renderer.addTriangles({texture->getName(), sprite_->getBlendFunc(), nullptr, texture}, vertices_, indices_, transform,
                          getGlobalZOrder());
}

}  // namespace eng
