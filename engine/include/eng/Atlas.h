#pragma once
// A text texture atlas: pages (images) and the named regions packed on them. Parsing gives
// plain data (testable without GL); the page textures are resolved separately.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "eng/Ref.h"
#include "eng/Types.h"

namespace eng {

class Texture2D;

enum class AtlasFilter { Nearest, Linear, MipMap, MipMapNearestNearest, MipMapLinearNearest,
                         MipMapNearestLinear, MipMapLinearLinear };

struct AtlasPage {
    std::string name;            // image file, relative to the atlas file's folder
    int width = 0, height = 0;   // 0: take it from the image
    std::string format = "RGBA8888";
    AtlasFilter minFilter = AtlasFilter::Nearest, magFilter = AtlasFilter::Nearest;
    bool repeatX = false, repeatY = false;
    bool pma = false;            // pixels premultiplied by alpha
};

// Texture coordinates of one point of a page, origin top-left, v growing downward.
struct AtlasUV {
    float u = 0, v = 0;
    bool operator==(const AtlasUV&) const = default;
};

struct AtlasRegion {
    std::string name;
    int page = 0;                  // index into the atlas's pages
    int x = 0, y = 0;              // top-left corner on the page
    int width = 0, height = 0;     // packed size, upright (after trimming)
    int offsetX = 0, offsetY = 0;  // trimmed rectangle's distance from the untrimmed left and bottom
    int originalWidth = 0, originalHeight = 0;  // untrimmed size
    int degrees = 0;               // counter-clockwise turn on the page: 0, 90, 180 or 270
    int index = -1;                // frame of a sequence, -1 = none
    std::vector<int> splits, pads; // nine-patch values, empty when absent

    // UV rectangle on the page (u, v top-left; u2, v2 bottom-right) for a page of the given size.
    float u = 0, v = 0, u2 = 0, v2 = 0;

    // Page UVs of the upright image's corners: bottom-left, top-left, top-right, bottom-right.
    std::array<AtlasUV, 4> cornerUVs() const;
    // Page UV of a point of the untrimmed upright image given in 0..1 (s right, t down);
    // points in the trimmed border extrapolate past the packed rectangle.
    AtlasUV imageUV(float s, float t) const;
};

struct AtlasData {
    std::vector<AtlasPage> pages;
    std::vector<AtlasRegion> regions;

    // By exact name and sequence index; null when absent.
    const AtlasRegion* findRegion(std::string_view name, int index = -1) const;
    // Sets a page's size (from its image, when the file gave none) and recomputes its UVs.
    void setPageSize(int page, int width, int height);
};

struct AtlasParseResult {
    std::shared_ptr<AtlasData> atlas;  // null on failure
    std::string error;                 // names the line on failure
};
// Reads both field generations (xy/size/orig/offset and bounds/offsets/degrees).
AtlasParseResult parseAtlas(std::string_view text);

// An atlas with its page textures. Pages that cannot be loaded get empty textures.
class Atlas {
public:
    // Reads the file through FileUtils and loads each page through the texture cache.
    // Null when the file cannot be read or parsed (the reason is logged).
    static std::shared_ptr<Atlas> load(const std::string& atlasPath);
    // Data only, no textures (for tools and tests).
    explicit Atlas(std::shared_ptr<const AtlasData> data);
    Atlas(std::shared_ptr<const AtlasData> data, std::vector<Texture2D*> pageTextures);
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    const AtlasData& data() const { return *data_; }
    // The page's texture, or null when the page has none.
    Texture2D* texture(int page) const;

private:
    std::shared_ptr<const AtlasData> data_;
    std::vector<RefPtr<Texture2D>> textures_;
};

}  // namespace eng
