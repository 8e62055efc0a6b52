/*
 * Keeps parsed skeletons in a static in-memory table, with a persistent index in the settings
 * store. A lookup goes from the atlas path to a flag, then to a slot number, and is checked
 * against the table itself. A miss parses the files, fills the next slot and appends the path to a
 * numbered list. The reset at launch walks that list to clear the flags, because the store
 * outlives the process and the table does not.
 */
#include "toolkit/SpineDataCache.h"

#include <algorithm>
#include <array>

#include "eng/Atlas.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/SkeletonData.h"
#include "eng/SkeletonJson.h"
#include "eng/SkeletonNode.h"
#include "eng/UserDefault.h"

namespace {

struct Slot {
    std::shared_ptr<const eng::SkeletonData> data;
    std::shared_ptr<const eng::Atlas> atlas;  // kept alive with the data that refers to it
    std::string atlasPath;
};

std::array<Slot, SpineDataCache::kSlots>& table() {
    static std::array<Slot, SpineDataCache::kSlots> slots;
    return slots;
}

eng::UserDefault& settings() { return *eng::UserDefault::getInstance(); }

std::string flagKey(const std::string& atlasPath) { return "SpineDataFlag_" + atlasPath; }
std::string indexKey(const std::string& atlasPath) { return "SpineDataIndexNumber_" + atlasPath; }

void writeInt(const std::string& key, int value) {
    settings().setIntegerForKey(key, value);
    settings().flush();
}

// Parses the two files; null (reported through the assertion log) when either cannot be read.
std::shared_ptr<const eng::SkeletonData> parse(const std::string& jsonPath, const std::string& atlasPath, float scale,
                                               std::shared_ptr<const eng::Atlas>& atlasOut) {
    // The atlas comes first because reading the skeleton needs it. The out parameter is set only
    // on success, so a failed parse leaves the caller's pointer empty.
    std::shared_ptr<eng::Atlas> atlas = eng::Atlas::load(atlasPath);
    if (!atlas) {
        eng::logAssert(false, "Error reading atlas file.");
        return nullptr;
    }
    const std::optional<std::string> json = eng::FileUtils::getInstance()->getStringFromFile(jsonPath);
    if (!json) {
        eng::reportMissingResource(jsonPath);
        eng::logAssert(false, "Error reading skeleton data file.");
        return nullptr;
    }
    eng::SkeletonReadResult read = eng::readSkeletonJson(*json, atlas, scale);
    if (!read.data) {
        eng::logAssert(false, read.error.empty() ? "Error reading skeleton data file." : read.error);
        return nullptr;
    }
    atlasOut = std::move(atlas);
    return read.data;
}

}  // namespace

void SpineDataCache::resetRegistry() {
    // The counter is the number after the last entry: with three paths listed it is 1003, and
    // entries 1000 to 1002 are walked. The cap bounds the walk at 200 entries.
    const int end = std::min(settings().getIntegerForKey("SpineResetData"), kRegistryLimit);
    for (int i = kFirstRegistryNumber; i < end; ++i) {
        const std::string path = settings().getStringForKey(std::to_string(i));
        settings().setBoolForKey(flagKey(path), false);
        settings().flush();
    }
    // Numbering starts at 1 because lookups treat 0 as no slot, which leaves slots 1 to 199 for
    // use.
    writeInt("SpineIndex", 1);
    settings().setBoolForKey("IsAppOpenFirsTime_Spine", false);
    settings().flush();
    writeInt("SpineResetData", kFirstRegistryNumber);
}

std::shared_ptr<const eng::SkeletonData> SpineDataCache::dataFor(const std::string& jsonPath,
                                                                 const std::string& atlasPath, float scale) {
    auto& slots = table();
    if (settings().getBoolForKey(flagKey(atlasPath))) {
        const int n = settings().getIntegerForKey(indexKey(atlasPath));
        // A flag can outlive its slot (a store from another run): only real data is a hit.
        if (n > 0 && n < kSlots && slots[n].data && slots[n].atlasPath == atlasPath) {
            eng::log("%s Created From Cache Animations ", atlasPath.c_str());
            return slots[n].data;
        }
    }

    std::shared_ptr<const eng::Atlas> atlas;
    std::shared_ptr<const eng::SkeletonData> data = parse(jsonPath, atlasPath, scale, atlas);
    if (!data) return nullptr;

    const int n = settings().getIntegerForKey("SpineIndex");
    // The skeleton still works when no slot is free; it is just parsed anew on each request. The
    // log line appears once per process.
    if (n <= 0 || n >= kSlots) {
        static bool warned = false;
        if (!warned) eng::log("SpineDataCache: table full, %s is not cached", atlasPath.c_str());
        warned = true;
        return data;
    }
    settings().setBoolForKey(flagKey(atlasPath), true);
    settings().flush();
    slots[n] = Slot{data, atlas, atlasPath};
    writeInt(indexKey(atlasPath), n);
    writeInt("SpineIndex", n + 1);
    // Appends the path under the next number, so a first entry goes under "1000" and the counter
    // becomes 1001. A path left off this list would keep its flag through the next reset.
    const int r = settings().getIntegerForKey("SpineResetData");
    settings().setStringForKey(std::to_string(r), atlasPath);
    settings().flush();
    writeInt("SpineResetData", r + 1);
    return data;
}

// The settings are left as they are. Flags that remain set then point at empty slots, which the
// lookup rejects, so the files are parsed again.
void SpineDataCache::clearTable() { table().fill(Slot{}); }

void SpineDataCache::install() { eng::SkeletonNode::setDataProvider(&SpineDataCache::dataFor); }
