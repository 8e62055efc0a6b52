// The skeleton node: per-frame advance, batched drawing, bounds and queries.
#include "eng/SkeletonNode.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "eng/Atlas.h"
#include "eng/BlendFunc.h"
#include "eng/Log.h"
#include "eng/Renderer.h"
#include "eng/Scheduler.h"
#include "eng/SkeletonJson.h"
#include "eng/Texture2D.h"

namespace eng {
namespace {

// Built on first use, so setDataProvider() also works during another file's static initialisation.
// While it is empty, initWithFile() reads the files itself.
SkeletonNode::DataProvider& provider() {
    static SkeletonNode::DataProvider p;
    return p;
}

// Page textures are premultiplied on load, so every mode uses the premultiplied factors.
BlendFunc blendFor(SkeletonBlend mode) {
    switch (mode) {
        case SkeletonBlend::Normal: return {blend::ONE, blend::ONE_MINUS_SRC_ALPHA};
        case SkeletonBlend::Additive: return {blend::ONE, blend::ONE};
        case SkeletonBlend::Multiply: return {blend::DST_COLOR, blend::ONE_MINUS_SRC_ALPHA};
        case SkeletonBlend::Screen: return {blend::ONE, blend::ONE_MINUS_SRC_COLOR};
    }
    return {};
}

// Clamps first, because converting a float that does not fit a byte is undefined, then rounds to
// nearest: 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Two triangles sharing the 0-2 diagonal; the four region corners have to come in order around the
// quad.
const std::uint16_t kQuadIndices[6] = {0, 1, 2, 2, 3, 0};

// Consecutive slots with the same texture and blend go out as one command.
class Batch {
public:
    Batch(Renderer& r, const Affine& t, float z) : renderer_(r), transform_(t), z_(z) {}
    // Sends the last run; draw() never flushes by itself and relies on this when it returns.
    ~Batch() { flush(); }
    void add(Texture2D* texture, const BlendFunc& blend, const std::vector<Vertex>& vertices, const std::uint16_t* indices,
             std::size_t indexCount) {
        // Indices are 16-bit, so a run also ends when it would pass 65535 vertices: 65530 held
        // plus 4 stay together, plus 6 start a new command.
        if (texture != texture_ || !(blend == blend_) ||
            vertices_.size() + vertices.size() > std::numeric_limits<std::uint16_t>::max())
            flush();
        texture_ = texture;
        blend_ = blend;
        const auto base = static_cast<std::uint16_t>(vertices_.size());
        vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
        // Indices are local to the attachment and shift by the vertices already held: a second
        // quad, with base 4, becomes 4, 5, 6, 6, 7, 4.
        for (std::size_t i = 0; i < indexCount; ++i) indices_.push_back(static_cast<std::uint16_t>(base + indices[i]));
    }
    void flush() {
        if (indices_.empty()) return;
        renderer_.addTriangles({texture_ ? texture_->getName() : 0, blend_, nullptr, texture_}, vertices_, indices_,
                               transform_, z_);
        vertices_.clear();
        indices_.clear();
    }

private:
    Renderer& renderer_;
    const Affine& transform_;
    float z_;
    Texture2D* texture_ = nullptr;
    BlendFunc blend_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
};

}  // namespace

void SkeletonNode::setDataProvider(DataProvider p) { provider() = std::move(p); }

SkeletonNode* SkeletonNode::createWithFile(const std::string& jsonPath, const std::string& atlasPath, float scale) {
    return createNeverNull<SkeletonNode>([&](SkeletonNode& node) { node.initWithFile(jsonPath, atlasPath, scale); });
}

SkeletonNode* SkeletonNode::createWithData(std::shared_ptr<const SkeletonData> data) {
    return createNeverNull<SkeletonNode>([&](SkeletonNode& node) { node.initWithData(std::move(data)); });
}

// Starts with a skeleton on null data, so methods called before an init find both pointers set.
// state_ reads skeleton_, which therefore has to be declared before it in the class.
SkeletonNode::SkeletonNode()
    : skeleton_(std::make_unique<Skeleton>(nullptr)), state_(std::make_unique<AnimationState>(skeleton_->sharedData())) {}

SkeletonNode::~SkeletonNode() = default;

bool SkeletonNode::init() { return initWithData(nullptr); }

bool SkeletonNode::initWithFile(const std::string& jsonPath, const std::string& atlasPath, float scale) {
    std::shared_ptr<const SkeletonData> data;
    // An installed provider replaces the file reader entirely; null from it does not fall back to
    // the files.
    if (provider()) {
        data = provider()(jsonPath, atlasPath, scale);
    } else {
        SkeletonReadResult r = readSkeletonFiles(jsonPath, atlasPath, scale);
        if (!r.data) log("skeleton: %s / %s: %s", jsonPath.c_str(), atlasPath.c_str(), r.error.c_str());
        data = std::move(r.data);
    }
    // Missing data is logged but does not fail the init: the node is set up with an empty
    // skeleton.
    if (!data) log("skeleton: %s gives an empty skeleton", jsonPath.c_str());
    return initWithData(std::move(data));
}

bool SkeletonNode::initWithData(std::shared_ptr<const SkeletonData> data) {
    if (!Node::init()) return false;
    // The state is rebuilt after the skeleton because it takes the new skeleton's data. Tracks set
    // earlier go with the old state.
    skeleton_ = std::make_unique<Skeleton>(std::move(data));
    state_ = std::make_unique<AnimationState>(skeleton_->sharedData());
    setContentSize(Size(0, 0));
    scheduleUpdateWithPriority(kSystemUpdatePriority);
    return true;
}

void SkeletonNode::onEnter() {
    Node::onEnter();
    // Clean-up drops the update; a node added again gets it back.
    scheduleUpdateWithPriority(kSystemUpdatePriority);
}

TrackEntry* SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    return state_->setAnimation(track, name, loop);
}

TrackEntry* SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    return state_->addAnimation(track, name, loop, delay);
}

TrackEntry* SkeletonNode::getCurrent(int track) const { return state_->getCurrent(track); }

void SkeletonNode::clearTracks() { state_->clearTracks(); }

void SkeletonNode::clearTrack(int track) { state_->clearTrack(track); }

// Gives 0 for an unknown name, the same as for an animation of no length.
float SkeletonNode::getAnimationDuration(const std::string& name) const {
    const SkeletonAnimation* a = skeleton_->data().findAnimation(name);
    return a ? a->duration() : 0;
}

Slot* SkeletonNode::findSlot(const std::string& name) { return skeleton_->findSlot(name); }

Bone* SkeletonNode::findBone(const std::string& name) { return skeleton_->findBone(name); }

// World transforms are recomputed at once, so a draw before the next update() shows the setup
// pose. Tracks are left alone, and those still set are applied again on that update.
void SkeletonNode::setToSetupPose() {
    skeleton_->setToSetupPose();
    skeleton_->updateWorldTransform();
}

// The order matters: time moves first, the tracks then pose the bones, and world transforms are
// derived from that pose for drawing and bounds.
void SkeletonNode::update(float dt) {
    state_->update(dt);
    state_->apply(*skeleton_);
    skeleton_->updateWorldTransform();
}

void SkeletonNode::draw(Renderer& renderer, const Affine& transform, std::uint32_t) {
    const Atlas* atlas = skeleton_->data().atlas.get();
    if (!atlas) return;
    const Color3B& tint = getDisplayedColor();
    const Color4F node{tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, getDisplayedOpacity() / 255.0f};
    const Color4F& sk = skeleton_->color;
    Batch batch(renderer, transform, getGlobalZOrder());
    std::vector<Vertex> vertices;
    // The draw order lists slot indices; batches join only neighbours in it, so the layering is
    // kept.
    for (int index : skeleton_->drawOrder()) {
        const Slot& slot = skeleton_->slots()[static_cast<std::size_t>(index)];
        const Attachment* a = slot.attachment;
        if (!a) continue;
        const Color4F* own = nullptr;
        const TextureRef* texture = nullptr;
        const std::vector<Vec2>* meshUVs = nullptr;
        const RegionAttachment* region = nullptr;
        const MeshAttachment* mesh = nullptr;
        if (a->type == AttachmentType::Region) {
            region = static_cast<const RegionAttachment*>(a);
            own = &region->color;
            texture = &region->texture;
        } else if (a->type == AttachmentType::Mesh) {
            mesh = static_cast<const MeshAttachment*>(a);
            own = &mesh->color;
            texture = &mesh->texture;
            meshUVs = &mesh->uvs;
        } else {
            continue;
        }
        Texture2D* tex = atlas->texture(texture->page);
        if (!tex || tex->isEmpty()) continue;
        // Opacities multiply: slot 0.5 on a node at opacity 128 gives about 0.25. At 0 the
        // premultiplied colour is 0 too, which leaves the target unchanged in each of the blend
        // modes, so the slot is skipped.
        const float alpha = sk.a * slot.color.a * own->a * node.a;
        if (alpha <= 0) continue;
        // Vertex colours are premultiplied, as the textures are.
        const Color4B colour{toByte(sk.r * slot.color.r * own->r * node.r * alpha), toByte(sk.g * slot.color.g * own->g * node.g * alpha),
                             toByte(sk.b * slot.color.b * own->b * node.b * alpha), toByte(alpha)};
        skeleton_->computeWorldVertices(slot, world_);
        const std::size_t count = world_.size() / 2;
        vertices.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            vertices[i].position = {world_[2 * i], world_[2 * i + 1]};
            vertices[i].color = colour;
            // A mesh with fewer UVs than vertices gets a default coordinate for the rest instead
            // of a read past the end.
            vertices[i].texCoord = region ? region->uvs[i] : (i < meshUVs->size() ? (*meshUVs)[i] : Vec2{});
        }
        const BlendFunc blend = blendFor(slot.data->blend);
        if (region)
            batch.add(tex, blend, vertices, kQuadIndices, 6);
        else
            batch.add(tex, blend, vertices, mesh->triangles.data(), mesh->triangles.size());
    }
}

// Boxes, in the node's own space, the vertices of the slots in their current pose. Unlike draw()
// it ignores alpha and textures, so a fully transparent slot still counts.
Rect SkeletonNode::getSkeletonBounds() const {
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    std::vector<float> w;
    for (const Slot& slot : skeleton_->slots()) {
        skeleton_->computeWorldVertices(slot, w);
        for (std::size_t i = 0; i + 1 < w.size(); i += 2) {
            minX = std::min(minX, w[i]);
            maxX = std::max(maxX, w[i]);
            minY = std::min(minY, w[i + 1]);
            maxY = std::max(maxY, w[i + 1]);
        }
    }
    // The inverted start values survive only when no slot gave a vertex. Points (-10, 0) and (30,
    // 50) give {-10, 0, 40, 50}.
    if (minX > maxX) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect SkeletonNode::getBoundingBox() const {
    const Rect bounds = getSkeletonBounds();
    const Affine t = getNodeToParentTransform();
    // With nothing to bound, the result is a zero-size box where the node's origin lies in the
    // parent.
    if (bounds.isEmpty() && bounds == Rect()) return {t.apply({0, 0}), Size()};
    return t.applyRect(bounds);
}

}  // namespace eng
