/*
 * Shares textures by file name or by a caller's key, so an image is decoded and uploaded once for
 * as long as its entry stays. The map holds one reference to each texture, and the lookups hand
 * out plain pointers without adding another. A failed load is not stored: the caller gets an empty
 * texture instead of null, and the next request tries again.
 */
#include "eng/TextureCache.h"

#include <iterator>

#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Log.h"

namespace eng {
namespace {

Texture2D* emptyTexture() {
    return createNeverNull<Texture2D>([](Texture2D& texture) { texture.initEmpty(); });
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

Texture2D* TextureCache::addImage(const std::string& file) {
    if (auto it = textures_.find(file); it != textures_.end()) return it->second.get();
    auto* image = new Image();
    const bool loaded = image->initWithImageFile(file);
    // Copied now because the image that holds the error text is released before the report.
    const std::string why = loaded ? "cannot make a texture of it" : image->getError();
    Texture2D* texture = nullptr;
    if (loaded) {
        auto* made = new Texture2D();
        if (made->initWithImage(image)) {
            made->setSourceName(file);
            textures_[file] = RefPtr<Texture2D>::adopt(made);
            texture = made;
        } else {
            made->release();
        }
    }
    image->release();
    if (!texture) {
        // Tells a file that is there but unusable from one that is absent.
        if (FileUtils::getInstance()->isFileExist(file)) reportUndecodableResource(file, why);
        else reportMissingResource(file);
        return emptyTexture();
    }
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key) {
    // A known key wins, and the image passed in is then not looked at.
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    auto* texture = new Texture2D();
    if (!texture->initWithImage(image)) {
        texture->release();
        return emptyTexture();
    }
    textures_[key] = RefPtr<Texture2D>::adopt(texture);
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    const auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::removeUnusedTextures() {
    // A count of 1 means the map's own reference is the last one.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeTexture(Texture2D* texture) {
    // Compares addresses only, so a pointer the cache does not hold removes nothing.
    std::erase_if(textures_, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& key) { textures_.erase(key); }

}  // namespace eng
