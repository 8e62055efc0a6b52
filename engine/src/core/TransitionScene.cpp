/*
 * Runs an outgoing and an incoming scene side by side inside a third one. Entering sets the event
 * dispatcher's transition lock and enters the incoming scene; finish, called when an effect ends,
 * hands that scene to the Director; exiting frees the lock, stops the outgoing scene and tells the
 * incoming one that the transition is over. While it lasts, host_ links both scenes to the
 * transition.
 */
#include "eng/TransitionScene.h"

#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/Log.h"

namespace eng {
namespace {

void resetPlacement(Scene* scene) {
    scene->setPosition(0, 0);
    scene->setScale(1.0f);
    scene->setRotation(0);
}

}  // namespace

TransitionScene* TransitionScene::create(float duration, Scene* incoming) {
    auto* transition = new TransitionScene();
    if (transition->initWithDuration(duration, incoming)) {
        transition->autorelease();
        return transition;
    }
    transition->release();
    return nullptr;
}

TransitionScene::TransitionScene() = default;

TransitionScene::~TransitionScene() { detachScenes(); }

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    if (!Scene::init()) return false;
    if (!incoming) {
        log("TransitionScene: no incoming scene");
        return false;
    }
    // This may be null when no scene is running, so later uses of outScene_ check it.
    Scene* running = Director::getInstance()->getRunningScene();
    if (incoming == running) {
        log("TransitionScene: the incoming scene is the running one");
        return false;
    }
    duration_ = duration;
    inScene_ = incoming;
    outScene_ = running;
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance()->getEventDispatcher()->setTransitionLock(true);
    // Both scenes are drawn inside this one, so their world positions go through it.
    if (outScene_) {
        outScene_->host_ = this;
        outScene_->onExitTransitionDidStart();
    }
    if (inScene_) {
        inScene_->host_ = this;
        inScene_->onEnter();
    }
}

void TransitionScene::onExit() {
    Scene::onExit();
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    // The lock is given back here and not in finish, so a transition that exits without finishing
    // also frees it.
    events->setTransitionLock(false);
    events->setEnabled(true);
    if (outScene_ && outScene_->isRunning()) outScene_->onExit();
    if (inScene_) inScene_->onEnterTransitionDidFinish();
    detachScenes();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // Only the outgoing scene is cleaned up; the incoming one lives on after the transition.
    if (outScene_) outScene_->cleanup();
}

void TransitionScene::detachScenes() {
    // Another transition may host the scene by now, so only a link to this one is cleared.
    if (inScene_ && inScene_->host_ == this) inScene_->host_ = nullptr;
    if (outScene_ && outScene_->host_ == this) outScene_->host_ = nullptr;
}

// The outgoing scene, then the incoming one (each only while visible), then this scene's own
// children, all under this scene's transform.
void TransitionScene::visit(Renderer& renderer, const Affine& parentTransform, std::uint32_t parentFlags) {
    if (!isVisible()) return;
    // The two scenes need this node's transform multiplied in, while Scene::visit below gets the
    // parent's and applies this node's own.
    const Affine m = parentTransform * getNodeToParentTransform();
    if (outScene_) outScene_->visit(renderer, m, parentFlags);
    if (inScene_) inScene_->visit(renderer, m, parentFlags);
    Scene::visit(renderer, parentTransform, parentFlags);
}

void TransitionScene::hideOutShowIn() {
    if (inScene_) inScene_->setVisible(true);
    if (outScene_) outScene_->setVisible(false);
}

void TransitionScene::finish() {
    if (!isRunning() || !inScene_) {
        log("TransitionScene::finish: the transition is not running");
        return;
    }
    // An effect may have left the scenes hidden, moved, scaled or turned, so visibility and
    // placement are settled before the handover.
    inScene_->setVisible(true);
    resetPlacement(inScene_.get());
    if (outScene_) {
        outScene_->setVisible(false);
        resetPlacement(outScene_.get());
    }
    Director::getInstance()->handOverFromTransition(inScene_.get());
}

}  // namespace eng
