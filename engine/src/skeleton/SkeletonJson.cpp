// Skeleton JSON reading (exports 3.4 to 3.8).
#include "eng/SkeletonJson.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <cstdio>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>

#include "eng/Atlas.h"
#include "eng/Excerpt.h"
#include "eng/Log.h"
#include "eng/SkeletonData.h"

namespace eng {
namespace {

// File order matters: animations and skins are listed as the file gives them.
using json = nlohmann::ordered_json;

// Marks a fault in the file's content. readSkeletonJson() catches it and adds the place where it
// happened.
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Stands in for a missing object, so callers can loop over it without a special case. It is static
// because a reference to it is returned.
const json& emptyObject() {
    static const json e = json::object();
    return e;
}

const json& emptyArray() {
    static const json e = json::array();
    return e;
}

// Names come from the file: quoted as a short excerpt.
std::string inQuotes(std::string_view s) { return quoted(s); }

// The JSON library's message, with the text it last read (which can be a whole string of the
// file, in any bytes) cut to an excerpt.
std::string parseMessage(const std::string& what) {
    static constexpr std::string_view kLastRead = "; last read: '";
    const std::size_t at = what.find(kLastRead);
    // A message without the "last read" part is cut as a whole.
    if (at == std::string::npos) return excerpt(what, 240);
    std::string_view token = std::string_view(what).substr(at + kLastRead.size());
    // The closing quote is removed before the token is cut, as the line below adds one of its own.
    if (!token.empty() && token.back() == '\'') token.remove_suffix(1);
    return excerpt(std::string_view(what).substr(0, at), 200) + "; last read: '" + excerpt(token) + "'";
}

// Holds enum values as int so that one lookup function serves both tables; callers cast the result
// back.
struct NamedValue {
    std::string_view name;
    int value;
};

constexpr NamedValue kInherit[] = {
    {"normal", static_cast<int>(Inherit::Normal)},
    {"onlyTranslation", static_cast<int>(Inherit::OnlyTranslation)},
    {"noRotationOrReflection", static_cast<int>(Inherit::NoRotationOrReflection)},
    {"noScale", static_cast<int>(Inherit::NoScale)},
    {"noScaleOrReflection", static_cast<int>(Inherit::NoScaleOrReflection)},
};

constexpr NamedValue kBlend[] = {
    {"normal", static_cast<int>(SkeletonBlend::Normal)},
    {"additive", static_cast<int>(SkeletonBlend::Additive)},
    {"multiply", static_cast<int>(SkeletonBlend::Multiply)},
    {"screen", static_cast<int>(SkeletonBlend::Screen)},
};

// Compares exactly and throws for an unknown name. what goes into the message, as in: unknown
// blend mode "glow".
template <std::size_t N>
int lookupName(const NamedValue (&table)[N], std::string_view name, std::string_view what) {
    for (const NamedValue& e : table)
        if (e.name == name) return e.value;
    throw ReadError("unknown " + std::string(what) + " " + inQuotes(name));
}

// Mesh indices are 16-bit.
constexpr int kMaxVertices = 65535;

// Builds one SkeletonData from the parsed tree. References by name are resolved while reading, so
// each section relies on the ones before it; links between meshes are the exception and wait in
// links_. Errors travel as exceptions, with Scope objects recording where they arose.
class Reader {
public:
    Reader(std::shared_ptr<const Atlas> atlas, float scale) : atlas_(std::move(atlas)), scale_(scale) {}

    // The order matters: slots name bones, skins name slots and weighted vertices index bones.
    // Deform keys need the linked meshes joined, and event keys need the event definitions, so
    // animations come last.
    std::shared_ptr<SkeletonData> read(const json& root) {
        if (!root.is_object()) throw ReadError("the file is not a JSON object");
        data_ = std::make_shared<SkeletonData>();
        data_->atlas = atlas_;
        readHeader(object(root, "skeleton"));
        for (const json& b : array(root, "bones")) readBone(b);
        for (const json& s : array(root, "slots")) readSlot(s);
        readSkins(root);
        resolveLinkedMeshes();
        for (const auto& [name, e] : object(root, "events").items()) readEventData(name, e);
        for (const auto& [name, a] : object(root, "animations").items()) {
            Scope scope(*this, "animation " + inQuotes(name));
            readAnimation(name, a);
        }
        // The move hands the member over without keeping a second owner, so the reader has no data
        // afterwards.
        return std::move(data_);
    }

    // Where the last error happened: "animation "walk": bone "arm": ...".
    const std::string& errorContext() const { return errorContext_; }

private:
    std::string context() const {
        std::string out;
        for (const std::string& s : scopes_) out += s + ": ";
        return out;
    }

    // The innermost scope an error passes through records the whole context for the text.
    struct Scope {
        // The count of exceptions already in flight is stored, so the destructor can tell a new
        // error passing through from an ordinary exit.
        Scope(Reader& r, std::string what) : reader(r), pending(std::uncaught_exceptions()) {
            reader.scopes_.push_back(std::move(what));
        }
        ~Scope() {
            // Unwinding destroys the innermost scope first. It records the full path before its
            // own name is popped, and the outer scopes then find errorContext_ filled and leave it
            // alone.
            if (std::uncaught_exceptions() > pending && reader.errorContext_.empty()) reader.errorContext_ = reader.context();
            reader.scopes_.pop_back();
        }
        Reader& reader;
        int pending;
    };

    // --- typed field access -------------------------------------------------------------
    static const json& object(const json& parent, const char* key) {
        // A missing key and an explicit null are treated alike and give the fallback; a value of
        // the wrong type is an error. The other typed readers below follow the same rule.
        const auto it = parent.find(key);
        if (it == parent.end() || it->is_null()) return emptyObject();
        if (!it->is_object()) throw ReadError(inQuotes(key) + " must be an object");
        return *it;
    }
    static const json& array(const json& parent, const char* key) {
        const auto it = parent.find(key);
        if (it == parent.end() || it->is_null()) return emptyArray();
        if (!it->is_array()) throw ReadError(inQuotes(key) + " must be an array");
        return *it;
    }
    static float number(const json& parent, const char* key, float fallback) {
        const auto it = parent.find(key);
        if (it == parent.end() || it->is_null()) return fallback;
        if (!it->is_number()) throw ReadError(inQuotes(key) + " must be a number");
        return it->get<float>();
    }
    static int integer(const json& parent, const char* key, int fallback) {
        const auto it = parent.find(key);
        if (it == parent.end() || it->is_null()) return fallback;
        if (!it->is_number()) throw ReadError(inQuotes(key) + " must be a number");
        // Read as double, which holds every int exactly, so the range can be checked before the
        // cast; casting a value out of range is undefined. A fraction is cut off, so 2.7 becomes
        // 2.
        const double v = it->get<double>();
        if (!(v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()))
            throw ReadError(inQuotes(key) + " is out of range");
        return static_cast<int>(v);
    }
    // A count or index stored among the numbers of "vertices".
    static int wholeNumber(float v, int limit, const char* what) {
        // The limit is exclusive, and fractions are refused instead of cut. Written as a negated
        // range test, the check rejects NaN as well.
        if (!(v >= 0 && v < static_cast<float>(limit)) || v != std::floor(v))
            throw ReadError(std::string(what) + " " + std::to_string(v) + " out of range");
        return static_cast<int>(v);
    }
    static bool boolean(const json& parent, const char* key, bool fallback) {
        const auto it = parent.find(key);
        if (it == parent.end() || it->is_null()) return fallback;
        if (!it->is_boolean()) throw ReadError(inQuotes(key) + " must be true or false");
        return it->get<bool>();
    }
    // Keeps a missing string apart from an empty one, which string() gives up in favour of its
    // fallback.
    static std::optional<std::string> optString(const json& parent, const char* key) {
        const auto it = parent.find(key);
        if (it == parent.end() || it->is_null()) return std::nullopt;
        if (!it->is_string()) throw ReadError(inQuotes(key) + " must be a string");
        return it->get<std::string>();
    }
    static std::string string(const json& parent, const char* key, std::string fallback = {}) {
        return optString(parent, key).value_or(std::move(fallback));
    }
    // Only presence is required: an empty string passes.
    static std::string required(const json& parent, const char* key) {
        auto s = optString(parent, key);
        if (!s) throw ReadError("missing " + inQuotes(key));
        return *s;
    }
    // A missing array gives an empty list, so callers that need a certain length check it
    // themselves.
    static std::vector<float> numbers(const json& parent, const char* key) {
        std::vector<float> out;
        for (const json& v : array(parent, key)) {
            if (!v.is_number()) throw ReadError(inQuotes(key) + " must hold numbers only");
            out.push_back(v.get<float>());
        }
        return out;
    }

    // RRGGBBAA, or RRGGBB with alpha FF; either case.
    static Color4F hexColor(const std::string& hex) {
        // The length and digits are checked up front, so stoi below has nothing to fail on. The
        // cast to unsigned char is needed because isxdigit is undefined for negative values.
        const bool ok = (hex.size() == 6 || hex.size() == 8) &&
                        std::all_of(hex.begin(), hex.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
        if (!ok) throw ReadError("bad colour " + inQuotes(hex));
        // "FF8000" gives 1, about 0.502, 0 and an alpha of 1, since the alpha digits would start
        // beyond the end of the string.
        const auto channel = [&](std::size_t i) {
            return i + 2 <= hex.size() ? static_cast<float>(std::stoi(hex.substr(i, 2), nullptr, 16)) / 255.0f : 1.0f;
        };
        return {channel(0), channel(2), channel(4), channel(6)};
    }
    static Color4F color(const json& parent, const char* key) {
        const auto s = optString(parent, key);
        return s ? hexColor(*s) : Color4F{};
    }

    // "stepped"; [cx1, cy1, cx2, cy2]; or 3.8's curve = cx1 with c2 = cy1, c3 = cx2, c4 = cy2.
    static Curve curve(const json& key) {
        const auto it = key.find("curve");
        // A key without a curve runs linearly to the next one.
        if (it == key.end() || it->is_null()) return Curve::linear();
        if (it->is_string()) {
            const auto s = it->get<std::string>();
            if (s == "stepped") return Curve::stepped();
            if (s == "linear") return Curve::linear();
            throw ReadError("unknown curve " + inQuotes(s));
        }
        if (it->is_array()) {
            // Both the count and the type are checked here, because the calls below index the four
            // entries directly.
            if (it->size() != 4 || !std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); }))
                throw ReadError("a Bezier \"curve\" needs 4 numbers");
            return Curve::bezier((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>());
        }
        // In this form the other three may be left out: a curve of 0.25 with c3 = 0.75 becomes
        // (0.25, 0, 0.75, 1).
        if (it->is_number())
            return Curve::bezier(it->get<float>(), number(key, "c2", 0), number(key, "c3", 1), number(key, "c4", 1));
        throw ReadError("\"curve\" must be \"stepped\", 4 numbers or a number");
    }

    // --- header, bones, slots ---------------------------------------------------------------
    void readHeader(const json& h) {
        Scope scope(*this, "skeleton");
        data_->hash = string(h, "hash");
        data_->version = string(h, "spine");
        data_->x = number(h, "x", 0);
        data_->y = number(h, "y", 0);
        data_->width = number(h, "width", 0);
        data_->height = number(h, "height", 0);
        data_->fps = number(h, "fps", 30);
        if (!data_->version.empty()) {
            // Both stay 0 when the text does not start with a number, so an unreadable version is
            // logged like an unsupported one. Neither case stops the reading.
            int major = 0, minor = 0;
            std::sscanf(data_->version.c_str(), "%d.%d", &major, &minor);
            if (major != 3 || minor < 4 || minor > 8)
                log("skeleton: version %s is outside 3.4 to 3.8; reading it as 3.8", data_->version.c_str());
        }
    }

    void readBone(const json& b) {
        if (!b.is_object()) throw ReadError("a bone must be an object");
        BoneData bone;
        // Read before the scope opens, since the scope's text needs the name.
        bone.name = required(b, "name");
        Scope scope(*this, "bone " + inQuotes(bone.name));
        // Parents, slots and timelines find bones by name and would get only the first of two
        // equal ones.
        if (data_->boneIndex(bone.name) >= 0) throw ReadError("duplicate bone name");
        // Taken before the bone is added, so the index equals its position in the list, as
        // findBone() requires.
        bone.index = static_cast<int>(data_->bones.size());
        if (const auto parent = optString(b, "parent")) {
            // The bone itself is not in the list yet, so it cannot be its own parent, and each
            // parent has a lower index than its children. Skeleton::updateWorldTransform() depends
            // on that order.
            bone.parent = data_->boneIndex(*parent);
            if (bone.parent < 0) throw ReadError("parent " + inQuotes(*parent) + " not found (parents come first)");
        } else if (!data_->bones.empty()) {
            // Leaves exactly one root, the first bone.
            throw ReadError("only the first bone may lack a parent");
        }
        // Lengths and positions take the import scale; angles, scale factors and shears do not.
        // With a scale of 0.5 an x of 100 becomes 50 and a rotation of 90 stays 90.
        bone.length = number(b, "length", 0) * scale_;
        bone.x = number(b, "x", 0) * scale_;
        bone.y = number(b, "y", 0) * scale_;
        bone.rotation = number(b, "rotation", 0);
        bone.scaleX = number(b, "scaleX", 1);
        bone.scaleY = number(b, "scaleY", 1);
        bone.shearX = number(b, "shearX", 0);
        bone.shearY = number(b, "shearY", 0);
        // If "transform" is present, the two older switches are not looked at.
        if (const auto mode = optString(b, "transform")) {
            bone.inherit = static_cast<Inherit>(lookupName(kInherit, *mode, "transform mode"));
        } else {
            // Exports before 3.5 give two switches instead.
            const bool rotation = boolean(b, "inheritRotation", true);
            const bool scale = boolean(b, "inheritScale", true);
            // Both switches on give Normal and both off OnlyTranslation; scale alone gives
            // NoRotationOrReflection and rotation alone NoScale.
            bone.inherit = rotation && scale ? Inherit::Normal
                           : scale           ? Inherit::NoRotationOrReflection
                           : rotation        ? Inherit::NoScale
                                             : Inherit::OnlyTranslation;
        }
        data_->bones.push_back(std::move(bone));
    }

    void readSlot(const json& s) {
        if (!s.is_object()) throw ReadError("a slot must be an object");
        SlotData slot;
        slot.name = required(s, "name");
        Scope scope(*this, "slot " + inQuotes(slot.name));
        if (data_->slotIndex(slot.name) >= 0) throw ReadError("duplicate slot name");
        slot.index = static_cast<int>(data_->slots.size());
        const std::string bone = required(s, "bone");
        slot.bone = data_->boneIndex(bone);
        // Checked once here, because Skeleton uses the index later without testing it.
        if (slot.bone < 0) throw ReadError("bone " + inQuotes(bone) + " not found");
        slot.color = color(s, "color");
        if (const auto dark = optString(s, "dark")) {
            const Color4F d = hexColor(*dark);
            slot.hasDark = true;
            // hexColor() divided each byte by 255, and rounding brings back the exact byte where a
            // plain cast could lose one to float error.
            slot.dark = {static_cast<std::uint8_t>(std::lround(d.r * 255)), static_cast<std::uint8_t>(std::lround(d.g * 255)),
                         static_cast<std::uint8_t>(std::lround(d.b * 255))};
        }
        // Only the key is kept. It is looked up when the setup pose is applied, because the result
        // depends on the active skin.
        slot.attachment = string(s, "attachment");
        if (const auto blend = optString(s, "blend")) slot.blend = static_cast<SkeletonBlend>(lookupName(kBlend, *blend, "blend mode"));
        data_->slots.push_back(std::move(slot));
    }

    // --- skins and attachments --------------------------------------------------------------
    void readSkins(const json& root) {
        const auto it = root.find("skins");
        if (it == root.end() || it->is_null()) return;
        // The two layouts differ only in how a skin's name and slots are found; readSkin() handles
        // the rest for both.
        if (it->is_object()) {  // up to 3.7: skin name -> slots
            for (const auto& [name, slots] : it->items()) readSkin(name, slots);
        } else if (it->is_array()) {  // 3.8: [{name, attachments}]
            for (const json& skin : *it) {
                if (!skin.is_object()) throw ReadError("a skin must be an object");
                readSkin(required(skin, "name"), object(skin, "attachments"));
            }
        } else {
            throw ReadError("\"skins\" must be an object or an array");
        }
    }

    void readSkin(const std::string& name, const json& slots) {
        Scope scope(*this, "skin " + inQuotes(name));
        if (!slots.is_object()) throw ReadError("a skin's attachments must be an object");
        if (data_->findSkin(name)) throw ReadError("duplicate skin name");
        auto skin = std::make_unique<Skin>(name);
        for (const auto& [slotName, entries] : slots.items()) {
            Scope slotScope(*this, "slot " + inQuotes(slotName));
            // Attachments are stored under the slot's index and not its name, so the slots must be
            // read by now.
            const int slot = data_->slotIndex(slotName);
            if (slot < 0) throw ReadError("no such slot");
            if (!entries.is_object()) throw ReadError("a slot's attachments must be an object");
            for (const auto& [key, a] : entries.items()) {
                Scope keyScope(*this, "attachment " + inQuotes(key));
                if (auto attachment = readAttachment(a, key, slot)) skin->add(slot, key, std::move(attachment));
            }
        }
        // Added once complete. Moving the skin's pointer does not move its meshes, so the
        // addresses held in links_ stay valid.
        data_->skins.push_back(std::move(skin));
    }

    const AtlasRegion* region(const std::string& path) const {
        // Without an atlas there is no region and no error, so a skeleton can be read without
        // textures. With one, an unknown region is an error.
        if (!atlas_) return nullptr;
        const AtlasRegion* r = atlas_->data().findRegion(path);
        if (!r) throw ReadError("region " + inQuotes(path) + " not found in the atlas");
        return r;
    }

    TextureRef textureOf(const AtlasRegion* r) const {
        // No region gives a default TextureRef. Otherwise it names the page by index and carries
        // that page's alpha flag along.
        if (!r) return {};
        return {r->page, atlas_->data().pages[static_cast<std::size_t>(r->page)].pma};
    }

    std::unique_ptr<Attachment> readAttachment(const json& a, const std::string& key, int slot) {
        if (!a.is_object()) throw ReadError("an attachment must be an object");
        const std::string type = string(a, "type", "region");
        // The names fall back in a chain: the key stands in for a missing name, and the name for a
        // missing path. Key "arm" with the name "arm-blue" and no path looks for the region
        // "arm-blue".
        const std::string name = string(a, "name", key);
        const std::string path = string(a, "path", name);
        std::unique_ptr<Attachment> out;
        if (type == "region") {
            out = readRegion(a, path);
        } else if (type == "mesh" || type == "skinnedmesh" || type == "weightedmesh") {
            out = readMesh(a, path);
        } else if (type == "linkedmesh") {
            auto mesh = std::make_unique<MeshAttachment>();
            mesh->color = color(a, "color");
            mesh->width = number(a, "width", 0) * scale_;
            mesh->height = number(a, "height", 0) * scale_;
            const AtlasRegion* r = region(path);
            mesh->texture = textureOf(r);
            // The geometry is filled in later by resolveLinkedMeshes(). The raw pointer stays
            // valid because ownership passes to the skin, and the context is saved now since these
            // scopes are closed by then.
            links_.push_back({mesh.get(), r, required(a, "parent"), string(a, "skin", "default"), slot,
                              boolean(a, "deform", true), context()});
            out = std::move(mesh);
        } else if (type == "boundingbox") {
            auto box = std::make_unique<BoundingBoxAttachment>();
            // A bounding box has no UVs to count, so its vertex count comes from the file.
            readVertices(a, *box, integer(a, "vertexCount", 0));
            out = std::move(box);
        } else if (type == "point") {
            // For points, paths and clipping only the type, name and path are kept; their other
            // fields are not read.
            out = std::make_unique<OtherAttachment>(AttachmentType::Point);
        } else if (type == "path") {
            out = std::make_unique<OtherAttachment>(AttachmentType::Path);
        } else if (type == "clipping") {
            out = std::make_unique<OtherAttachment>(AttachmentType::Clipping);
        } else {
            throw ReadError("unknown attachment type " + inQuotes(type));
        }
        out->name = name;
        out->path = path;
        return out;
    }

    std::unique_ptr<Attachment> readRegion(const json& a, const std::string& path) {
        auto r = std::make_unique<RegionAttachment>();
        r->x = number(a, "x", 0) * scale_;
        r->y = number(a, "y", 0) * scale_;
        r->scaleX = number(a, "scaleX", 1);
        r->scaleY = number(a, "scaleY", 1);
        r->rotation = number(a, "rotation", 0);
        r->color = color(a, "color");
        const AtlasRegion* reg = region(path);
        // Without a size the untrimmed image's size is used.
        r->width = number(a, "width", reg ? static_cast<float>(reg->originalWidth) : 0) * scale_;
        // The fallback is in image pixels and takes the import scale just like a size from the
        // file.
        r->height = number(a, "height", reg ? static_cast<float>(reg->originalHeight) : 0) * scale_;
        r->texture = textureOf(reg);
        // The packed rectangle within the untrimmed image, in attachment units.
        float left = -r->width / 2, bottom = -r->height / 2, right = -left, top = -bottom;
        if (reg && reg->originalWidth > 0 && reg->originalHeight > 0) {
            // Attachment units per pixel, since the file may stretch the image to another size.
            const float kx = r->width / static_cast<float>(reg->originalWidth);
            const float ky = r->height / static_cast<float>(reg->originalHeight);
            left += static_cast<float>(reg->offsetX) * kx;
            bottom += static_cast<float>(reg->offsetY) * ky;
            // Measured from the shifted left edge. A 100 by 50 image with an 80 by 30 packed part
            // at offset (10, 5), shown at its own size, runs from -40 to 40 across and from -20 to
            // 10 upward.
            right = left + static_cast<float>(reg->width) * kx;
            top = bottom + static_cast<float>(reg->height) * ky;
        }
        const float rad = r->rotation * 3.14159265358979323846f / 180.0f;
        const float cs = std::cos(rad), sn = std::sin(rad);
        const Vec2 corners[4] = {{left, bottom}, {left, top}, {right, top}, {right, bottom}};
        for (int i = 0; i < 4; ++i) {
            // Scaled first, then rotated, then moved. The corners end up in the bone's space,
            // ready for Skeleton::computeWorldVertices().
            const float lx = corners[i].x * r->scaleX, ly = corners[i].y * r->scaleY;
            r->offsets[static_cast<std::size_t>(i)] = {r->x + lx * cs - ly * sn, r->y + lx * sn + ly * cs};
        }
        if (reg) {
            // cornerUVs() uses the same corner order as the offsets above, so the two lists match
            // index by index.
            const auto uv = reg->cornerUVs();
            for (std::size_t i = 0; i < 4; ++i) r->uvs[i] = {uv[i].u, uv[i].v};
        } else {
            // Without an atlas the whole image is used. v grows downward, so the bottom left
            // corner is (0, 1).
            r->uvs = {Vec2{0, 1}, Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}};
        }
        return r;
    }

    // Plain x, y pairs when there are 2n numbers; otherwise weighted groups.
    void readVertices(const json& a, VertexAttachment& v, int vertexCount) {
        const std::vector<float> values = numbers(a, "vertices");
        // The range is checked before the count is cast to an unsigned size, where a negative
        // value would become huge.
        if (vertexCount < 0 || vertexCount > kMaxVertices) throw ReadError("vertex count " + std::to_string(vertexCount) + " out of range");
        v.vertexCount = vertexCount;
        // Three plain vertices have 6 numbers. A weighted vertex takes 1 + 4 per bone, at least 5
        // once it has a bone, so such data cannot have this length.
        if (values.size() == static_cast<std::size_t>(vertexCount) * 2) {
            v.vertices = values;
            for (float& f : v.vertices) f *= scale_;
            return;
        }
        std::size_t i = 0;
        for (int n = 0; n < vertexCount; ++n) {
            if (i >= values.size()) throw ReadError("weighted vertices end early");
            // The limit is one above the bone count because it is exclusive: a vertex may hang on
            // every bone.
            const int count = wholeNumber(values[i++], static_cast<int>(data_->bones.size()) + 1, "vertex bone count");
            // Tested for the whole group at once, so the loop below can read its four numbers per
            // bone freely.
            if (i + static_cast<std::size_t>(count) * 4 > values.size()) throw ReadError("weighted vertices end early");
            v.bones.push_back(count);
            for (int k = 0; k < count; ++k) {
                const int bone = wholeNumber(values[i], static_cast<int>(data_->bones.size()), "vertex bone index");
                v.bones.push_back(bone);
                // The group 1, 3, 10, 20, 1 puts 1, 3 into bones and 10, 20, 1 into vertices, with
                // x and y scaled. The weight is a share and stays unscaled.
                v.vertices.push_back(values[i + 1] * scale_);
                v.vertices.push_back(values[i + 2] * scale_);
                v.vertices.push_back(values[i + 3]);
                i += 4;
            }
        }
        // Numbers left over mean that the counts were misread somewhere, so the mesh is refused.
        if (i != values.size()) throw ReadError("weighted vertices have " + std::to_string(values.size() - i) + " numbers too many");
    }

    // Turns UVs within the image into UVs on the atlas page. regionUVs is kept unchanged, so a
    // linked mesh can copy it and map it onto a region of its own. Without a region the values are
    // used as they are.
    static void computeMeshUVs(MeshAttachment& m, const AtlasRegion* r) {
        m.uvs.clear();
        for (std::size_t i = 0; i + 1 < m.regionUVs.size(); i += 2) {
            if (r) {
                const AtlasUV uv = r->imageUV(m.regionUVs[i], m.regionUVs[i + 1]);
                m.uvs.push_back({uv.u, uv.v});
            } else {
                m.uvs.push_back({m.regionUVs[i], m.regionUVs[i + 1]});
            }
        }
    }

    std::unique_ptr<Attachment> readMesh(const json& a, const std::string& path) {
        auto m = std::make_unique<MeshAttachment>();
        m->color = color(a, "color");
        m->width = number(a, "width", 0) * scale_;
        m->height = number(a, "height", 0) * scale_;
        m->hullLength = integer(a, "hull", 0);
        m->regionUVs = numbers(a, "uvs");
        if (m->regionUVs.size() % 2 != 0) throw ReadError("\"uvs\" must hold pairs");
        if (m->regionUVs.size() / 2 > static_cast<std::size_t>(kMaxVertices)) throw ReadError("too many mesh vertices");
        // The UV pairs define the number of vertices; the triangles and the vertex list are both
        // checked against it.
        const int vertexCount = static_cast<int>(m->regionUVs.size() / 2);
        for (float t : numbers(a, "triangles")) {
            // With at most 65535 vertices the highest index is 65534, so an index that passes fits
            // the 16-bit cast below.
            if (t < 0 || t >= static_cast<float>(vertexCount)) throw ReadError("triangle index out of range");
            m->triangles.push_back(static_cast<unsigned short>(t));
        }
        if (m->triangles.size() % 3 != 0) throw ReadError("\"triangles\" must hold triples");
        readVertices(a, *m, vertexCount);
        // Looked up by the mesh's own path. computeMeshUVs() below needs both this region and the
        // regionUVs read above.
        const AtlasRegion* r = region(path);
        m->texture = textureOf(r);
        computeMeshUVs(*m, r);
        return m;
    }

    struct PendingLink {
        // Not owned: the mesh belongs to its skin.
        MeshAttachment* mesh;
        const AtlasRegion* region;
        std::string parent, skin;
        int slot;
        bool inheritDeform;
        // The path to the attachment as it was while reading, ending in ": " so that a message can
        // follow directly.
        std::string where;
    };

    // Linked meshes may name a source in a later skin, so they are joined once all are read.
    void resolveLinkedMeshes() {
        for (const PendingLink& link : links_) {
            const Skin* skin = data_->findSkin(link.skin);
            // No scope is open at this point, so the saved place is put into the message itself.
            if (!skin) throw ReadError(link.where + "skin " + inQuotes(link.skin) + " not found");
            // The cast gives null both for a missing attachment and for one that is no mesh, so a
            // single check covers the two. The source is searched in the same slot as the link.
            const auto* source = dynamic_cast<const MeshAttachment*>(skin->find(link.slot, link.parent));
            if (!source) throw ReadError(link.where + "parent mesh " + inQuotes(link.parent) + " not found");
            MeshAttachment& m = *link.mesh;
            m.vertexCount = source->vertexCount;
            m.bones = source->bones;
            m.vertices = source->vertices;
            m.regionUVs = source->regionUVs;
            m.triangles = source->triangles;
            m.hullLength = source->hullLength;
            // If the source already has a deform source, that one is taken, which saves following
            // a chain later.
            if (link.inheritDeform) m.deformSource = source->deformSource ? source->deformSource : source;
            // Uses the link's own region, so the copied geometry shows a different image.
            computeMeshUVs(m, link.region);
        }
        links_.clear();
    }

    // --- events and animations --------------------------------------------------------------
    void readEventData(const std::string& name, const json& e) {
        Scope scope(*this, "event " + inQuotes(name));
        if (!e.is_object()) throw ReadError("an event must be an object");
        auto ev = std::make_unique<SkeletonEventData>();
        ev->name = name;
        // These values are defaults: an event key in an animation that leaves a field out takes it
        // from here.
        ev->intValue = integer(e, "int", 0);
        ev->floatValue = number(e, "float", 0);
        ev->stringValue = string(e, "string");
        ev->audioPath = string(e, "audio");
        ev->volume = number(e, "volume", 1);
        ev->balance = number(e, "balance", 0);
        data_->events.push_back(std::move(ev));
    }

    // Checks the shape of the whole list and returns the same reference, so the readers of single
    // keys can rely on getting objects.
    static const json& keyList(const json& v) {
        if (!v.is_array()) throw ReadError("a timeline must be an array of keys");
        for (const json& k : v)
            if (!k.is_object()) throw ReadError("a key must be an object");
        return v;
    }

    template <class T>
    static void sortKeys(T& keys) {
        // The sort is stable, so keys with equal times keep their file order; two events at the
        // same moment stay in the order given.
        std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    }

    void readAnimation(const std::string& name, const json& a) {
        if (!a.is_object()) throw ReadError("an animation must be an object");
        // Collected locally and handed to the animation at the end, so an error on the way adds no
        // half-read animation.
        std::vector<std::unique_ptr<Timeline>> timelines;
        for (const auto& [boneName, channels] : object(a, "bones").items()) {
            Scope scope(*this, "bone " + inQuotes(boneName));
            const int bone = data_->boneIndex(boneName);
            if (bone < 0) throw ReadError("no such bone");
            if (!channels.is_object()) throw ReadError("bone timelines must be an object");
            for (const auto& [channelName, keys] : channels.items()) readBoneTimeline(bone, channelName, keyList(keys), timelines);
        }
        for (const auto& [slotName, channels] : object(a, "slots").items()) {
            Scope scope(*this, "slot " + inQuotes(slotName));
            const int slot = data_->slotIndex(slotName);
            if (slot < 0) throw ReadError("no such slot");
            if (!channels.is_object()) throw ReadError("slot timelines must be an object");
            for (const auto& [channelName, keys] : channels.items()) readSlotTimeline(slot, channelName, keyList(keys), timelines);
        }
        // Two spellings of the same section are accepted. A missing one reads as an empty object
        // and adds nothing.
        for (const char* deformKey : {"deform", "ffd"}) readDeform(object(a, deformKey), timelines);
        for (const char* orderKey : {"drawOrder", "draworder"}) {
            const auto it = a.find(orderKey);
            if (it != a.end() && !it->is_null()) timelines.push_back(readDrawOrder(keyList(*it)));
        }
        if (const auto it = a.find("events"); it != a.end() && !it->is_null()) timelines.push_back(readEvents(keyList(*it)));
        data_->animations.push_back(std::make_unique<SkeletonAnimation>(name, std::move(timelines)));
    }

    void readBoneTimeline(int bone, const std::string& channelName, const json& keys, std::vector<std::unique_ptr<Timeline>>& out) {
        Scope scope(*this, channelName);
        struct Channel {
            std::string_view name;
            BoneChannel channel;
            float fallback, scale;
        };
        // The table depends on scale_, so it is built per call. Only translate takes the import
        // scale, and a scale axis that is left out means 1 where the others mean 0.
        const Channel channels[] = {
            {"rotate", BoneChannel::Rotate, 0, 1},
            {"translate", BoneChannel::Translate, 0, scale_},
            {"scale", BoneChannel::Scale, 1, 1},
            {"shear", BoneChannel::Shear, 0, 1},
        };
        const Channel* ch = nullptr;
        for (const Channel& c : channels)
            if (c.name == channelName) ch = &c;
        if (!ch) throw ReadError("unknown bone timeline");
        auto t = std::make_unique<BoneTimeline>(ch->channel, bone);
        for (const json& k : keys) {
            BoneTimeline::Key key;
            key.time = number(k, "time", 0);
            if (ch->channel == BoneChannel::Rotate) {
                // A rotation has a single number under its own key; the second value is left as it
                // was constructed.
                key.values[0] = number(k, "angle", 0);
            } else {
                // With an import scale of 0.5, a translate key holding only x = 10 becomes (5, 0).
                key.values[0] = number(k, "x", ch->fallback) * ch->scale;
                key.values[1] = number(k, "y", ch->fallback) * ch->scale;
            }
            key.curve = curve(k);
            t->keys.push_back(key);
        }
        sortKeys(t->keys);
        out.push_back(std::move(t));
    }

    void readSlotTimeline(int slot, const std::string& channelName, const json& keys, std::vector<std::unique_ptr<Timeline>>& out) {
        Scope scope(*this, channelName);
        if (channelName == "attachment") {
            auto t = std::make_unique<AttachmentTimeline>(slot);
            // The name stays optional here, so a key with no name or a null one is kept apart from
            // a key with an empty name.
            for (const json& k : keys) t->keys.push_back({number(k, "time", 0), optString(k, "name")});
            sortKeys(t->keys);
            out.push_back(std::move(t));
        } else if (channelName == "color" || channelName == "twoColor") {
            // Two-colour tint keeps only its light colour.
            const char* field = channelName == "color" ? "color" : "light";
            auto t = std::make_unique<ColorTimeline>(slot);
            for (const json& k : keys) {
                ColorTimeline::Key key;
                key.time = number(k, "time", 0);
                // Read through color(), so a key without the field gets the default colour and not
                // an error.
                const Color4F c = color(k, field);
                key.values[0] = c.r;
                key.values[1] = c.g;
                key.values[2] = c.b;
                key.values[3] = c.a;
                key.curve = curve(k);
                t->keys.push_back(key);
            }
            sortKeys(t->keys);
            out.push_back(std::move(t));
        } else {
            throw ReadError("unknown slot timeline");
        }
    }

    void readDeform(const json& skins, std::vector<std::unique_ptr<Timeline>>& out) {
        for (const auto& [skinName, slots] : skins.items()) {
            Scope scope(*this, "deform skin " + inQuotes(skinName));
            const Skin* skin = data_->findSkin(skinName);
            if (!skin) throw ReadError("no such skin");
            if (!slots.is_object()) throw ReadError("deform slots must be an object");
            for (const auto& [slotName, attachments] : slots.items()) {
                Scope slotScope(*this, "slot " + inQuotes(slotName));
                const int slot = data_->slotIndex(slotName);
                if (slot < 0) throw ReadError("no such slot");
                if (!attachments.is_object()) throw ReadError("deform attachments must be an object");
                for (const auto& [key, keys] : attachments.items()) {
                    Scope keyScope(*this, "attachment " + inQuotes(key));
                    // Covers any attachment with vertices, bounding boxes included. The search is
                    // limited to the named skin and does not fall back to the default one.
                    const auto* v = dynamic_cast<const VertexAttachment*>(skin->find(slot, key));
                    if (!v) throw ReadError("no such mesh");
                    // Taken from the attachment, which for a linked mesh is right only because its
                    // geometry was joined before the animations are read.
                    const std::size_t length = v->deformLength();
                    auto t = std::make_unique<DeformTimeline>(slot, v);
                    for (const json& k : keyList(keys)) {
                        DeformTimeline::Key dk;
                        dk.time = number(k, "time", 0);
                        dk.curve = curve(k);
                        // Starts from zeros at full length, since the file may list just the
                        // changed stretch. With a length of 8, an offset of 2 and three values,
                        // places 2 to 4 are set and the rest stay 0.
                        dk.offsets.assign(length, 0.0f);
                        const int offset = integer(k, "offset", 0);
                        const std::vector<float> values = numbers(k, "vertices");
                        // The sign is tested first, because a negative offset would turn huge in
                        // the cast.
                        if (offset < 0 || static_cast<std::size_t>(offset) + values.size() > length)
                            throw ReadError("deform key holds more numbers than the mesh");
                        for (std::size_t i = 0; i < values.size(); ++i) dk.offsets[static_cast<std::size_t>(offset) + i] = values[i] * scale_;
                        t->keys.push_back(std::move(dk));
                    }
                    sortKeys(t->keys);
                    out.push_back(std::move(t));
                }
            }
        }
    }

    std::unique_ptr<Timeline> readDrawOrder(const json& keys) {
        Scope scope(*this, "draw order");
        auto t = std::make_unique<DrawOrderTimeline>();
        const int slotCount = static_cast<int>(data_->slots.size());
        for (const json& k : keys) {
            DrawOrderTimeline::Key key;
            key.time = number(k, "time", 0);
            const json& offsets = array(k, "offsets");
            // A key without offsets leaves its order empty and does not spell out the setup order.
            if (!offsets.empty()) {
                // Listed slots move from their setup index; the others fill the gaps in order.
                std::vector<int> order(static_cast<std::size_t>(slotCount), -1);
                std::vector<bool> moved(static_cast<std::size_t>(slotCount), false);
                for (const json& o : offsets) {
                    if (!o.is_object()) throw ReadError("an offset must be an object");
                    const std::string name = required(o, "slot");
                    const int slot = data_->slotIndex(name);
                    if (slot < 0) throw ReadError("no such slot " + inQuotes(name));
                    // The offset counts from the slot's place in the setup order, not from its
                    // place in the key before.
                    const int to = slot + integer(o, "offset", 0);
                    // Refuses a target outside the list, a target already taken and a slot listed
                    // twice. The filling below relies on each moved slot holding exactly one
                    // place.
                    if (to < 0 || to >= slotCount || order[static_cast<std::size_t>(to)] >= 0 || moved[static_cast<std::size_t>(slot)])
                        throw ReadError("offset of slot " + inQuotes(name) + " leaves the draw order");
                    order[static_cast<std::size_t>(to)] = slot;
                    moved[static_cast<std::size_t>(slot)] = true;
                }
                // With four slots and slot 0 moved by 2, the order starts as -1, -1, 0, -1. Slots
                // 1, 2 and 3 fill the gaps, which gives 1, 2, 0, 3.
                int next = 0;
                for (int& o : order) {
                    if (o >= 0) continue;
                    while (moved[static_cast<std::size_t>(next)]) ++next;
                    // There are as many gaps as slots that did not move, so next finds one for
                    // each gap and does not run past the end.
                    o = next++;
                }
                key.order = std::move(order);
            }
            t->keys.push_back(std::move(key));
        }
        sortKeys(t->keys);
        return t;
    }

    std::unique_ptr<Timeline> readEvents(const json& keys) {
        Scope scope(*this, "events");
        auto t = std::make_unique<EventTimeline>();
        for (const json& k : keys) {
            const std::string name = required(k, "name");
            const SkeletonEventData* data = data_->findEvent(name);
            if (!data) throw ReadError("no such event " + inQuotes(name));
            SkeletonEvent e;
            // Points at the definition owned by the skeleton data, so the event must not outlive
            // that data.
            e.data = data;
            e.time = number(k, "time", 0);
            // A value in the key overrides the definition's default. With a default of 5, a key
            // without "int" carries 5 and one with 0 carries 0.
            e.intValue = integer(k, "int", data->intValue);
            e.floatValue = number(k, "float", data->floatValue);
            e.stringValue = string(k, "string", data->stringValue);
            e.volume = number(k, "volume", data->volume);
            e.balance = number(k, "balance", data->balance);
            t->keys.push_back(std::move(e));
        }
        sortKeys(t->keys);
        return t;
    }

    std::shared_ptr<const Atlas> atlas_;
    float scale_;
    std::shared_ptr<SkeletonData> data_;
    // Names of the open scopes, outermost first. Scope objects add and remove them, so the list is
    // empty between sections.
    std::vector<std::string> scopes_;
    // Filled once, by the innermost scope the first error passes; it stays empty if no scope was
    // open.
    std::string errorContext_;
    // Linked meshes waiting for their source; filled by readAttachment() and emptied by
    // resolveLinkedMeshes().
    std::vector<PendingLink> links_;
};

}  // namespace

// Reports failures through the result: either the data is set and the error empty, or the data is
// null and the error says what went wrong and where. A null atlas is allowed.
SkeletonReadResult readSkeletonJson(std::string_view text, std::shared_ptr<const Atlas> atlas, float scale) {
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        return {nullptr, "skeleton JSON does not parse: " + parseMessage(e.what())};
    }
    // Declared outside the try block so that the handlers can still ask it for the error's place.
    Reader reader(std::move(atlas), scale);
    try {
        return {reader.read(root), {}};
    } catch (const ReadError& e) {
        return {nullptr, "skeleton JSON: " + reader.errorContext() + e.what()};
    } catch (const json::exception& e) {
        // Errors raised by the JSON library while values are being read get the same context as
        // the reader's own.
        return {nullptr, "skeleton JSON: " + reader.errorContext() + e.what()};
    }
}

}  // namespace eng
