#pragma once
// Reads skeleton data from skeleton JSON (exports 3.4 to 3.8: object and array skins, both
// curve encodings) at a given scale, resolving attachment images in an atlas.
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class Atlas;
struct SkeletonData;

struct SkeletonReadResult {
    std::shared_ptr<SkeletonData> data;  // null on failure
    std::string error;                   // what went wrong, and where
};

// `atlas` may be null: attachments then draw nothing but keep their geometry.
SkeletonReadResult readSkeletonJson(std::string_view json, std::shared_ptr<const Atlas> atlas, float scale = 1.0f);

}  // namespace eng

namespace eng {

// Loads the atlas (pages through the texture cache) and reads the JSON file. On failure the
// error is "Error reading atlas file.", the reader's own text, or "Error reading skeleton data
// file." when the JSON file cannot be read; missing files are reported as missing resources.
SkeletonReadResult readSkeletonFiles(const std::string& jsonPath, const std::string& atlasPath, float scale = 1.0f);

}  // namespace eng
