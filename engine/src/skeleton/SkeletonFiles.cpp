// Skeleton data from a JSON file and an atlas file.
#include "eng/Atlas.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/SkeletonJson.h"

namespace eng {

SkeletonReadResult readSkeletonFiles(const std::string& jsonPath, const std::string& atlasPath, float scale) {
    // Loaded first because the attachments look up their regions in it. If it fails, the JSON file
    // is not opened at all.
    std::shared_ptr<const Atlas> atlas = Atlas::load(atlasPath);
    if (!atlas) return {nullptr, "Error reading atlas file."};
    const auto text = FileUtils::getInstance()->getStringFromFile(jsonPath);
    if (!text) {
        reportMissingResource(jsonPath);
        return {nullptr, "Error reading skeleton data file."};
    }
    SkeletonReadResult r = readSkeletonJson(*text, std::move(atlas), scale);
    // A failure without its own text gets a general one, so callers without data have something to
    // show.
    if (!r.data && r.error.empty()) r.error = "Error reading skeleton data file.";
    return r;
}

}  // namespace eng
