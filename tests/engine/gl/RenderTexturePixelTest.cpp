// Render textures with GL: round trip of a known picture, showing one as a node, keeping
// content without a clear, and the saved PNG.
#include "GlPixelFixture.h"

#include <filesystem>
#include <fstream>

#include "eng/FileUtils.h"
#include "eng/LayerColor.h"
#include "eng/Scene.h"

namespace {

using test::near;
using test::pixel;
using test::Rgba;

// A 16 x 16 picture, row 0 the top: four 8 x 8 quadrants of different colours.
constexpr Rgba kTopLeft{255, 0, 0, 255}, kTopRight{0, 255, 0, 255}, kBottomLeft{0, 0, 255, 255},
    kBottomRight{255, 255, 0, 255};

// Builds one known picture as an image and as a sprite, and checks it at four points. Each
// quadrant has its own colour, so a flip on either axis or a swap of the two shows up as a wrong
// colour.
class RenderTextures : public test::GlPixelTest {
protected:
    eng::Image* quadrants() {
        std::vector<std::uint8_t> rgba(16 * 16 * 4);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // For example (12, 3) is in the upper half and right of x = 8, so it is green.
                const Rgba c = y < 8 ? (x < 8 ? kTopLeft : kTopRight) : (x < 8 ? kBottomLeft : kBottomRight);
                std::uint8_t* p = &rgba[(y * 16 + x) * 4];
                p[0] = static_cast<std::uint8_t>(c.r);
                p[1] = static_cast<std::uint8_t>(c.g);
                p[2] = static_cast<std::uint8_t>(c.b);
                p[3] = static_cast<std::uint8_t>(c.a);
            }
        auto* image = new eng::Image();
        // Each alpha is 255, so straight and premultiplied values are the same and the picture can
        // be compared directly after its round trip.
        image->initWithRawData(rgba.data(), 16, 16, true);
        image->autorelease();
        return image;
    }
    eng::Sprite* quadrantSprite() {
        auto* texture = new eng::Texture2D();
        texture->initWithImage(quadrants());
        texture->autorelease();
        eng::Sprite* s = eng::Sprite::createWithTexture(texture);
        s->setAnchorPoint(eng::Vec2(0, 0));
        return s;
    }
    void expectQuadrants(eng::Image* image, int size) {
        // Probes the quadrant centres: for size 16, q is 4 and h is 8, which gives the coordinates
        // 4 and 12.
        const int q = size / 4, h = size / 2;
        EXPECT_TRUE(near(pixel(image, q, q), kTopLeft));
        EXPECT_TRUE(near(pixel(image, h + q, q), kTopRight));
        EXPECT_TRUE(near(pixel(image, q, h + q), kBottomLeft));
        EXPECT_TRUE(near(pixel(image, h + q, h + q), kBottomRight));
    }
};

TEST_F(RenderTextures, KnownPictureComesBackUprightAndExact) {
    eng::Image* back = drawInto(16, 16, {quadrantSprite()});
    ASSERT_EQ(back->getWidth(), 16);
    eng::Image* original = quadrants();
    // Counting the differences gives one message with a total instead of up to 256 separate
    // failures.
    int differing = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (!near(pixel(back, x, y), pixel(original, x, y))) ++differing;
    EXPECT_EQ(differing, 0);
}

TEST_F(RenderTextures, UnflippedReadBackIsInGlRowOrder) {
    eng::RenderTexture* rt = eng::RenderTexture::create(16, 16);
    rt->beginWithClear(0, 0, 0, 0);
    rt->visitNode(quadrantSprite());
    rt->end();
    // GL stores the bottom row first, so without the flip (4, 4) lies in the lower left quadrant;
    // a flipped read would find red there.
    eng::Image* glOrder = rt->newImage(false);
    EXPECT_TRUE(near(pixel(glOrder, 4, 4), kBottomLeft));
}

TEST_F(RenderTextures, ShownAsANodeThePictureIsUpright) {
    eng::RenderTexture* first = eng::RenderTexture::create(16, 16);
    first->beginWithClear(0, 0, 0, 0);
    first->visitNode(quadrantSprite());
    first->end();
    // The position is that of the centre, so the picture covers 8..23 on both axes. (12, 12) is
    // then its own pixel (4, 4), and (4, 4) lies outside it. Its drawing was queued before that of
    // the outer target, so the content is there when it is sampled.
    first->setPosition(16, 16);  // centred in a 32 x 32 target
    eng::Image* image = drawInto(32, 32, {first});
    EXPECT_TRUE(near(pixel(image, 12, 12), kTopLeft));
    EXPECT_TRUE(near(pixel(image, 20, 20), kBottomRight));
    EXPECT_TRUE(near(pixel(image, 4, 4), {0, 0, 0, 0}));
}

TEST_F(RenderTextures, BeginWithoutClearKeepsTheContent) {
    eng::RenderTexture* rt = eng::RenderTexture::create(16, 16);
    rt->beginWithClear(0, 0, 0, 0);
    rt->visitNode(quadrantSprite());
    rt->end();
    eng::Sprite* eraser = eng::Sprite::createWithTexture(test::solidTexture(8, 8, {255, 255, 255, 255}));
    eraser->setAnchorPoint(eng::Vec2(0, 0));
    // The result is destination * (1 - source alpha). The eraser's alpha of 1 therefore clears
    // colour and alpha alike, and its white never shows.
    eraser->setBlendFunc(eng::blend::ZERO, eng::blend::ONE_MINUS_SRC_ALPHA);
    // A plain begin must not clear: the three quadrants the eraser does not touch have to survive
    // from the first pass.
    rt->begin();
    rt->visitNode(eraser);  // erases the lower-left quadrant only
    rt->end();
    renderer().render();
    eng::Image* image = rt->newImage();
    EXPECT_TRUE(near(pixel(image, 4, 12), {0, 0, 0, 0}));
    EXPECT_TRUE(near(pixel(image, 4, 4), kTopLeft));
    EXPECT_TRUE(near(pixel(image, 12, 12), kBottomRight));
}

TEST_F(RenderTextures, ReadBackRendersWhatIsQueuedFirst) {
    eng::RenderTexture* rt = eng::RenderTexture::create(16, 16);
    rt->beginWithClear(0, 0, 0, 0);
    rt->visitNode(quadrantSprite());
    rt->end();
    expectQuadrants(rt->newImage(), 16);  // no explicit render
}

TEST_F(RenderTextures, SavedWindowPictureIsUprightRgbAt1024By768) {
    eng::Scene* scene = eng::Scene::create();
    eng::LayerColor* band = eng::LayerColor::create({255, 0, 0, 255}, 1024, 100);
    // 668 + 100 = 768, so the band ends exactly at the top edge and fills image rows 0..99.
    band->setPosition(0, 668);  // along the top edge
    scene->addChild(band);
    eng::RenderTexture* rt = eng::RenderTexture::create(1024, 768);
    rt->setPosition(512, 384);
    rt->beginWithClear(0, 0, 0, 0);
    rt->visitNode(scene);
    rt->end();
    renderer().render();
    // The process id keeps test runs that go on at the same time from writing to one file.
    const std::string path = (std::filesystem::temp_directory_path() / ("eng-gl-save-" + std::to_string(::getpid()) + ".png")).string();
    ASSERT_TRUE(rt->saveToFile(path, eng::RenderTexture::ImageFormat::PNG, true));

    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    // A PNG starts with an 8-byte signature and the header chunk's length and type, so its width
    // begins at byte 16. The highest index read below is 25.
    ASSERT_GT(bytes.size(), 26u);
    // The sizes are stored big-endian: 1024 is 0, 0, 4, 0 and 768 is 0, 0, 3, 0.
    EXPECT_EQ((bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19], 1024);
    EXPECT_EQ((bytes[20] << 24) | (bytes[21] << 16) | (bytes[22] << 8) | bytes[23], 768);
    EXPECT_EQ(bytes[25], 2);  // RGB, no alpha
    auto* loaded = new eng::Image();
    // Decodes the bytes read above, so the pixels checked next are those that reached the disk.
    ASSERT_TRUE(loaded->initWithImageData(bytes.data(), bytes.size()));
    EXPECT_FALSE(loaded->hasAlpha());
    EXPECT_TRUE(near(pixel(loaded, 500, 10), {255, 0, 0, 255}));   // the top rows are the band
    EXPECT_TRUE(near(pixel(loaded, 500, 700), {0, 0, 0, 255}));    // transparent saved as black
    // This image was not given to the pool, so its reference is dropped by hand.
    loaded->release();
    std::filesystem::remove(path);
}

}  // namespace
