// Decoded PNG pictures come premultiplied: every channel c of a pixel with alpha a becomes
// (c * a + 127) / 255, opaque pixels stay as they are.
#include "RenderTestFixture.h"

namespace {

class ImageDecode : public test::RenderLogicTest {
protected:
    // Saves the straight pixels as a PNG with alpha and loads it back through the decoder.
    eng::RefPtr<eng::Image> roundTrip(const std::vector<std::uint8_t>& straight, int w, int h) {
        auto* source = new eng::Image();
        source->initWithRawData(straight.data(), w, h, false);
        EXPECT_TRUE(source->saveToFile((folder_ / "p.png").string(), false));
        source->release();
        auto decoded = eng::RefPtr<eng::Image>::adopt(new eng::Image());
        EXPECT_TRUE(decoded->initWithImageFile("p.png"));
        return decoded;
    }
    static void expectPremultiplied(const std::vector<std::uint8_t>& straight, const eng::Image& image) {
        ASSERT_EQ(image.getDataLen(), straight.size());
        const std::uint8_t* got = image.getData();
        for (std::size_t i = 0; i < straight.size(); i += 4) {
            const unsigned a = straight[i + 3];
            for (std::size_t c = 0; c < 3; ++c)
                ASSERT_EQ(got[i + c], (straight[i + c] * a + 127) / 255) << "pixel " << i / 4 << " channel " << c;
            ASSERT_EQ(got[i + 3], a) << "pixel " << i / 4;
        }
    }
};

TEST_F(ImageDecode, EveryChannelValueAtEveryAlphaRoundsAsTheDivisionDoes) {
    // Column c, row a: channels c, 255 - c and c / 2 at alpha a; the last row is opaque.
    std::vector<std::uint8_t> straight;
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; ++c)
            straight.insert(straight.end(), {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(255 - c),
                                             static_cast<std::uint8_t>(c / 2), static_cast<std::uint8_t>(a)});
    expectPremultiplied(straight, *roundTrip(straight, 256, 256));
}

TEST_F(ImageDecode, ATranslucentPixelAnywhereAmongOpaqueOrClearOnesIsPremultiplied) {
    // 13 pixels wide: one run of eight and a tail; the odd pixel takes each place in turn,
    // among opaque pixels and among clear ones that still hold colour.
    constexpr int kWidth = 13;
    for (const std::uint8_t others : {255, 0})
        for (const std::uint8_t odd : {77, 255, 0})
            for (int k = 0; k < kWidth; ++k) {
                std::vector<std::uint8_t> straight;
                for (int x = 0; x < kWidth; ++x)
                    straight.insert(straight.end(), {200, 100, 50, x == k ? odd : others});
                SCOPED_TRACE(testing::Message() << "others " << int{others} << ", " << int{odd} << " at " << k);
                expectPremultiplied(straight, *roundTrip(straight, kWidth, 1));
            }
}

}  // namespace
