#pragma once
// Stand-in skeletons: Spine 3.8 JSON, a text atlas and its page picture.

#include <filesystem>
#include <string>

#include "resgen/Manifest.h"

namespace resgen {

struct AtlasRegion {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
};

struct SkeletonFiles {
    std::string json;
    std::string atlas;
    int pageWidth = 0, pageHeight = 0;
    std::vector<AtlasRegion> regions;
};

SkeletonFiles buildSkeleton(const SkeletonSpec& spec);
// Writes <base>.json, <base>.atlas and <base>_atlas.png; returns an empty string on success.
std::string makeSkeleton(const SkeletonSpec& spec, const std::filesystem::path& dir);

}  // namespace resgen
