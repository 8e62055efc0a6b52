// The live pose: setup, world transforms per inherit mode, world vertices.
#include "eng/Skeleton.h"

#include <cmath>

namespace eng {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

struct Mat2 {
    float a = 1, b = 0, c = 0, d = 1;  // columns (a, c) and (b, d)
    // Applies o first and then this matrix, so parent * local gives the child's matrix in the
    // parent's space.
    Mat2 operator*(const Mat2& o) const {
        return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d};
    }
    float det() const { return a * d - b * c; }
};

Mat2 rotation(float radians) {
    const float cs = std::cos(radians), sn = std::sin(radians);
    return {cs, -sn, sn, cs};
}

// Cosine and sine of degrees, exact at quarter turns so right angles leave no residue.
void cosSin(float degrees, float& cs, float& sn) {
    // Whole turns are removed first. For -90 the quarter is -1, which the wrap below turns into
    // index 3, giving cosine 0 and sine -1.
    const float turn = std::fmod(degrees, 360.0f);
    const float quarter = turn / 90.0f;
    if (quarter == std::floor(quarter)) {
        static constexpr float kCos[] = {1, 0, -1, 0}, kSin[] = {0, 1, 0, -1};
        const int q = (static_cast<int>(quarter) % 4 + 4) % 4;
        cs = kCos[q];
        sn = kSin[q];
        return;
    }
    cs = std::cos(turn * kDegToRad);
    sn = std::sin(turn * kDegToRad);
}

// Local 2x2 from rotation, shear and scale, in degrees.
Mat2 local(float rotationDeg, float shearX, float shearY, float scaleX, float scaleY) {
    float cx, sx, cy, sy;
    // Each axis gets its own angle: x points along rotation + shearX, and y along rotation + 90 +
    // shearY. Equal shears therefore act as a plain rotation, and different ones skew the axes.
    cosSin(rotationDeg + shearX, cx, sx);
    cosSin(rotationDeg + 90 + shearY, cy, sy);
    return {cx * scaleX, cy * scaleY, sx * scaleX, sy * scaleY};
}

}  // namespace

// Resets the local values only. The world matrix keeps its old state until updateWorldTransform()
// runs.
void Bone::setToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
    shearX = data->shearX;
    shearY = data->shearY;
}

// Direction of the bone's x axis in degrees, from -180 to 180. It is read from the final matrix,
// so the skeleton's own scale affects it.
float Bone::worldRotationX() const { return std::atan2(c, a) * kRadToDeg; }

void Slot::setAttachment(const Attachment* a) {
    // Setting the same attachment again keeps its deform. A different one clears it, since the
    // offsets belong to the old attachment's vertices.
    if (a == attachment) return;
    attachment = a;
    deform.clear();
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // Null data is replaced by an empty skeleton, so the other methods can use data_ without a
    // check.
    if (!data_) data_ = std::make_shared<const SkeletonData>();
    bones_.resize(data_->bones.size());
    unscaled_.resize(data_->bones.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        // Bones and slots point into the shared data, which data_ keeps alive. unscaled_ runs
        // parallel to bones_, one entry per bone index.
        bones_[i].data = &data_->bones[i];
        bones_[i].parent = data_->bones[i].parent;
    }
    slots_.resize(data_->slots.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
    setToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(std::string_view name) {
    for (Bone& b : bones_)
        if (b.data->name == name) return &b;
    return nullptr;
}

Slot* Skeleton::findSlot(std::string_view name) {
    for (Slot& s : slots_)
        if (s.data->name == name) return &s;
    return nullptr;
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& b : bones_) b.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    // The draw order goes back to slot order: 0, 1, 2 and so on.
    drawOrder_.resize(slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        drawOrder_[i] = static_cast<int>(i);
        Slot& s = slots_[i];
        s.color = s.data->color;
        s.setAttachment(s.data->attachment.empty() ? nullptr : getAttachment(static_cast<int>(i), s.data->attachment));
        // Needed although setAttachment() clears too, because that returns early when the setup
        // attachment is already in place.
        s.deform.clear();
    }
}

// The active skin goes first and the default skin fills in what it lacks. The result is null if
// neither has the key.
const Attachment* Skeleton::getAttachment(int slot, std::string_view key) const {
    if (skin_)
        if (const Attachment* a = skin_->find(slot, key)) return a;
    if (const Skin* d = data_->defaultSkin()) return d->find(slot, key);
    return nullptr;
}

// An unknown name returns false and keeps the current skin. The slots keep the attachments they
// have; the new skin counts from the next getAttachment() on, for example through
// setSlotsToSetupPose().
bool Skeleton::setSkin(std::string_view name) {
    const Skin* s = data_->findSkin(name);
    if (!s) return false;
    skin_ = s;
    return true;
}

void Skeleton::updateWorldTransform() {
    // A single pass is enough only because parents stand before their children in bones_, so a
    // parent's entry in unscaled_ is fresh when the child reads it.
    for (Bone& b : bones_) updateBone(b);
}

void Skeleton::updateBone(Bone& bone) {
    // The index comes from the address, so the bone must be an element of bones_ and not a copy.
    const std::size_t index = static_cast<std::size_t>(&bone - bones_.data());
    Mat2 m;
    float px = bone.x, py = bone.y;  // position before the skeleton's scale
    if (bone.parent < 0) {
        m = local(bone.rotation, bone.shearX, bone.shearY, bone.scaleX, bone.scaleY);
    } else {
        const Unscaled& pu = unscaled_[static_cast<std::size_t>(bone.parent)];
        const Mat2 p{pu.a, pu.b, pu.c, pu.d};
        // The position goes through the parent's full matrix in every mode; the inherit mode
        // changes only the 2x2 part.
        px = p.a * bone.x + p.b * bone.y + pu.x;
        py = p.c * bone.x + p.d * bone.y + pu.y;
        switch (bone.data->inherit) {
            case Inherit::Normal:
                m = p * local(bone.rotation, bone.shearX, bone.shearY, bone.scaleX, bone.scaleY);
                break;
            case Inherit::OnlyTranslation:
                m = local(bone.rotation, bone.shearX, bone.shearY, bone.scaleX, bone.scaleY);
                break;
            case Inherit::NoRotationOrReflection: {
                // The parent's stretch along its own axes, without its turn or mirroring.
                const float sx = std::sqrt(p.a * p.a + p.c * p.c);
                float theta = 0, sy = 0;
                // With a collapsed x axis neither the division nor its angle would mean anything,
                // so the other branch takes the direction from the y axis less a quarter turn.
                if (sx > 1e-4f) {
                    theta = std::atan2(p.c, p.a);
                    sy = std::fabs(p.det()) / sx;
                } else {
                    theta = std::atan2(p.d, p.b) - 90 * kDegToRad;
                    sy = std::sqrt(p.b * p.b + p.d * p.d);
                }
                // Turns into the parent's axes, stretches there and turns back. A parent turned by
                // 90 with scale (2, 1) has sx = 2 and sy = 1, and the result scales the child by 1
                // in x and 2 in y without turning it.
                const Mat2 stretch = rotation(theta) * Mat2{sx, 0, 0, sy} * rotation(-theta);
                m = stretch * local(bone.rotation, bone.shearX, bone.shearY, bone.scaleX, bone.scaleY);
                break;
            }
            case Inherit::NoScale:
            case Inherit::NoScaleOrReflection: {
                // Points where the parent would turn it, at unit scale.
                float rc, rs;
                cosSin(bone.rotation, rc, rs);
                float ux = p.a * rc + p.b * rs;
                float uy = p.c * rc + p.d * rs;
                const float len = std::sqrt(ux * ux + uy * uy);
                if (len > 1e-5f) {
                    // Dividing by the length removes the parent's scale. Under a parent turned by
                    // 30 and evenly scaled by 3, a bone at 15 points to 45 at unit length. If the
                    // parent flattens the direction to nothing, the bone's own rotation is used.
                    ux /= len;
                    uy /= len;
                } else {
                    ux = rc;
                    uy = rs;
                }
                float vx = -uy, vy = ux;
                // The perpendicular axis built above is free of mirroring, so NoScale puts a
                // mirrored parent's flip back, while NoScaleOrReflection leaves it out.
                if (bone.data->inherit == Inherit::NoScale && p.det() < 0) {
                    vx = -vx;
                    vy = -vy;
                }
                // The rotation is 0 here because it already went into the u axis above.
                m = Mat2{ux, vx, uy, vy} * local(0, bone.shearX, bone.shearY, bone.scaleX, bone.scaleY);
                break;
            }
        }
    }
    // Kept without the skeleton's scale and position, which are put on once per bone below.
    // Children reading the scaled values would get the scale twice, and a flipped skeleton would
    // look like a mirrored parent.
    unscaled_[index] = {m.a, m.b, m.c, m.d, px, py};
    bone.a = m.a * scaleX;
    bone.b = m.b * scaleX;
    bone.c = m.c * scaleY;
    bone.d = m.d * scaleY;
    bone.worldX = px * scaleX + x;
    bone.worldY = py * scaleY + y;
}

void Skeleton::computeWorldVertices(const Slot& slot, std::vector<float>& out) const {
    // Cleared first, so an empty slot or an attachment without vertices leaves no stale points
    // behind.
    out.clear();
    const Attachment* a = slot.attachment;
    if (!a) return;
    const Bone& bone = bones_[static_cast<std::size_t>(slot.data->bone)];
    if (a->type == AttachmentType::Region) {
        const auto& r = static_cast<const RegionAttachment&>(*a);
        // The offsets already contain the attachment's own position, rotation and scale, so only
        // the bone's transform remains. They come as bottom left, top left, top right, bottom
        // right.
        for (const Vec2& p : r.offsets) {
            const Vec2 w = bone.localToWorld(p);
            out.push_back(w.x);
            out.push_back(w.y);
        }
        return;
    }
    const auto* v = dynamic_cast<const VertexAttachment*>(a);
    if (!v) return;
    const std::vector<float>& deform = slot.deform;
    // A deform list that is empty or too short counts as zero offsets.
    const auto deformAt = [&](std::size_t i) { return i < deform.size() ? deform[i] : 0.0f; };
    out.reserve(static_cast<std::size_t>(v->vertexCount) * 2);
    if (!v->weighted()) {
        for (std::size_t i = 0; i + 1 < v->vertices.size(); i += 2) {
            const Vec2 w = bone.localToWorld({v->vertices[i] + deformAt(i), v->vertices[i + 1] + deformAt(i + 1)});
            out.push_back(w.x);
            out.push_back(w.y);
        }
        return;
    }
    // Three cursors run side by side: bi over counts and bone indices, vi over x, y, weight
    // triples, di over offset pairs. A vertex on bones 0 and 3 takes 2, 0, 3 from bones, six
    // numbers from vertices and four from the deform, so offsets are stored per influence and not
    // per vertex.
    std::size_t bi = 0, vi = 0, di = 0;
    while (bi < v->bones.size()) {
        const int count = v->bones[bi++];
        float wx = 0, wy = 0;
        for (int k = 0; k < count; ++k, vi += 3, di += 2) {
            const Bone& b = bones_[static_cast<std::size_t>(v->bones[bi++])];
            const float weight = v->vertices[vi + 2];
            const Vec2 w = b.localToWorld({v->vertices[vi] + deformAt(di), v->vertices[vi + 1] + deformAt(di + 1)});
            // Weighted sum of the places each bone would put the vertex: x values 8 and 4 with
            // weights 0.25 and 0.75 give 5. The weights are used as stored, without normalising.
            wx += w.x * weight;
            wy += w.y * weight;
        }
        out.push_back(wx);
        out.push_back(wy);
    }
}

}  // namespace eng
