// The texture cache's sharing and purging rules.
#include "RenderTestFixture.h"

#include <fstream>

#include "eng/Sprite.h"

namespace {

using eng::TextureCache;

class TextureCacheRules : public test::RenderLogicTest {};

TEST_F(TextureCacheRules, SameFileSharesOneTexture) {
    writePng("a.png", 4, 4);
    TextureCache* cache = TextureCache::getInstance();
    EXPECT_EQ(cache->addImage("a.png"), cache->addImage("a.png"));
    EXPECT_EQ(cache->getTextureForKey("a.png"), cache->addImage("a.png"));
}

TEST_F(TextureCacheRules, RemoveAllDropsOnlyTheCachesReferences) {
    writePng("a.png", 4, 4);
    TextureCache* cache = TextureCache::getInstance();
    eng::Sprite* s = eng::Sprite::create("a.png");
    s->retain();
    eng::Texture2D* before = s->getTexture();
    const unsigned refs = before->getReferenceCount();
    cache->removeAllTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
    EXPECT_EQ(s->getTexture(), before);  // still alive and held by the sprite
    EXPECT_EQ(before->getReferenceCount(), refs - 1);
    EXPECT_EQ(before->getContentSize(), eng::Size(4, 4));
    // A later addImage loads the file again.
    EXPECT_NE(cache->addImage("a.png"), before);
    s->release();
}

TEST_F(TextureCacheRules, RemoveUnusedKeepsTexturesSomeoneHolds) {
    writePng("held.png", 4, 4);
    writePng("loose.png", 4, 4);
    TextureCache* cache = TextureCache::getInstance();
    eng::Sprite* s = eng::Sprite::create("held.png");
    s->retain();
    cache->addImage("loose.png");
    eng::AutoreleasePool::drain();
    cache->removeUnusedTextures();
    EXPECT_NE(cache->getTextureForKey("held.png"), nullptr);
    EXPECT_EQ(cache->getTextureForKey("loose.png"), nullptr);
    s->release();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheRules, MissingFileIsNotCachedSoItCanAppearLater) {
    TextureCache* cache = TextureCache::getInstance();
    eng::Texture2D* empty = cache->addImage("later.png");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isEmpty());
    EXPECT_EQ(cache->getTextureCount(), 0u);
    writePng("later.png", 6, 2);
    EXPECT_EQ(cache->addImage("later.png")->getContentSize(), eng::Size(6, 2));
}

// A file that is there but does not decode says so, with the reason, and still counts as
// missing for the harness; an absent one is a missing resource. Each once, however often asked.
TEST_F(TextureCacheRules, BrokenFileSaysCannotDecodeAndCountsAsMissing) {
    std::ofstream(folder_ / "broken.png") << "not a png";
    std::vector<std::string> lines;
    auto old = eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(TextureCache::getInstance()->addImage("broken.png")->isEmpty());
        EXPECT_TRUE(TextureCache::getInstance()->addImage("absent.png")->isEmpty());
    }
    eng::setLogSink(old);
    EXPECT_EQ(eng::missingResources(), (std::vector<std::string>{"broken.png", "absent.png"}));
    EXPECT_EQ(lines, (std::vector<std::string>{"cannot decode broken.png: not a PNG", "missing resource: absent.png"}));
}

}  // namespace
