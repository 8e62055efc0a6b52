#pragma once
// A scene: the root of what the director runs. Its content is the window, its anchor the top
// centre (0.5, 1.0), and its position is its lower-left corner, so a vertical scale below 1
// keeps the top edge in place.
#include "eng/Node.h"

namespace eng {

class Scene : public Node {
public:
    static Scene* create();
    Scene();
    bool init() override;

protected:
    ~Scene() override;
};

}  // namespace eng
