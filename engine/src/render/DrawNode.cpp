/*
 * Collects thick, round-ended line segments as triangles and hands them to the renderer.
 * drawSegment appends to the vertex and index lists, which stay until clear(), so a shape is built
 * once and drawn each frame. Colours are stored premultiplied by alpha, and the node's opacity is
 * applied to a copy at draw time.
 */
#include "eng/DrawNode.h"

#include <cmath>

namespace eng {
namespace {

constexpr int kCapSegments = 12;
constexpr float kPi = 3.14159265358979f;

Color4B premultiplied(const Color4F& c) {
    // Clamped before scaling, so out-of-range input cannot wrap in the byte: 1.2 gives 255 and 0.5
    // gives 128.
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::fmin(std::fmax(v, 0.f), 1.f) * 255)); };
    return {byte(c.r * c.a), byte(c.g * c.a), byte(c.b * c.a), byte(c.a)};
}

}  // namespace

DrawNode* DrawNode::create(float lineWidth) { return eng::create<DrawNode>(lineWidth); }

DrawNode::DrawNode() = default;
DrawNode::~DrawNode() = default;

bool DrawNode::init() { return init(kDefaultLineWidth); }

bool DrawNode::init(float lineWidth) {
    if (!Node::init()) return false;
    lineWidth_ = lineWidth;
    return true;
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    // Written as a negation so that a NaN radius is refused too.
    if (!(radius > 0)) return;
    const Color4B c = premultiplied(color);
    const Vec2 d = to - from;
    const float length = d.length();
    // Equal ends have no direction; any unit vector will do, and the two half discs then form a
    // full dot.
    const Vec2 along = length > 0 ? d / length : Vec2(1, 0);
    const Vec2 normal(-along.y, along.x);
    // A fan around each end covering the half disc beyond it, and the band between.
    const auto base = static_cast<std::uint16_t>(vertices_.size());
    // Indices are 16 bits wide. A segment needs 2 * 14 = 28 vertices, and one that would take the
    // total past 65535 is dropped whole.
    if (vertices_.size() + 2 * (kCapSegments + 2) > 65535) return;
    const Vec2 ends[2] = {from, to};
    // Each cap sweeps half a turn anticlockwise from its start. For a segment along +x, the first
    // runs from 90 to 270 degrees and the second from -90 to 90, both facing outwards.
    const float startAngle[2] = {std::atan2(normal.y, normal.x), std::atan2(-normal.y, -normal.x)};
    for (int e = 0; e < 2; ++e) {
        vertices_.push_back({ends[e], c, {0, 0}});
        for (int i = 0; i <= kCapSegments; ++i) {
            const float angle = startAngle[e] + kPi * static_cast<float>(i) / kCapSegments;
            vertices_.push_back({ends[e] + Vec2(std::cos(angle), std::sin(angle)) * radius, c, {0, 0}});
        }
    }
    // One centre plus 13 rim points, so the second cap starts 14 vertices after the first.
    const std::uint16_t perEnd = kCapSegments + 2;
    for (std::uint16_t e = 0; e < 2; ++e) {
        const std::uint16_t centre = base + e * perEnd;
        for (std::uint16_t i = 1; i <= kCapSegments; ++i)
            indices_.insert(indices_.end(), {centre, static_cast<std::uint16_t>(centre + i), static_cast<std::uint16_t>(centre + i + 1)});
    }
    // Band: from + n, from - n, to - n, to + n (the caps' first and last points).
    const std::uint16_t fromLeft = base + 1, fromRight = base + 1 + kCapSegments;
    const std::uint16_t toRight = base + perEnd + 1, toLeft = base + perEnd + 1 + kCapSegments;
    indices_.insert(indices_.end(), {fromLeft, fromRight, toRight, fromLeft, toRight, toLeft});
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    drawSegment(from, to, lineWidth_ / 2, color);
}

void DrawNode::clear() {
    vertices_.clear();
    indices_.clear();
}

void DrawNode::draw(Renderer& renderer, const Affine& transform, std::uint32_t) {
    if (vertices_.empty()) return;
    const std::uint8_t opacity = getDisplayedOpacity();
    std::vector<Vertex> shown = vertices_;
    if (opacity != 255)
        for (Vertex& v : shown) {
            // All four channels shrink together because the colour is premultiplied. Adding 127
            // rounds to nearest: 3 at opacity 128 gives (384 + 127) / 255 = 2.
            const auto scale = [opacity](std::uint8_t x) { return static_cast<std::uint8_t>((x * opacity + 127) / 255); };
            v.color = {scale(v.color.r), scale(v.color.g), scale(v.color.b), scale(v.color.a)};
        }
    renderer.addTriangles(DrawState{}, shown, indices_, transform, getGlobalZOrder());
}

}  // namespace eng
