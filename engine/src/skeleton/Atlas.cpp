// An atlas with its page textures, loaded through the texture cache.
#include "eng/Atlas.h"

#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "eng/Texture2D.h"
#include "eng/TextureCache.h"

namespace eng {

Atlas::Atlas(std::shared_ptr<const AtlasData> data) : data_(std::move(data)) {}

Atlas::Atlas(std::shared_ptr<const AtlasData> data, std::vector<Texture2D*> pageTextures) : data_(std::move(data)) {
    for (Texture2D* t : pageTextures) textures_.emplace_back(t);
}

Atlas::~Atlas() = default;

// The result is null for a page out of range and also for a page whose image did not load, so
// callers have to check it.
Texture2D* Atlas::texture(int page) const {
    if (page < 0 || static_cast<std::size_t>(page) >= textures_.size()) return nullptr;
    return textures_[static_cast<std::size_t>(page)].get();
}

std::shared_ptr<Atlas> Atlas::load(const std::string& atlasPath) {
    const auto text = FileUtils::getInstance()->getStringFromFile(atlasPath);
    if (!text) {
        reportMissingResource(atlasPath);
        return nullptr;
    }
    AtlasParseResult parsed = parseAtlas(*text);
    if (!parsed.atlas) {
        log("skeleton: %s: %s", atlasPath.c_str(), parsed.error.c_str());
        return nullptr;
    }
    // Page images sit beside the atlas file.
    const std::size_t slash = atlasPath.find_last_of('/');
    // The slash is kept, so "ui/hero.atlas" gives "ui/" and a bare "hero.atlas" gives an empty
    // prefix; either can be joined directly to the page name.
    const std::string folder = slash == std::string::npos ? std::string() : atlasPath.substr(0, slash + 1);
    std::vector<Texture2D*> textures;
    AtlasData& data = *parsed.atlas;
    for (std::size_t i = 0; i < data.pages.size(); ++i) {
        Texture2D* t = TextureCache::getInstance()->addImage(folder + data.pages[i].name);
        // An atlas without page sizes has UVs still in pixels. The loaded image supplies the size,
        // and setPageSize() recomputes the UVs before anything reads them.
        if (t && (data.pages[i].width <= 0 || data.pages[i].height <= 0) && !t->isEmpty())
            data.setPageSize(static_cast<int>(i), t->getPixelsWide(), t->getPixelsHigh());
        // A failed image is stored as null instead of being skipped, because regions refer to
        // textures by page index and a gap would shift the later pages.
        textures.push_back(t);
    }
    return std::make_shared<Atlas>(std::move(parsed.atlas), std::move(textures));
}

}  // namespace eng
