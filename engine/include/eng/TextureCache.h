#pragma once
// Textures shared by file name. The cache holds one reference per texture; whoever else
// holds a texture keeps it alive after the cache lets go.
#include <map>
#include <string>

#include "eng/Ref.h"
#include "eng/Texture2D.h"

namespace eng {

class Image;

class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of an image file, loaded on first use. A missing or broken file is reported
    // (eng::reportMissingResource) and gives an empty 0 x 0 texture, never null; it is not cached.
    Texture2D* addImage(const std::string& file);
    // A texture made from an image, kept under the key.
    Texture2D* addImage(Image* image, const std::string& key);
    Texture2D* getTextureForKey(const std::string& key) const;

    // Drops the cache's references only: live sprites keep their textures.
    void removeAllTextures();
    // Drops the textures nobody else holds.
    void removeUnusedTextures();
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    std::size_t getTextureCount() const { return textures_.size(); }

private:
    TextureCache() = default;
    std::map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace eng
