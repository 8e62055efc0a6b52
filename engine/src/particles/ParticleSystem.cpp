/*
 * A scene node that plays a particle list: init reads the list, finds a texture and builds the
 * simulation, update steps it, and draw sends its particles to the renderer as textured quads. A
 * list that is missing or unusable leaves the node in place with empty_ set, which keeps it from
 * emitting or being restarted. Each particle remembers the reference point it was emitted from;
 * draw compares that with the current one, so the position type decides whether old particles
 * follow the node.
 */
#include "eng/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Log.h"
#include "eng/Random.h"
#include "eng/Renderer.h"
#include "eng/Scheduler.h"
#include "eng/Texture2D.h"
#include "eng/TextureCache.h"

namespace eng {

namespace {

RefPtr<Texture2D> emptyTexture() {
    auto texture = RefPtr<Texture2D>::adopt(new Texture2D());
    texture->initEmpty();
    return texture;
}

// The name of a file beside the list, as the search paths see it.
std::string besideList(const std::string& plistFile, const std::string& name) {
    // "fx/fire.plist" with "spark.png" gives "fx/spark.png"; a list without a folder leaves the
    // name as it is.
    const std::filesystem::path folder = std::filesystem::path(plistFile).parent_path();
    return folder.empty() ? name : (folder / name).string();
}

// NaN (a colour change divided by a vanishing life) reads as 0: lround has no value for it.
std::uint8_t toByte(float channel) {
    if (!(channel > 0)) return 0;
    // Rounds to the nearest step, so 0.5 becomes 128.
    return static_cast<std::uint8_t>(std::lround(std::min(channel, 1.0f) * 255.0f));
}


}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return eng::create<ParticleSystem>(plistFile);
}

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

// Fails only if the base node does. A list that cannot be read or parsed is logged and still
// returns true, leaving an empty system.
bool ParticleSystem::init(const std::string& plistFile) {
    if (!Node::init()) return false;
    plistFile_ = plistFile;
    texture_ = emptyTexture();
    // Until a list is read the system has no pool and never emits.
    simulation_ = ParticleSimulation(ParticleConfig{}, [] { return random32(); });
    simulation_.stop();

    const auto text = FileUtils::getInstance()->getStringFromFile(plistFile);
    if (!text) {
        reportMissingResource(plistFile);
        return true;
    }
    ParticleConfigResult result = parseParticleConfig(*text);
    if (!result.config) {
        log("ParticleSystem: \"%s\" cannot be used: %s", plistFile.c_str(), result.error.c_str());
        return true;
    }
    if (!result.missingKeys.empty()) {
        std::string keys;
        for (const std::string& key : result.missingKeys) keys += (keys.empty() ? "" : ", ") + key;
        log("ParticleSystem: \"%s\" lacks or misspells %s", plistFile.c_str(), keys.c_str());
    }
    for (const std::string& adjustment : result.adjustments)
        log("ParticleSystem: \"%s\" %s", plistFile.c_str(), adjustment.c_str());
    // The texture and blend factors are taken first, because building the simulation moves the
    // config away.
    loadTexture(*result.config, plistFile);
    blendFunc_ = result.config->blend;
    simulation_ = ParticleSimulation(std::move(*result.config), [] { return random32(); });
    empty_ = false;
    return true;
}

// Tries the file beside the list first, then the image embedded in it. When neither can be used,
// texture_ is left holding an empty texture, which draw skips.
void ParticleSystem::loadTexture(const ParticleConfig& config, const std::string& plistFile) {
    TextureCache* cache = TextureCache::getInstance();
    const std::string fileName =
        config.textureFileName.empty() ? std::string() : besideList(plistFile, config.textureFileName);
    if (!fileName.empty() && FileUtils::getInstance()->isFileExist(fileName)) {
        texture_ = cache->addImage(fileName);
        // A file that does not decode leaves the embedded image to try.
        if (!texture_->isEmpty() || config.textureImageData.empty()) return;
    }
    // Nothing is embedded and no file was found: either the list names no texture or the one it
    // names is missing.
    if (config.textureImageData.empty()) {
        if (fileName.empty()) log("ParticleSystem: \"%s\" names no texture", plistFile.c_str());
        else reportMissingResource(fileName);
        return;
    }
    // Decoded once per list; later systems from the same list share it.
    const std::string key = plistFile + "#textureImageData";
    // Looked up before decoding, so a cache hit saves both the inflating and the image decoding.
    if (Texture2D* cached = cache->getTextureForKey(key)) {
        texture_ = cached;
        return;
    }
    const auto bytes = decodeTextureImageData(config.textureImageData);
    auto image = RefPtr<Image>::adopt(new Image());
    if (!bytes) {
        log("ParticleSystem: \"%s\" has a broken embedded texture: corrupt base64 or compression",
            plistFile.c_str());
        return;
    }
    if (!image->initWithImageData(bytes->data(), bytes->size())) {
        log("ParticleSystem: \"%s\" has a broken embedded texture: %s", plistFile.c_str(),
            image->getError().c_str());
        return;
    }
    if (Texture2D* texture = cache->addImage(image.get(), key)) texture_ = texture;
}

void ParticleSystem::stopSystem() {
    simulation_.stop();
}

void ParticleSystem::resetSystem() {
    // An empty system has no list to play and must stay stopped.
    if (!empty_) simulation_.reset();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdateWithPriority(kSystemUpdatePriority);
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// The node's emission point in the space its particles are tied to: the world for FREE, the parent
// for RELATIVE. GROUPED particles move with the node, so zero serves.
Vec2 ParticleSystem::referencePoint() const {
    switch (positionType_) {
    case PositionType::FREE: return convertToWorldSpace(Vec2::zero());
    case PositionType::RELATIVE: return getPosition();
    case PositionType::GROUPED: break;
    }
    return Vec2::zero();
}

// Worked out once per draw and shared by all particles, as it needs a matrix inverse.
ParticleSystem::Placement ParticleSystem::placement() const {
    Placement placement;
    if (positionType_ == PositionType::GROUPED) return placement;
    // Only the linear part: it carries moves measured in the reference space into this node's.
    Affine linear = positionType_ == PositionType::FREE ? getNodeToWorldTransform() : getNodeToParentTransform();
    // What is converted is a difference between two points, on which a translation has no bearing.
    linear.tx = linear.ty = 0;
    placement.reference = referencePoint();
    // A node scaled to zero has no inverse; the zero matrix then drops the offset instead.
    placement.spaceToNode = linear.inverse().value_or(Affine::scaling(0, 0));
    return placement;
}

Vec2 ParticleSystem::place(const Particle& particle, const Placement& placement) const {
    if (positionType_ == PositionType::GROUPED) return particle.pos;
    // Adds back how far the node has moved since emission. With RELATIVE, a particle emitted at
    // (100, 0) from a node now at (130, 0) gets an offset of (-30, 0), so it stays where it was
    // while the node moves on.
    return particle.pos + placement.spaceToNode.applyVector(particle.origin - placement.reference);
}

// Builds the placement anew on each call; a loop over many particles should build it once and use
// place, as draw does.
Vec2 ParticleSystem::getParticlePosition(const Particle& particle) const {
    return place(particle, placement());
}

void ParticleSystem::update(float dt) {
    if (empty_) {
        // With nothing to play, the system goes at its first update.
        if (autoRemoveOnFinish_ && getParent()) removeFromParentAndCleanup(true);
        return;
    }
    simulation_.update(dt, referencePoint());
    if (autoRemoveOnFinish_ && simulation_.isFinished() && getParent()) {
        // The parent may hold the last reference; this one keeps the object alive until the method
        // is done.
        RefPtr<ParticleSystem> keep(this);
        removeFromParentAndCleanup(true);
    }
}

void ParticleSystem::draw(Renderer& renderer, const Affine& transform, std::uint32_t) {
    const auto& particles = simulation_.getParticles();
    if (particles.empty() || !texture_ || texture_->isEmpty()) return;

    // Vertex colours reach the renderer premultiplied, so a source factor of SRC_ALPHA is
    // already applied: ONE gives the list's look.
    BlendFunc blend = blendFunc_;
    if (blend.src == blend::SRC_ALPHA) blend.src = blend::ONE;

    // Quads in batches that 16-bit indices can address.
    constexpr std::size_t kBatch = 16000;
    static constexpr Vec2 kCorners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}};
    // v runs against y: the lower corners take v = 1 and the upper ones v = 0.
    static constexpr Vec2 kTexCoords[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    const Placement where = placement();
    // Members, so their memory is reused from frame to frame. They are cleared for every batch,
    // which relies on addTriangles being done with them when it returns.
    std::vector<Vertex>& vertices = vertices_;
    std::vector<std::uint16_t>& indices = indices_;
    // 20000 particles make one batch of 16000 and one of 4000. A full batch has 64000 vertices, so
    // its highest index is 63999.
    for (std::size_t first = 0; first < particles.size(); first += kBatch) {
        const std::size_t count = std::min(kBatch, particles.size() - first);
        vertices.clear();
        indices.clear();
        for (std::size_t i = 0; i < count; ++i) {
            const Particle& p = particles[first + i];
            const float alpha = std::clamp(p.color.a, 0.0f, 1.0f);
            // Colour (1, 0.5, 0) at alpha 0.5 becomes the bytes 128, 64, 0, 128.
            const Color4B color{toByte(p.color.r * alpha), toByte(p.color.g * alpha), toByte(p.color.b * alpha),
                                toByte(alpha)};
            // Applied from right to left: the unit quad is scaled, turned about its own centre,
            // then moved into place.
            const Affine quad = Affine::translation(place(p, where)) * Affine::rotationClockwise(p.spin) *
                                 Affine::scaling(p.size, p.size);
            const auto base = static_cast<std::uint16_t>(vertices.size());
            for (int k = 0; k < 4; ++k) vertices.push_back({quad.apply(kCorners[k]), color, kTexCoords[k]});
            // Two triangles that share the edge between corners 1 and 2.
            for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(static_cast<std::uint16_t>(base + k));
        }
        renderer.addTriangles({texture_ ? texture_->getName() : 0, blend, nullptr, texture_.get()}, vertices, indices,
                              transform, getGlobalZOrder());
    }
}

}  // namespace eng
