// Render textures and images on the "none" back-end: sizes hold, read-backs are transparent,
// saving reports what really happened.
#include "RenderTestFixture.h"

#include <cstdlib>
#include <fstream>

#include "eng/RenderTexture.h"
#include "eng/ScreenCapture.h"

namespace {

// Checks render textures, screen capture and images with no drawing back-end: the fixture's SetUp
// stops whichever one is running, and these tests install none. Sizes, ownership and file output
// must therefore hold without a GPU, while pixel read-backs come out as zeros. Objects made by
// `create` live until the autorelease pool is drained, in a test or in TearDown; images made with
// `new` are released by hand. Every file goes into the fixture's temporary folder.
class NoneBackend : public test::RenderLogicTest {};

TEST_F(NoneBackend, RenderTextureKeepsItsWholeNumberSize) {
    eng::RenderTexture* rt = eng::RenderTexture::create(1024, 768);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getPixelsWide(), 1024);
    EXPECT_EQ(rt->getPixelsHigh(), 768);
    EXPECT_EQ(rt->getContentSize(), eng::Size(1024, 768));
    EXPECT_EQ(rt->getTexture()->getContentSize(), eng::Size(1024, 768));
    EXPECT_EQ(rt->getSprite()->getContentSize(), eng::Size(1024, 768));
    EXPECT_TRUE(rt->getSprite()->isFlippedY());
    // A zero side gives null, not an empty render texture, so callers have to check the result.
    EXPECT_EQ(eng::RenderTexture::create(0, 10), nullptr);
    eng::RenderTexture* photo = eng::RenderTexture::create(1024, 768, eng::PixelFormat::RGBA8888,
                                                           eng::RenderTexture::DEPTH24_STENCIL8);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getPixelsWide(), 1024);
}

TEST_F(NoneBackend, ReadBackIsTransparentAtTheTargetsSize) {
    eng::RenderTexture* rt = eng::RenderTexture::create(30, 20);
    // Clears to opaque white on purpose: the zeros read below then show that nothing was drawn,
    // not that the clear colour came back.
    rt->beginWithClear(1, 1, 1, 1);
    rt->end();
    eng::Image* image = rt->newImage();
    EXPECT_EQ(image->getWidth(), 30);
    EXPECT_EQ(image->getHeight(), 20);
    EXPECT_EQ(image->pixelAt(0, 0), 0u);
    // (29, 19) is the last pixel of a 30 x 20 image, so both ends of the buffer are covered.
    EXPECT_EQ(image->pixelAt(29, 19), 0u);
    eng::Image* screen = eng::captureScreen();
    EXPECT_EQ(screen->getWidth(), 1024);
    EXPECT_EQ(screen->getHeight(), 768);
}

TEST_F(NoneBackend, SaveWritesAnRgbPngAndReportsSuccess) {
    eng::RenderTexture* rt = eng::RenderTexture::create(16, 8);
    const std::string path = (folder_ / "Image_Save.png").string();
    // The temporary stream closes at the end of this statement, before the save. Its 15 bytes are
    // too few to pass the size check below, so a save that left the old file in place would fail.
    std::ofstream(path) << "an earlier file";
    ASSERT_TRUE(rt->saveToFile(path, eng::RenderTexture::ImageFormat::PNG, true));
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[1], 'P');
    // A PNG has an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type, so the
    // width starts at byte 16. Numbers are big-endian: 0, 0, 0, 16 reads as 16.
    EXPECT_EQ((bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19], 16);  // width
    EXPECT_EQ((bytes[20] << 24) | (bytes[21] << 16) | (bytes[22] << 8) | bytes[23], 8);   // height
    EXPECT_EQ(bytes[24], 8);   // bits per channel
    EXPECT_EQ(bytes[25], 2);   // colour type 2: RGB, no alpha
}

TEST_F(NoneBackend, SaveToAPlaceThatCannotBeWrittenFails) {
    eng::RenderTexture* rt = eng::RenderTexture::create(4, 4);
    // A plain file used as a parent folder makes the path impossible to open whatever the user's
    // permissions are.
    std::ofstream(folder_ / "file") << "x";
    EXPECT_FALSE(rt->saveToFile((folder_ / "file" / "inside.png").string()));
    EXPECT_FALSE(rt->saveToFile(""));
}

TEST_F(NoneBackend, RelativeSavePathIsInTheWritableFolder) {
    eng::FileUtils::getInstance()->setWritablePath((folder_ / "writable").string() + "/");
    eng::RenderTexture* rt = eng::RenderTexture::create(4, 4);
    ASSERT_TRUE(rt->saveToFile("shot.png"));
    EXPECT_TRUE(std::filesystem::exists(folder_ / "writable" / "shot.png"));
}

TEST_F(NoneBackend, TheTargetsTextureOutlivesTheRenderTextureWhileHeld) {
    eng::RenderTexture* rt = eng::RenderTexture::create(8, 8);
    // Takes its own reference before the drain; without it the texture could go together with the
    // render texture.
    eng::RefPtr<eng::Texture2D> held(rt->getTexture());
    eng::AutoreleasePool::drain();  // the render texture goes
    EXPECT_EQ(held->getContentSize(), eng::Size(8, 8));
}

TEST_F(NoneBackend, ImageHandsOverItsBufferOrACopy) {
    const std::uint8_t rgba[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    auto* image = new eng::Image();
    ASSERT_TRUE(image->initWithRawData(rgba, 2, 1, true));
    const std::vector<std::uint8_t> copy = image->copyData();
    EXPECT_EQ(copy, std::vector<std::uint8_t>(rgba, rgba + 8));
    EXPECT_NE(image->getData(), nullptr);  // a copy leaves the image as it was
    std::uint8_t* buffer = image->releaseData();
    ASSERT_NE(buffer, nullptr);
    // Byte 5 is the second pixel's green.
    EXPECT_EQ(buffer[5], 6);
    EXPECT_EQ(image->getData(), nullptr);
    EXPECT_EQ(image->getWidth(), 0);
    image->release();  // must not free the handed-over buffer
    // The caller owns the buffer after `releaseData` and must end it with `free`, not `delete[]`.
    std::free(buffer);
}

TEST_F(NoneBackend, LoadedPngIsPremultiplied) {
    writePng("half.png", 1, 1, 0xff804080);  // straight (255, 128, 64) at alpha 128
    auto* image = new eng::Image();
    ASSERT_TRUE(image->initWithImageFile("half.png"));
    EXPECT_TRUE(image->hasPremultipliedAlpha());
    // `pixelAt` packs red in the top byte and alpha in the lowest. Each colour is scaled by
    // 128/255: 255 gives 128, 128 gives 64 and 64 gives 32.
    EXPECT_EQ(image->pixelAt(0, 0), (128u << 24) | (64u << 16) | (32u << 8) | 128u);
    image->release();
}

}  // namespace
