/*
 * Draws a ribbon that fades out behind a moving node. update() ages the points, drops the expired
 * ones and adds the node's position; draw() widens them into triangles. points_ runs from oldest
 * to newest and is kept in the parent's space, so laid points stay where they are while the node
 * moves on.
 */
#include "eng/MotionStreak.h"

#include <algorithm>

#include "eng/Renderer.h"
#include "eng/TextureCache.h"

namespace eng {

MotionStreak* MotionStreak::create(float fade, float minSeg, float strokeWidth, const Color3B& color,
                                   const std::string& textureFile) {
    return create(fade, minSeg, strokeWidth, color, TextureCache::getInstance()->addImage(textureFile));
}

MotionStreak* MotionStreak::create(float fade, float minSeg, float strokeWidth, const Color3B& color, Texture2D* texture) {
    return eng::create<MotionStreak>(fade, minSeg, strokeWidth, color, texture);
}

MotionStreak::MotionStreak() = default;
MotionStreak::~MotionStreak() = default;

bool MotionStreak::init(float fade, float minSeg, float strokeWidth, const Color3B& color, Texture2D* texture) {
    if (!Node::init()) return false;
    // draw() divides by fade_, so it must stay above zero.
    fade_ = fade > 0 ? fade : 1e-3f;
    minSeg_ = minSeg;
    stroke_ = strokeWidth;
    texture_ = texture;
    setColor(color);
    scheduleUpdate();
    return true;
}

// Call this when the node jumps, or the ribbon would stretch across the gap; the next update()
// starts again from the new position.
void MotionStreak::reset() { points_.clear(); }

void MotionStreak::update(float dt) {
    for (Point& p : points_) p.age += dt;
    // Points reaching fade_ go before drawing, which keeps 1 - age / fade_ above zero.
    std::erase_if(points_, [this](const Point& p) { return p.age >= fade_; });
    const Vec2 here = getPosition();
    // The emptiness test must come first, as back() needs a point. A node moving less than minSeg_
    // adds none, so a resting node's trail shrinks away.
    if (points_.empty() || points_.back().position.distance(here) >= minSeg_) points_.push_back({here, 0});
}

void MotionStreak::draw(Renderer& renderer, const Affine& transform, std::uint32_t) {
    if (points_.size() < 2) return;
    // Points are in the parent's space: undo this node's own transform.
    const auto own = getNodeToParentTransform().inverse();
    // A transform without an inverse, such as a scale of zero, draws nothing.
    if (!own) return;
    const Affine toWorld = transform * *own;
    const Color3B c = getDisplayedColor();
    const float opacity = getDisplayedOpacity() / 255.f;
    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
    // Each point makes two vertices, so 30000 points reach index 59999, within the 16-bit range.
    const std::size_t n = std::min<std::size_t>(points_.size(), 30000);
    for (std::size_t i = 0; i < n; ++i) {
        // The direction runs between both neighbours, an end point standing in for its missing
        // one. Where they coincide, (1, 0) avoids dividing by zero.
        const Vec2 before = points_[i == 0 ? 0 : i - 1].position;
        const Vec2 after = points_[i + 1 < n ? i + 1 : i].position;
        Vec2 d = after - before;
        const float length = d.length();
        d = length > 0 ? d / length : Vec2(1, 0);
        const Vec2 side = Vec2(-d.y, d.x) * (stroke_ / 2);
        // At full opacity with fade_ 2 and age 0.5, a is 0.75 and the alpha byte 191.
        const float a = opacity * (1 - points_[i].age / fade_);
        const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); };
        const Color4B color{byte(c.r / 255.f * a), byte(c.g / 255.f * a), byte(c.b / 255.f * a), byte(a)};
        const float v = static_cast<float>(i) / static_cast<float>(n - 1);
        vertices.push_back({points_[i].position + side, color, {0, v}});
        vertices.push_back({points_[i].position - side, color, {1, v}});
        if (i > 0) {
            // For i = 1, k is 2 and the triangles are 0, 1, 2 and 2, 1, 3, joining this pair to
            // the one before.
            const auto k = static_cast<std::uint16_t>(2 * i);
            indices.insert(indices.end(), {static_cast<std::uint16_t>(k - 2), static_cast<std::uint16_t>(k - 1), k,
                                           k, static_cast<std::uint16_t>(k - 1), static_cast<std::uint16_t>(k + 1)});
        }
    }
    const DrawState state{texture_ && !texture_->isEmpty() ? texture_->getName() : 0, BlendFunc::ALPHA_PREMULTIPLIED,
                          nullptr, texture_.get()};
    renderer.addTriangles(state, vertices, indices, toWorld, getGlobalZOrder());
}

}  // namespace eng
