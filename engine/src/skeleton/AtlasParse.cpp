// Text atlas parsing: pages, regions and their UVs, both field generations.
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "eng/Atlas.h"
#include "eng/Excerpt.h"

namespace eng {
namespace {

// Thrown by the helpers below and turned into an error text in parseAtlas(), so it does not leave
// that function.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Stripping '\r' as well lets files with Windows line endings parse like the others. The result is
// a view into the same text.
std::string_view trim(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Returns at least one part, even for an empty value, which is why parseAtlas() can read the first
// value without a size check. "2, 4" gives "2" and "4"; "2," gives "2" and an empty part. The
// parts are views and need the atlas text to stay alive.
std::vector<std::string_view> splitValues(std::string_view value) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = value.find(',', start);
        parts.push_back(trim(value.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return parts;
}

std::string lineError(int line, const std::string& what) {
    return "atlas line " + std::to_string(line) + ": " + what;
}

int toInt(std::string_view s, int line, std::string_view key) {
    int value = 0;
    // from_chars accepts a minus sign but not a plus, so a leading plus is removed by hand.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole text has to be consumed: "1.5" stops at the point and fails, as do an empty value
    // and a number too large for int.
    if (ec != std::errc() || end != s.data() + s.size())
        throw ParseError(lineError(line, quoted(key) + " expects whole numbers, got " + quoted(s)));
    return value;
}

// The count must match exactly, so callers can index the result without checking it.
std::vector<int> toInts(const std::vector<std::string_view>& parts, std::size_t count, int line, std::string_view key) {
    if (parts.size() != count)
        throw ParseError(lineError(line, quoted(key) + " expects " + std::to_string(count) + " values, got " +
                                             std::to_string(parts.size())));
    std::vector<int> out;
    for (auto p : parts) out.push_back(toInt(p, line, key));
    return out;
}

AtlasFilter toFilter(std::string_view s, int line) {
    static constexpr std::pair<std::string_view, AtlasFilter> kFilters[] = {
        {"Nearest", AtlasFilter::Nearest},
        {"Linear", AtlasFilter::Linear},
        {"MipMap", AtlasFilter::MipMap},
        {"MipMapNearestNearest", AtlasFilter::MipMapNearestNearest},
        {"MipMapLinearNearest", AtlasFilter::MipMapLinearNearest},
        {"MipMapNearestLinear", AtlasFilter::MipMapNearestLinear},
        {"MipMapLinearLinear", AtlasFilter::MipMapLinearLinear},
    };
    // The match is exact and case-sensitive; "linear" is an unknown filter.
    for (const auto& [name, filter] : kFilters)
        if (name == s) return filter;
    throw ParseError(lineError(line, "unknown filter " + quoted(s)));
}

bool toBool(std::string_view s, int line, std::string_view key) {
    if (s == "true") return true;
    if (s == "false") return false;
    throw ParseError(lineError(line, quoted(key) + " expects true or false, got " + quoted(s)));
}

// The packed rectangle has its sides swapped when the region lies sideways. A 30 by 10 region at
// the origin, turned by 90 on a 100 by 100 page, covers 10 by 30, so u2 is 0.1 and v2 is 0.3. An
// unknown page size counts as 1, which leaves the UVs in pixels until setPageSize() supplies the
// real one.
void computeUVs(AtlasRegion& r, const AtlasPage& page) {
    const bool sideways = r.degrees == 90 || r.degrees == 270;
    const float pw = page.width > 0 ? static_cast<float>(page.width) : 1.0f;
    const float ph = page.height > 0 ? static_cast<float>(page.height) : 1.0f;
    const int packedW = sideways ? r.height : r.width;
    const int packedH = sideways ? r.width : r.height;
    r.u = static_cast<float>(r.x) / pw;
    r.v = static_cast<float>(r.y) / ph;
    r.u2 = static_cast<float>(r.x + packedW) / pw;
    r.v2 = static_cast<float>(r.y + packedH) / ph;
}

// Region fields as read; the size pairs are resolved when the region is complete.
struct PendingRegion {
    AtlasRegion region;
    // These flags record that the fields were given at all, since 0 is a valid position and cannot
    // mark a missing one.
    bool hasBounds = false, hasOriginal = false;
    // Line of the region's name, used when the fault shows only once the region is complete.
    int line = 0;
};

// Moves the region out of pending, so callers reset their pending region right afterwards. The
// page passed in has to be the one the region was opened on, as its size goes into the UVs.
void finishRegion(PendingRegion& pending, const AtlasPage& page, AtlasData& atlas) {
    AtlasRegion& r = pending.region;
    if (!pending.hasBounds) throw ParseError(lineError(pending.line, "region " + quoted(r.name) + " has no position (xy or bounds)"));
    // Without an original size the image counts as untrimmed, so its full size is the packed one.
    if (!pending.hasOriginal) {
        r.originalWidth = r.width;
        r.originalHeight = r.height;
    }
    computeUVs(r, page);
    atlas.regions.push_back(std::move(r));
}

}  // namespace

std::array<AtlasUV, 4> AtlasRegion::cornerUVs() const {
    // The page rectangle's corners in the same order as the image's: BL, TL, TR, BR.
    const std::array<AtlasUV, 4> pageCorners = {AtlasUV{u, v2}, AtlasUV{u, v}, AtlasUV{u2, v}, AtlasUV{u2, v2}};
    // A counter-clockwise turn by 90 degrees carries each image corner one place back.
    const int shift = ((degrees / 90) % 4 + 4) % 4;
    std::array<AtlasUV, 4> out;
    // Turned by 90 the shift is 1, so the image's bottom left corner (i = 0) reads pageCorners[3],
    // the page rectangle's bottom right. With no turn each corner reads its own place.
    for (int i = 0; i < 4; ++i) out[i] = pageCorners[(i + 4 - shift) % 4];
    return out;
}

AtlasUV AtlasRegion::imageUV(float s, float t) const {
    // From the untrimmed image to the packed rectangle (0..1, right and down).
    const float ow = originalWidth > 0 ? static_cast<float>(originalWidth) : 1.0f;
    // Sizes of 0 or less count as 1 here as well, which keeps the divisions below finite.
    const float oh = originalHeight > 0 ? static_cast<float>(originalHeight) : 1.0f;
    const float w = width > 0 ? static_cast<float>(width) : 1.0f;
    const float h = height > 0 ? static_cast<float>(height) : 1.0f;
    // offsetY counts from the bottom of the untrimmed image while t runs down from the top, so the
    // gap above is what is left. With an original height of 50, an offset of 5 and a packed height
    // of 30, the gap is 15.
    const float topGap = oh - static_cast<float>(offsetY) - h;
    // For an original width of 100, an offset of 10 and a packed width of 80, s = 0.5 gives (50 -
    // 10) / 80 = 0.5. Points in the trimmed border come out below 0 or above 1 and are not
    // clamped.
    const float ps = (s * ow - static_cast<float>(offsetX)) / w;
    const float pt = (t * oh - topGap) / h;
    const auto c = cornerUVs();
    const AtlasUV& tl = c[1];
    const AtlasUV& tr = c[2];
    const AtlasUV& bl = c[0];
    // Steps from the top left corner along the image's own right and down edges. Since cornerUVs()
    // has already turned the corners, the same formula serves every rotation.
    return {tl.u + ps * (tr.u - tl.u) + pt * (bl.u - tl.u), tl.v + ps * (tr.v - tl.v) + pt * (bl.v - tl.v)};
}

// Name and index must both match, as several regions may share a name; the first match in file
// order wins.
const AtlasRegion* AtlasData::findRegion(std::string_view name, int index) const {
    for (const AtlasRegion& r : regions)
        if (r.name == name && r.index == index) return &r;
    return nullptr;
}

void AtlasData::setPageSize(int page, int width, int height) {
    if (page < 0 || page >= static_cast<int>(pages.size())) return;
    pages[static_cast<std::size_t>(page)].width = width;
    pages[static_cast<std::size_t>(page)].height = height;
    // The UVs were divided by the old size, so every region on this page is computed again. UVs
    // copied out of the regions earlier keep their old values.
    for (AtlasRegion& r : regions)
        if (r.page == page) computeUVs(r, pages[static_cast<std::size_t>(page)]);
}

// Reads line by line. A line without a colon is a name and one with a colon is a property of the
// page or region opened last. A name at the start or after a blank line opens a page; other names
// open regions on that page. A ParseError drops everything read so far and returns only its text.
AtlasParseResult parseAtlas(std::string_view text) {
    auto atlas = std::make_shared<AtlasData>();
    try {
        enum class In { Nothing, Page, Region } in = In::Nothing;
        bool afterBlank = true;  // the next name opens a page
        std::optional<PendingRegion> region;
        int lineNo = 0;
        std::size_t pos = 0;
        while (pos <= text.size()) {
            const std::size_t nl = text.find('\n', pos);
            const std::string_view raw = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
            // Moving past the end after the last line stops the loop, while pos equal to the size
            // still allows one final, possibly empty line.
            pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
            ++lineNo;
            const std::string_view line = trim(raw);
            if (line.empty()) {
                if (region) finishRegion(*region, atlas->pages.back(), *atlas);
                region.reset();
                afterBlank = true;
                continue;
            }
            const std::size_t colon = line.find(':');
            if (colon == std::string_view::npos) {
                // The previous region is completed before a page can be added below, so
                // pages.back() is still the page it belongs to.
                if (region) finishRegion(*region, atlas->pages.back(), *atlas);
                region.reset();
                if (afterBlank) {
                    atlas->pages.push_back(AtlasPage{});
                    atlas->pages.back().name = std::string(line);
                    in = In::Page;
                    afterBlank = false;
                } else {
                    region.emplace();
                    region->region.name = std::string(line);
                    // Index of the page opened last. A page name always comes first, because
                    // afterBlank starts out true.
                    region->region.page = static_cast<int>(atlas->pages.size()) - 1;
                    region->line = lineNo;
                    in = In::Region;
                }
                continue;
            }
            const std::string_view key = trim(line.substr(0, colon));
            const auto values = splitValues(trim(line.substr(colon + 1)));
            if (in == In::Nothing) throw ParseError(lineError(lineNo, "property " + quoted(key) + " before any page name"));
            if (in == In::Page) {
                AtlasPage& page = atlas->pages.back();
                if (key == "size") {
                    const auto v = toInts(values, 2, lineNo, key);
                    page.width = v[0];
                    page.height = v[1];
                } else if (key == "format") {
                    page.format = std::string(values.at(0));
                } else if (key == "filter") {
                    if (values.size() != 2) throw ParseError(lineError(lineNo, "\"filter\" expects 2 values"));
                    page.minFilter = toFilter(values[0], lineNo);
                    page.magFilter = toFilter(values[1], lineNo);
                } else if (key == "repeat") {
                    const std::string_view r = values.at(0);
                    // Any other value, such as "none", leaves both directions without repeat.
                    page.repeatX = r == "x" || r == "xy";
                    page.repeatY = r == "y" || r == "xy";
                } else if (key == "pma") {
                    page.pma = toBool(values.at(0), lineNo, key);
                }
                continue;
            }
            AtlasRegion& r = region->region;
            if (key == "xy") {
                const auto v = toInts(values, 2, lineNo, key);
                r.x = v[0];
                r.y = v[1];
                region->hasBounds = true;
            } else if (key == "size") {
                const auto v = toInts(values, 2, lineNo, key);
                r.width = v[0];
                // The size alone does not set hasBounds: a region still needs "xy", or "bounds",
                // which carries position and size in one line.
                r.height = v[1];
            } else if (key == "bounds") {
                const auto v = toInts(values, 4, lineNo, key);
                r.x = v[0];
                r.y = v[1];
                r.width = v[2];
                r.height = v[3];
                region->hasBounds = true;
            } else if (key == "orig") {
                const auto v = toInts(values, 2, lineNo, key);
                r.originalWidth = v[0];
                r.originalHeight = v[1];
                region->hasOriginal = true;
            } else if (key == "offset") {
                const auto v = toInts(values, 2, lineNo, key);
                r.offsetX = v[0];
                r.offsetY = v[1];
            } else if (key == "offsets") {
                const auto v = toInts(values, 4, lineNo, key);
                r.offsetX = v[0];
                r.offsetY = v[1];
                r.originalWidth = v[2];
                r.originalHeight = v[3];
                // "offsets" does the work of "offset" and "orig" together, so it also marks the
                // original size as given.
                region->hasOriginal = true;
            } else if (key == "rotate") {
                const std::string_view rv = values.at(0);
                // Besides true and false a number of degrees is allowed, limited to 0, 90, 180 and
                // 270; 45, -90 and 360 are all refused. cornerUVs() can express quarter turns
                // only.
                if (rv == "true") r.degrees = 90;
                else if (rv == "false") r.degrees = 0;
                else {
                    const int d = toInt(rv, lineNo, key);
                    if (d % 90 != 0 || d < 0 || d >= 360)
                        throw ParseError(lineError(lineNo, "unsupported rotation of " + excerpt(rv) + " degrees"));
                    r.degrees = d;
                }
            } else if (key == "index") {
                r.index = toInt(values.at(0), lineNo, key);
            } else if (key == "split") {
                r.splits = toInts(values, 4, lineNo, key);
            } else if (key == "pad") {
                r.pads = toInts(values, 4, lineNo, key);
            }
            // Other keys are skipped.
        }
        // Completes a region that ends with the text, when no newline or blank line follows its
        // last property.
        if (region) finishRegion(*region, atlas->pages.back(), *atlas);
    } catch (const ParseError& e) {
        return {nullptr, e.what()};
    }
    return {std::move(atlas), {}};
}

}  // namespace eng
