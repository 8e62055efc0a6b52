#pragma once
// A node holding drawn shapes in its own space: segments with round ends.
#include <vector>

#include "eng/Node.h"
#include "eng/Renderer.h"

namespace eng {

class DrawNode : public Node {
public:
    static constexpr float kDefaultLineWidth = 2;

    static DrawNode* create(float lineWidth = kDefaultLineWidth);
    DrawNode();
    bool init() override;
    bool init(float lineWidth);

    // A segment `radius` wide on each side of the line from `from` to `to`, with round ends.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A line of the node's line width.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    void clear();

    float getLineWidth() const { return lineWidth_; }
    void setLineWidth(float width) { lineWidth_ = width; }
    std::size_t getVertexCount() const { return vertices_.size(); }

    void draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) override;

protected:
    ~DrawNode() override;

private:
    float lineWidth_ = kDefaultLineWidth;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
};

}  // namespace eng
