/*
 * Lays out one box per slot on a shared page, then derives every output from that layout. pack
 * picks a scale at which all boxes fit, buildSkeleton turns the boxes and the spec into atlas and
 * JSON text in memory, and makeSkeleton paints the same boxes and writes the files. The three
 * outputs agree through shared names: atlas regions, slots and attachments all use the slot name.
 * Regions stay in slot order, which the painting step relies on.
 */
#include "Skeletons.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Canvas.h"
#include "Figures.h"

namespace resgen {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr int kPageWidth = 1024;
// A power of two, so rounding a fitting page up to one in pack never exceeds this limit.
constexpr int kPageMaxHeight = 2048;
// Clear pixels around each box, so that linear filtering does not blend neighbours at the edges.
constexpr int kPad = 2;

// 32-bit FNV-1a; unsigned overflow wraps by design. The unsigned char keeps bytes above 127 from
// being sign-extended, so the result is the same on every platform.
std::uint32_t fnv(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// Body slots take the skeleton's colour as it is. Others average each channel with one byte of the
// name's hash, so a part keeps its colour between runs: 200 mixed with a hash byte of 100 gives
// 150.
Rgba slotColour(const SkeletonSpec& sk, const SlotSpec& slot) {
    if (slot.body) return fromRgb(sk.rgb);
    const std::uint32_t h = fnv(slot.name);
    const Rgba base = fromRgb(sk.rgb);
    auto mix = [](std::uint8_t a, std::uint32_t b) { return std::uint8_t((a + (b & 0xff)) / 2); };
    return {mix(base.r, h), mix(base.g, h >> 8), mix(base.b, h >> 16), 255};
}

// Keys of the body bone's timelines for one motion, scaled to the figure's height.
Json motionTimelines(const std::string& motion, double d, double height) {
    // Key times are fractions of the duration d: 0.25 in a 2 second motion lands at 0.5 s.
    auto rotate = [&](std::initializer_list<std::pair<double, double>> keys) {
        Json arr = Json::array();
        for (auto [t, a] : keys) arr.push_back({{"time", t * d}, {"angle", a}});
        return arr;
    };
    // Offsets are fractions of the height: 0.05 on a figure 400 high lifts it by 20.
    auto translate = [&](std::initializer_list<std::pair<double, double>> keys) {
        Json arr = Json::array();
        for (auto [t, y] : keys) arr.push_back({{"time", t * d}, {"x", 0}, {"y", y * height}});
        return arr;
    };
    // Unless uniform is set, only y is scaled and the width stays put.
    auto scale = [&](std::initializer_list<std::pair<double, double>> keys, bool uniform) {
        Json arr = Json::array();
        for (auto [t, s] : keys) arr.push_back({{"time", t * d}, {"x", uniform ? s : 1.0}, {"y", s}});
        return arr;
    };
    Json tl;
    // Each motion ends on the value it starts with, so it can loop without a jump. A name not
    // matched here falls through to a 2 degree rock.
    if (motion == "bob") tl["translate"] = translate({{0, 0}, {0.5, 0.012}, {1, 0}});
    else if (motion == "sway") tl["rotate"] = rotate({{0, 0}, {0.25, 3}, {0.75, -3}, {1, 0}});
    else if (motion == "left") tl["rotate"] = rotate({{0, 0}, {0.5, 5}, {1, 0}});
    else if (motion == "right") tl["rotate"] = rotate({{0, 0}, {0.5, -5}, {1, 0}});
    else if (motion == "tilt") tl["rotate"] = rotate({{0, 0}, {0.5, 6}, {1, 0}});
    else if (motion == "lean") tl["rotate"] = rotate({{0, 0}, {0.33, -6}, {0.67, -6}, {1, 0}});
    else if (motion == "nod") {
        tl["translate"] = translate({{0, 0}, {0.5, -0.015}, {1, 0}});
        tl["rotate"] = rotate({{0, 0}, {0.5, 2}, {1, 0}});
    } else if (motion == "hop") tl["translate"] = translate({{0, 0}, {0.25, 0.05}, {0.5, 0}, {0.75, 0.03}, {1, 0}});
    else if (motion == "blink") tl["scale"] = scale({{0, 1}, {0.5, 0.97}, {1, 1}}, false);
    else if (motion == "pulse") tl["scale"] = scale({{0, 1}, {0.5, 1.08}, {1, 1}}, true);
    else if (motion == "wobble") {
        tl["rotate"] = rotate({{0, 0}, {0.25, 10}, {0.75, -10}, {1, 0}});
        tl["scale"] = scale({{0, 1}, {0.5, 1.1}, {1, 1}}, true);
    } else tl["rotate"] = rotate({{0, 0}, {0.5, 2}, {1, 0}});
    return tl;
}

// Shelf packing, tried at half size and then at half the previous scale until everything fits. A
// slot 3000 wide is 1500 at the first try, too wide for the page, and 750 at the second.
std::vector<AtlasRegion> pack(const SkeletonSpec& sk, int& pageH) {
    for (double k = 0.5;; k /= 2) {
        std::vector<AtlasRegion> regions;
        for (const auto& s : sk.slots)
            regions.push_back({s.name, 0, 0, std::max(4, int(std::ceil(s.width * k))), std::max(4, int(std::ceil(s.height * k)))});
        // Sort indices instead of the regions, because callers match regions[i] with slots[i].
        // Tallest first keeps shelves tight, and the stable sort leaves equal heights in slot
        // order.
        std::vector<std::size_t> order(regions.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return regions[a].h > regions[b].h; });
        int x = kPad, y = kPad, shelf = 0;
        bool fits = true;
        for (auto i : order) {
            auto& r = regions[i];
            // Too wide even for an empty row, so only a smaller scale can help.
            if (r.w + 2 * kPad > kPageWidth) { fits = false; break; }
            if (x + r.w + kPad > kPageWidth) {
                x = kPad;
                y += shelf + kPad;
                shelf = 0;
            }
            r.x = x;
            r.y = y;
            x += r.w + kPad;
            shelf = std::max(shelf, r.h);
        }
        const int h = y + shelf + kPad;
        if (fits && h <= kPageMaxHeight) {
            // Round up to a power of two: 700 used rows give a page 1024 high.
            pageH = 1;
            while (pageH < h) pageH *= 2;
            return regions;
        }
    }
}

}  // namespace

SkeletonFiles buildSkeleton(const SkeletonSpec& sk) {
    SkeletonFiles out;
    out.regions = pack(sk, out.pageHeight);
    out.pageWidth = kPageWidth;

    double minx = 1e9, miny = 1e9, maxx = -1e9, maxy = -1e9;
    // Bones not in the spec's list, such as the built-in body, sit at the origin.
    auto bonePos = [&](const std::string& name) {
        for (const auto& b : sk.bones)
            if (b.name == name) return std::pair{b.x, b.y};
        return std::pair{0.0, 0.0};
    };
    // Slot offsets give the centre: bone x 10, slot x 5 and width 40 span -5 to 35.
    for (const auto& s : sk.slots) {
        const auto [bx, by] = bonePos(s.bone);
        minx = std::min(minx, bx + s.x - s.width / 2.0);
        maxx = std::max(maxx, bx + s.x + s.width / 2.0);
        miny = std::min(miny, by + s.y - s.height / 2.0);
        maxy = std::max(maxy, by + s.y + s.height / 2.0);
    }

    Json j;
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08x", fnv(sk.source));
    j["skeleton"] = {{"hash", hash}, {"spine", "3.8.99"}, {"x", minx}, {"y", miny},
                     {"width", maxx - minx}, {"height", maxy - miny}, {"images", "./"}};
    Json bones = Json::array();
    // The root and body come first because a Spine bone must follow its parent; the spec's own
    // bones keep their order, so there too parents must precede children.
    bones.push_back({{"name", "root"}});
    bones.push_back({{"name", "body"}, {"parent", "root"}, {"length", sk.height}, {"rotation", 0}});
    for (const auto& b : sk.bones) bones.push_back({{"name", b.name}, {"parent", b.parent}, {"x", b.x}, {"y", b.y}});
    j["bones"] = bones;
    Json slots = Json::array();
    Json attachments = Json::object();
    for (const auto& s : sk.slots) {
        Json slot = {{"name", s.name}, {"bone", s.bone}};
        // Zero alpha hides the slot while its attachment stays in place.
        if (s.hidden) slot["color"] = "ffffff00";
        slot["attachment"] = s.name;
        slots.push_back(slot);
        // The size here is the spec's full size, not the packed one, so the figure keeps its
        // dimensions whatever scale pack chose.
        attachments[s.name][s.name] = {{"x", s.x}, {"y", s.y}, {"width", s.width}, {"height", s.height}};
    }
    j["slots"] = slots;
    j["skins"] = Json::array({Json{{"name", "default"}, {"attachments", attachments}}});
    Json anims = Json::object();
    for (const auto& a : sk.anims) anims[a.name] = {{"bones", {{"body", motionTimelines(a.motion, a.seconds, sk.height)}}}};
    j["animations"] = anims;
    out.json = j.dump(1) + "\n";

    std::ostringstream at;
    // The page name must match the picture makeSkeleton writes.
    at << "\n" << sk.pageName() << "\nsize: " << out.pageWidth << "," << out.pageHeight
       << "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (const auto& r : out.regions)
        at << r.name << "\n  rotate: false\n  xy: " << r.x << ", " << r.y << "\n  size: " << r.w << ", " << r.h
           << "\n  orig: " << r.w << ", " << r.h << "\n  offset: 0, 0\n  index: -1\n";
    out.atlas = at.str();
    return out;
}

std::string makeSkeleton(const SkeletonSpec& sk, const fs::path& dir) {
    const SkeletonFiles files = buildSkeleton(sk);
    Canvas page(files.pageWidth, files.pageHeight);
    for (std::size_t i = 0; i < files.regions.size(); ++i) {
        const auto& r = files.regions[i];
        const auto& slot = sk.slots[i];
        const Rgba c = slotColour(sk, slot);
        const float x0 = float(r.x), y0 = float(r.y), x1 = float(r.x + r.w), y1 = float(r.y + r.h);
        if (slot.body) {
            drawFigure(page, sk, slot, x0, y0, float(r.w), float(r.h));
        } else {
            // Parts keep a short readable name: the last part of a folder path, no underscores.
            std::string name = slot.name.substr(slot.name.rfind('/') + 1);
            // For a name without a slash, rfind returns npos and adding 1 wraps to 0, which keeps
            // the whole name; "hero/left_arm" becomes "left arm".
            std::replace(name.begin(), name.end(), '_', ' ');
            // The darker box shows as a one pixel rim around the lighter one.
            page.fillRoundRect(x0, y0, x1, y1, std::min(r.w, r.h) / 5.f, shade(c, 0.75f));
            page.fillRoundRect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, std::min(r.w, r.h) / 5.f, c);
            page.label(name, x0 + 1, y0 + 1, x1 - 1, y1 - 1, contrastText(c), 20);
        }
    }
    // The picture goes first and the JSON last; a failure returns at once and leaves earlier files
    // in place.
    if (!page.writePng(dir / sk.pageName())) return "cannot write " + sk.pageName();
    for (const auto& [name, text] : {std::pair{sk.atlasName(), files.atlas}, std::pair{sk.jsonName(), files.json}}) {
        // Written under a temporary name, then renamed, so a failed write does not truncate an
        // existing file. The inner block closes the stream before the rename.
        const fs::path tmp = dir / (name + ".part");
        {
            std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
            o << text;
            if (!o) return "cannot write " + name;
        }
        // With an error code, rename reports failure without throwing, so it can be returned as a
        // message.
        std::error_code ec;
        fs::rename(tmp, dir / name, ec);
        if (ec) return "cannot move " + name + " into place";
    }
    return {};
}

}  // namespace resgen
