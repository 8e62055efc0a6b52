#pragma once
// The per-process table of parsed skeleton data, so that a skeleton built again (every visit
// of a level) reads no file. Its registry (which atlas sits in which slot) is kept in the
// settings store and cleared at every launch.
#include <memory>
#include <string>

namespace eng {
struct SkeletonData;
}

class SpineDataCache {
public:
    static constexpr int kSlots = 200;
    static constexpr int kFirstRegistryNumber = 1000;
    // The reset never walks further than this, whatever a damaged store says.
    static constexpr int kRegistryLimit = 1200;

    // Clears the registry left by an earlier process (the launch calls it).
    static void resetRegistry();
    // Makes skeleton nodes built from files go through the cache.
    static void install();
    // The data for (json, atlas, scale): from the table when the registry says the atlas is
    // there, else parsed, put in the next slot and registered. Null when the files cannot be read.
    static std::shared_ptr<const eng::SkeletonData> dataFor(const std::string& jsonPath, const std::string& atlasPath,
                                                            float scale);
    // Empties the table (tests start a new "process").
    static void clearTable();
};
