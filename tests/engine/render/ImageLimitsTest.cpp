// What the image decoder accepts: PNG only, no side above the texture limit, each refusal
// decided before the picture is decoded and given with its reason.
#include "RenderTestFixture.h"

#include <fstream>
#include <iterator>

#include "eng/ParticleData.h"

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

// Files that once decoded to pictures of a gigabyte or more, or that no PNG reader should take
// (the last one found by the image fuzz target).
TEST_F(ImageLimits, HostileFilesAreRefusedWithTheirReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"tiny-header-huge-picture.png", "not a PNG"},
        {"rle-header-huge-picture.bin", "not a PNG"},
        {"pnm-header-overflow.bin", "not a PNG"},
        {"png-idat-claims-20mb.png", "truncated PNG: chunk IDAT claims 1291846280 bytes, 407 are left"},
        {"png-empty-idat-first.png", "corrupt PNG: empty IDAT chunk before the image data"},
    };
    for (const auto& [file, reason] : cases) EXPECT_EQ(decodeError(hostileFixture(file)).rfind(reason, 0), 0u) << file;
}

TEST_F(ImageLimits, EmbeddedParticleTextureIsRefusedToo) {
    const auto text = hostileFixture("embedded-texture-huge-picture.base64");
    const auto bytes = eng::decodeTextureImageData(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(decodeError(*bytes), "not a PNG");
}

// The size comes from the header: a side one pixel above the limit is refused, the limit
// itself decodes. Without a back-end the limit is 4096.
TEST_F(ImageLimits, SidesAboveTheLimitAreRefusedFromTheHeader) {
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

}  // namespace
