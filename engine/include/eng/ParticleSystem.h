#pragma once
// A particle emitter node built from a property list.
#include <string>
#include <vector>

#include "eng/BlendFunc.h"
#include "eng/Node.h"
#include "eng/ParticleSimulation.h"
#include "eng/Renderer.h"

namespace eng {

class Texture2D;

class ParticleSystem : public Node {
public:
    // Where live particles are kept when the emitter (or what holds it) moves:
    // FREE: in the world, they stay where they were emitted;
    // RELATIVE: in the parent's space, they follow the parent but not the emitter's own moves;
    // GROUPED: in the emitter's space, they move with it.
    enum class PositionType { FREE, RELATIVE, GROUPED };

    // Never null: a missing or unreadable list gives an empty system that never emits.
    static ParticleSystem* create(const std::string& plistFile);
    ParticleSystem();
    bool init(const std::string& plistFile);

    // Emission starts again from time 0 (as resetSystem).
    void start() { resetSystem(); }
    // No more emission; the live particles finish their lives.
    void stopSystem();
    // Emission starts again from time 0; the live particles go on.
    void resetSystem();
    bool isActive() const { return simulation_.isActive(); }

    // The emission angle of the particles born from now on, degrees (90 = up).
    void setAngle(float degrees) { simulation_.setAngle(degrees); }
    float getAngle() const { return simulation_.getAngle(); }
    // Seconds of emission (-1: forever), from the next emission cycle on.
    void setDuration(float seconds) { simulation_.setDuration(seconds); }
    float getDuration() const { return simulation_.getDuration(); }
    // Off by default: a finished system stays in the tree.
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }

    // The list could not be used.
    bool isEmpty() const { return empty_; }
    std::size_t getParticleCount() const { return simulation_.getParticleCount(); }
    const ParticleSimulation& getSimulation() const { return simulation_; }
    const std::string& getPlistFile() const { return plistFile_; }
    Texture2D* getTexture() const { return texture_.get(); }
    // The list's own blend factors.
    BlendFunc getBlendFunc() const { return blendFunc_; }

    // Where a live particle is now, in this node's space (its position type applied).
    Vec2 getParticlePosition(const Particle& particle) const;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& transform, std::uint32_t flags) override;

protected:
    ~ParticleSystem() override;

private:
    // What turns a particle's stored place into this node's space, worked out once per use.
    struct Placement {
        Vec2 reference;
        Affine spaceToNode;
    };
    Placement placement() const;
    Vec2 place(const Particle& particle, const Placement& placement) const;
    // The emitter's reference point in the space its position type keeps particles in.
    Vec2 referencePoint() const;
    void loadTexture(const ParticleConfig& config, const std::string& plistPath);

    ParticleSimulation simulation_;
    PositionType positionType_ = PositionType::FREE;
    bool autoRemoveOnFinish_ = false;
    bool empty_ = true;
    std::string plistFile_;
    RefPtr<Texture2D> texture_;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    std::vector<Vertex> vertices_;  // reused by each draw
    std::vector<std::uint16_t> indices_;
};

}  // namespace eng
