#pragma once
// The base of scene transitions. It keeps the outgoing scene (the one running when it was
// made) and the incoming one, draws the outgoing, then the incoming, then its own children.
// Entering raises the dispatcher's transition lock and enters the incoming scene (its timers
// and actions start now); the outgoing scene is told its exit began and keeps running.
// finish() hands over to the incoming scene at the next frame; leaving lowers the lock,
// switches dispatch on, and ends the outgoing scene.
#include "eng/Scene.h"

namespace eng {

class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* incoming);
    TransitionScene();
    virtual bool initWithDuration(float duration, Scene* incoming);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const Affine& parentTransform, std::uint32_t parentFlags) override;

    // Hides the outgoing scene and shows the incoming one.
    void hideOutShowIn();
    // Shows the incoming scene, resets both scenes' position, scale and rotation, and asks for
    // the hand-over at the next frame.
    void finish();

    float getDuration() const { return duration_; }
    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }

protected:
    ~TransitionScene() override;

private:
    void detachScenes();

    float duration_ = 0;
    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
};

}  // namespace eng
