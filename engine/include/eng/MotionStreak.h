#pragma once
// A fading textured trail along the positions the node takes as it moves (in its parent's
// space). A point is added each frame once the node has moved at least the minimum segment;
// points fade out over the fade time.
#include <string>
#include <vector>

#include "eng/Node.h"
#include "eng/Texture2D.h"

namespace eng {

class MotionStreak : public Node {
public:
    static MotionStreak* create(float fade, float minSeg, float strokeWidth, const Color3B& color, const std::string& textureFile);
    static MotionStreak* create(float fade, float minSeg, float strokeWidth, const Color3B& color, Texture2D* texture);
    MotionStreak();
    bool init(float fade, float minSeg, float strokeWidth, const Color3B& color, Texture2D* texture);

    // Clears the trail.
    void reset();
    std::size_t getPointCount() const { return points_.size(); }
    Texture2D* getTexture() const { return texture_.get(); }

    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) override;

protected:
    ~MotionStreak() override;

private:
    struct Point {
        Vec2 position;
        float age;
    };
    float fade_ = 1, minSeg_ = 1, stroke_ = 1;
    RefPtr<Texture2D> texture_;
    std::vector<Point> points_;
};

}  // namespace eng
