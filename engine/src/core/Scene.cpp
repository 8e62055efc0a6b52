/*
 * Gives a scene the window's size and the anchor (0.5, 1), which positioning ignores; init reads
 * the size again after construction.
 */
#include "eng/Scene.h"

#include "eng/Director.h"

namespace eng {

Scene* Scene::create() { return eng::create<Scene>(); }

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 1.0f});
    setContentSize(Director::getInstance()->getWinSize());
}

Scene::~Scene() = default;

bool Scene::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace eng
