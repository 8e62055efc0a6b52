#pragma once
// Shows part of a sprite's picture by a percentage (0 to 100).
// Bar: the visible part is the sub-rectangle that grows from the midpoint along each axis
// whose change rate is 1 (an axis with rate 0 stays whole), pushed back inside the picture.
// Radial: the part swept clockwise from straight up around the midpoint.
#include <vector>

#include "eng/Node.h"
#include "eng/Sprite.h"

namespace eng {

class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    static ProgressTimer* create(Sprite* sprite);
    ProgressTimer();
    bool init(Sprite* sprite);

    Sprite* getSprite() const { return sprite_.get(); }
    void setSprite(Sprite* sprite);
    Type getType() const { return type_; }
    void setType(Type type);
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool reverse);
    bool isReverseDirection() const { return reverse_; }

    // The visible part in the sprite's content space (bar type).
    Rect getVisibleRect() const;

    void draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) override;

protected:
    ~ProgressTimer() override;
    void updateColor() override;

private:
    void rebuild();
    // A point of the picture (0..1 on each axis) as a vertex of the sprite's quad.
    Vertex vertexAt(const Vec2& unit) const;

    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
};

}  // namespace eng
