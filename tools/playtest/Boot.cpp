#include "Boot.h"

#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/Layer.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/Touch.h"

namespace playtest {
namespace {

// A small scene that answers taps with a log line, until the game is wired in.
class TapLayer : public eng::Layer {
public:
    bool init() override {
        if (!Layer::init()) return false;
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [](eng::Touch* touch, eng::Event*) {
            eng::log("tap at %.0f,%.0f", touch->getLocation().x, touch->getLocation().y);
            return true;
        };
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
        return true;
    }
};

}  // namespace

void boot(eng::harness::Harness& harness) {
    auto* scene = eng::Scene::create();
    scene->addChild(eng::create<TapLayer>());
    harness.runScene(scene);
}

}  // namespace playtest
