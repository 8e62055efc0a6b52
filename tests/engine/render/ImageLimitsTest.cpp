// What the image decoder accepts: PNG only, no side above the texture limit, each refusal
// decided before the picture is decoded and given with its reason.
#include "RenderTestFixture.h"

#include <fstream>
#include <iterator>

#include <zlib.h>

#include "eng/ParticleData.h"
#include "eng/PngReader.h"

namespace {

std::vector<std::uint8_t> hostileFixture(const std::string& name) {
    std::ifstream in(std::string(TEST_REPO_DIR) + "/tests/fixtures/hostile/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

class ImageLimits : public test::RenderLogicTest {
protected:
    std::string decodeError(const std::vector<std::uint8_t>& bytes) {
        auto image = eng::RefPtr<eng::Image>::adopt(new eng::Image());
        EXPECT_FALSE(image->initWithImageData(bytes.data(), bytes.size()));
        EXPECT_EQ(image->getData(), nullptr);
        return image->getError();
    }
    std::vector<std::uint8_t> pngBytes(int w, int h) {
        const std::string name = writePng("size.png", w, h);
        return *eng::FileUtils::getInstance()->getDataFromFile(name);
    }
};

// The same file with every chunk's checksum made right, so that a reader that checks them
// (libpng) meets the fault itself.
std::vector<std::uint8_t> withMendedChecksums(std::vector<std::uint8_t> png) {
    const auto be32 = [&](std::size_t at) {
        return (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) | (std::uint32_t{png[at + 2]} << 8) | png[at + 3];
    };
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = be32(at);
        if (length > png.size() - at - 12) break;
        const std::uint32_t crc = static_cast<std::uint32_t>(::crc32(0, png.data() + at + 4, static_cast<uInt>(length + 4)));
        for (int i = 0; i < 4; ++i) png[at + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return png;
}

class EachReader : public ImageLimits, public ::testing::WithParamInterface<eng::PngReader> {
protected:
    void SetUp() override {
        ImageLimits::SetUp();
        eng::setPngReader(GetParam());
    }
    void TearDown() override {
        eng::setPngReader(eng::PngReader::Libpng);
        ImageLimits::TearDown();
    }
};

// Files that once decoded to pictures of a gigabyte or more, or that no PNG reader should take
// (the empty IDAT found by the image fuzz target). The crafted ones carry wrong checksums:
// libpng stops at the first, so they are tried again with their checksums right.
TEST_P(EachReader, HostileFilesAreRefusedWithTheirReason) {
    const bool libpng = GetParam() == eng::PngReader::Libpng;
    struct Case {
        const char* file;
        bool mended;
        const char* libpngReason;
        const char* stbReason;
    };
    const Case cases[] = {
        {"tiny-header-huge-picture.png", false, "not a PNG", "not a PNG"},
        {"rle-header-huge-picture.bin", false, "not a PNG", "not a PNG"},
        {"pnm-header-overflow.bin", false, "not a PNG", "not a PNG"},
        {"png-idat-claims-20mb.png", false, "corrupt PNG (IHDR: CRC error)",
         "truncated PNG: chunk IDAT claims 1291846280 bytes, 407 are left"},
        {"png-idat-claims-20mb.png", true, "truncated PNG: the file ends early",
         "truncated PNG: chunk IDAT claims 1291846280 bytes, 407 are left"},
        {"png-empty-idat-first.png", false, "corrupt PNG (IHDR: CRC error)", "corrupt PNG: empty IDAT chunk before the image data"},
        {"png-empty-idat-first.png", true, "corrupt PNG ([27]DAT: invalid chunk type)",
         "corrupt PNG: empty IDAT chunk before the image data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.mended ? ", checksums mended" : ""));
        const auto bytes = c.mended ? withMendedChecksums(hostileFixture(c.file)) : hostileFixture(c.file);
        EXPECT_EQ(decodeError(bytes), libpng ? c.libpngReason : c.stbReason);
    }
}

// A 16 x 16 picture whose image data inflates to 32 MB: libpng fills the rows the header
// asked for and reads no further, so the picture comes out at its size.
TEST_F(ImageLimits, ImageDataBeyondThePictureIsNeverInflated) {
    const auto bytes = hostileFixture("png-inflates-past-its-size.png");
    ASSERT_LT(bytes.size(), 40000u);
    auto image = eng::RefPtr<eng::Image>::adopt(new eng::Image());
    ASSERT_TRUE(image->initWithImageData(bytes.data(), bytes.size())) << image->getError();
    EXPECT_EQ(image->getWidth(), 16);
    EXPECT_EQ(image->getHeight(), 16);
    EXPECT_EQ(image->pixelAt(15, 15), 0u);
}

TEST_F(ImageLimits, EmbeddedParticleTextureIsRefusedToo) {
    const auto text = hostileFixture("embedded-texture-huge-picture.base64");
    const auto bytes = eng::decodeTextureImageData(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(decodeError(*bytes), "not a PNG");
}

// The size comes from the header: a side one pixel above the limit is refused, the limit
// itself decodes. Without a back-end the limit is 4096.
TEST_P(EachReader, SidesAboveTheLimitAreRefusedFromTheHeader) {
    EXPECT_EQ(eng::Image::maxSide(), 4096);
    EXPECT_EQ(decodeError(pngBytes(4097, 1)), "4097 x 1 pixels, larger than the 4096 x 4096 limit");
    EXPECT_EQ(decodeError(pngBytes(1, 4097)), "1 x 4097 pixels, larger than the 4096 x 4096 limit");
    const auto edge = pngBytes(4096, 1);
    auto image = eng::RefPtr<eng::Image>::adopt(new eng::Image());
    EXPECT_TRUE(image->initWithImageData(edge.data(), edge.size()));
    EXPECT_EQ(image->getWidth(), 4096);
    EXPECT_TRUE(image->getError().empty());
}

// With a back-end, its own limit holds.
class SmallTextureBackend : public test::RecordingBackend {
public:
    using RecordingBackend::RecordingBackend;
    int maxTextureSize() const override { return 64; }
};

TEST_F(ImageLimits, TheBackEndsLimitHolds) {
    eng::Renderer::setBackend(std::make_unique<SmallTextureBackend>(log_));
    EXPECT_EQ(eng::Image::maxSide(), 64);
    EXPECT_EQ(decodeError(pngBytes(65, 8)), "65 x 8 pixels, larger than the 64 x 64 limit");
    writePng("big.png", 8, 65);
    std::vector<std::string> lines;
    auto old = eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_TRUE(eng::TextureCache::getInstance()->addImage("big.png")->isEmpty());
    eng::setLogSink(old);
    EXPECT_EQ(lines, std::vector<std::string>{"cannot decode big.png: 8 x 65 pixels, larger than the 64 x 64 limit"});
}

// A hostile file under a real resource name: one line naming it, an empty texture, and the
// missing-resource record.
TEST_F(ImageLimits, HostileResourceGivesOneLineAndAnEmptyTexture) {
    const auto bytes = hostileFixture("tiny-header-huge-picture.png");
    std::ofstream(folder_ / "Splash.png", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<std::string> lines;
    auto old = eng::setLogSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_TRUE(eng::TextureCache::getInstance()->addImage("Splash.png")->isEmpty());
    eng::setLogSink(old);
    EXPECT_EQ(lines, std::vector<std::string>{"cannot decode Splash.png: not a PNG"});
    EXPECT_EQ(eng::missingResources(), std::vector<std::string>{"Splash.png"});
}

INSTANTIATE_TEST_SUITE_P(Readers, EachReader, ::testing::Values(eng::PngReader::Libpng, eng::PngReader::StbImage),
                         [](const auto& info) { return info.param == eng::PngReader::Libpng ? "libpng" : "stb_image"; });

}  // namespace
