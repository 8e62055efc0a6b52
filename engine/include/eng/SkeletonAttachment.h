#pragma once
// What a slot can show: textured regions and meshes, and the geometry-only kinds that are read
// but not drawn (bounding boxes, points, paths, clipping).
#include <array>
#include <string>
#include <vector>

#include "eng/Types.h"

namespace eng {

enum class AttachmentType { Region, Mesh, BoundingBox, Point, Path, Clipping };

struct Attachment {
    explicit Attachment(AttachmentType t) : type(t) {}
    virtual ~Attachment() = default;
    AttachmentType type;
    std::string name;  // the attachment's own name (the skin key when the file gives none)
    std::string path;  // atlas lookup name (the name when the file gives none)
};

// Where the texture of a region or mesh comes from: an atlas page, or nothing when the
// skeleton was read without an atlas.
struct TextureRef {
    int page = -1;
    bool pma = false;
};

struct RegionAttachment : Attachment {
    RegionAttachment() : Attachment(AttachmentType::Region) {}
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    Color4F color;
    TextureRef texture;
    // Quad corners in bone space (trimming, scale, rotation and position applied) and their
    // page UVs, both in the order bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> offsets;
    std::array<Vec2, 4> uvs;
};

// Vertices in bone space, or weighted over several bones.
struct VertexAttachment : Attachment {
    using Attachment::Attachment;
    int vertexCount = 0;
    // Unweighted: empty, and `vertices` holds x, y pairs. Weighted: per vertex a bone count k,
    // then k bone indices; `vertices` holds bind x, bind y, weight for each of those bones.
    std::vector<int> bones;
    std::vector<float> vertices;
    bool weighted() const { return !bones.empty(); }
    // Numbers a deform key holds: 2 per vertex, or 2 per bone influence when weighted.
    std::size_t deformLength() const { return weighted() ? vertices.size() / 3 * 2 : vertices.size(); }
};

struct MeshAttachment : VertexAttachment {
    MeshAttachment() : VertexAttachment(AttachmentType::Mesh) {}
    Color4F color;
    TextureRef texture;
    std::vector<float> regionUVs;  // as read: 0..1 over the untrimmed image
    std::vector<Vec2> uvs;         // page UVs, one per vertex
    std::vector<unsigned short> triangles;
    int hullLength = 0;
    float width = 0, height = 0;
    // A linked mesh shares its source's geometry; with deform inheritance the source's
    // deform keys apply to it as well. Null for a mesh of its own.
    const MeshAttachment* deformSource = nullptr;
    bool takesDeformOf(const Attachment* keyed) const { return keyed == this || (deformSource && keyed == deformSource); }
};

struct BoundingBoxAttachment : VertexAttachment {
    BoundingBoxAttachment() : VertexAttachment(AttachmentType::BoundingBox) {}
};

// Point, path and clipping attachments are kept by name only.
struct OtherAttachment : Attachment {
    using Attachment::Attachment;
};

}  // namespace eng
