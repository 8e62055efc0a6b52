// Texture atlas text through the atlas reader, then every region looked up by name; its
// message about a bad atlas checked as the trace would write it.
#include "FuzzSupport.h"
#include "eng/Atlas.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::serialiseLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::AtlasParseResult parsed = eng::parseAtlas(fuzz::asText(data, size));
    if (!parsed.atlas) {
        fuzz::checkMessage(parsed.error);
        return 0;
    }
    eng::AtlasData& atlas = *parsed.atlas;
    for (std::size_t page = 0; page < atlas.pages.size(); ++page) atlas.setPageSize(static_cast<int>(page), 64, 32);
    for (const auto& region : atlas.regions) (void)atlas.findRegion(region.name, region.index);
    return 0;
}
