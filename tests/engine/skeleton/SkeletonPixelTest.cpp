// A skeleton drawn headless shows its attachments where the pose puts them, upright whether
// the atlas stores the image upright or sideways.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "SkeletonTestSupport.h"
#include "eng/Director.h"
#include "eng/GLBackend.h"
#include "eng/Image.h"
#include "eng/RenderTexture.h"
#include "eng/Renderer.h"
#include "eng/SkeletonNode.h"
#include "eng/Texture2D.h"

namespace eng {
namespace {

using Rgba = std::array<int, 4>;
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
constexpr Rgba kClear{0, 0, 0, 0};

// A 16 x 16 page in four 8 x 8 quadrants, given top-left, top-right, bottom-left, bottom-right
// as the page shows them (row 0 at the top).
Texture2D* quadrantPage(const Rgba& tl, const Rgba& tr, const Rgba& bl, const Rgba& br) {
    std::vector<std::uint8_t> px(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const Rgba& c = y < 8 ? (x < 8 ? tl : tr) : (x < 8 ? bl : br);
            for (int k = 0; k < 4; ++k) px[static_cast<std::size_t>((y * 16 + x) * 4 + k)] = static_cast<std::uint8_t>(c[k]);
        }
    auto* t = new Texture2D();
    t->initWithData(px.data(), PixelFormat::RGBA8888, 16, 16, Size(16, 16));
    t->setPremultipliedAlpha(true);
    t->autorelease();
    return t;
}

// One slot showing "quad" 32 x 32 centred at (40, 30) on the root bone.
const char* kQuadSkeleton = R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root", "attachment": "quad"}],
    "skins": {"default": {"s": {"quad": {"x": 40, "y": 30, "width": 32, "height": 32}}}}})";

class SkeletonPixels : public ::testing::Test {
protected:
    static void SetUpTestSuite() { started_ = startRenderBackend(BackendKind::Egl); }
    static void TearDownTestSuite() {
        AutoreleasePool::drain();
        Director::resetInstance();
        if (started_) stopRenderBackend();
    }
    void SetUp() override {
        if (!Renderer::getBackend()) GTEST_SKIP() << "no headless EGL";
    }
    void TearDown() override { AutoreleasePool::drain(); }

    SkeletonNode* node(const std::string& atlasText, Texture2D* page) {
        auto parsed = parseAtlas(atlasText);
        EXPECT_TRUE(parsed.atlas) << parsed.error;
        auto atlas = std::make_shared<Atlas>(parsed.atlas, std::vector<Texture2D*>{page});
        return SkeletonNode::createWithData(test::load(kQuadSkeleton, atlas));
    }

    Image* draw(Node* n) {
        RenderTexture* rt = RenderTexture::create(96, 96);
        rt->beginWithClear(0, 0, 0, 0);
        rt->visitNode(n);
        rt->end();
        Director::getInstance()->getRenderer()->render();
        drawCalls_ = Director::getInstance()->getRenderer()->getLastDrawCalls();
        return rt->newImage(true);
    }

    // Pixel (x, y) counted from the bottom, as the skeleton's space is.
    static ::testing::AssertionResult at(Image* image, int x, int y, const Rgba& want) {
        const std::uint32_t p = image->pixelAt(x, 95 - y);
        const Rgba got{int(p >> 24), int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
        for (int k = 0; k < 4; ++k)
            if (std::abs(got[static_cast<std::size_t>(k)] - want[static_cast<std::size_t>(k)]) > 2)
                return ::testing::AssertionFailure() << "at (" << x << ", " << y << ") got " << got[0] << "," << got[1] << ","
                                                     << got[2] << "," << got[3];
        return ::testing::AssertionSuccess();
    }

    // Node at (10, 10): the quad covers x 34..66, y 24..56.
    static void expectUprightQuad(Image* image) {
        EXPECT_TRUE(at(image, 42, 48, kRed));
        EXPECT_TRUE(at(image, 58, 48, kGreen));
        EXPECT_TRUE(at(image, 42, 32, kBlue));
        EXPECT_TRUE(at(image, 58, 32, kWhite));
        EXPECT_TRUE(at(image, 30, 40, kClear));
        EXPECT_TRUE(at(image, 70, 40, kClear));
        EXPECT_TRUE(at(image, 50, 60, kClear));
        EXPECT_TRUE(at(image, 50, 20, kClear));
    }

    static bool started_;
    std::size_t drawCalls_ = 0;
};

bool SkeletonPixels::started_ = false;

TEST_F(SkeletonPixels, UprightRegionShowsWhereThePosePutsIt) {
    SkeletonNode* n = node("p.png\nsize: 16, 16\nquad\n  bounds: 0, 0, 16, 16\n", quadrantPage(kRed, kGreen, kBlue, kWhite));
    n->setPosition(10, 10);
    expectUprightQuad(draw(n));
}

TEST_F(SkeletonPixels, SidewaysRegionIsTurnedBackUpright) {
    // The same image stored a quarter turn counter-clockwise on the page.
    SkeletonNode* n = node("p.png\nsize: 16, 16\nquad\n  bounds: 0, 0, 16, 16\n  rotate: 90\n", quadrantPage(kGreen, kWhite, kRed, kBlue));
    n->setPosition(10, 10);
    expectUprightQuad(draw(n));
}

TEST_F(SkeletonPixels, BonePoseMovesTheAttachmentAndSlotAlphaHidesIt) {
    SkeletonNode* n = node("p.png\nsize: 16, 16\nquad\n  bounds: 0, 0, 16, 16\n", quadrantPage(kRed, kGreen, kBlue, kWhite));
    n->setPosition(10, 10);
    // Half a turn about the root: the quad now covers x -46..-14 (off the target) unless moved.
    n->findBone("root")->rotation = 180;
    n->findBone("root")->x = 80;
    n->findBone("root")->y = 60;
    n->updateWorldTransform();
    // Centre (80 - 40, 60 - 30) = (40, 30), plus the node's (10, 10); upside down.
    Image* turned = draw(n);
    EXPECT_TRUE(at(turned, 42, 48, kWhite));
    EXPECT_TRUE(at(turned, 58, 32, kRed));
    n->findSlot("s")->color.a = 0;
    Image* hidden = draw(n);
    EXPECT_TRUE(at(hidden, 42, 48, kClear));
    EXPECT_TRUE(at(hidden, 58, 32, kClear));
}

TEST_F(SkeletonPixels, NodeOpacityAndSlotColourMultiply) {
    SkeletonNode* n = node("p.png\nsize: 16, 16\nquad\n  bounds: 0, 0, 16, 16\n", quadrantPage(kWhite, kWhite, kWhite, kWhite));
    n->setPosition(10, 10);
    n->findSlot("s")->color = {1, 0.5f, 0, 1};
    n->setOpacity(128);
    // Premultiplied over transparent black.
    EXPECT_TRUE(at(draw(n), 50, 40, {128, 64, 0, 128}));
}

// Slots sharing a page and a blend mode go out together; a blend change splits the batch.
TEST_F(SkeletonPixels, SlotsWithTheSamePageAndBlendShareADrawCall) {
    auto parsed = parseAtlas("p.png\nsize: 16, 16\nquad\n  bounds: 0, 0, 16, 16\n");
    ASSERT_TRUE(parsed.atlas);
    auto atlas = std::make_shared<Atlas>(parsed.atlas, std::vector<Texture2D*>{quadrantPage(kRed, kGreen, kBlue, kWhite)});
    const auto drawCalls = [&](const char* secondBlend) {
        std::string json = R"({"bones": [{"name": "root"}], "slots": [)";
        for (int i = 0; i < 4; ++i)
            json += std::string(i ? "," : "") + R"({"name": "s)" + std::to_string(i) + R"(", "bone": "root", "attachment": "quad", "blend": ")" +
                    (i == 1 ? secondBlend : "normal") + "\"}";
        json += R"(], "skins": {"default": {)";
        for (int i = 0; i < 4; ++i)
            json += std::string(i ? "," : "") + R"("s)" + std::to_string(i) + R"(": {"quad": {"x": )" + std::to_string(20 + 10 * i) +
                    R"(, "y": 40, "width": 16, "height": 16}})";
        json += "}}}";
        SkeletonNode* n = SkeletonNode::createWithData(test::load(json, atlas));
        draw(n);
        return drawCalls_;
    };
    const std::size_t together = drawCalls("normal");
    EXPECT_GE(together, 1u);
    EXPECT_EQ(drawCalls("additive"), together + 2);
}

}  // namespace
}  // namespace eng
