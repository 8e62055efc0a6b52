// libpng reads every picture as stb_image did: the same pixels, the same alpha, for every
// picture of the generated pack and for PNGs of every colour type, bit depth and interlace.
#include "RenderTestFixture.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <fstream>
#include <iterator>

#include "eng/PngReader.h"

namespace {

// A picture through the given reader; the reader choice is put back afterwards.
struct Decoded {
    bool ok = false;
    // A copy, since the image is released when decode returns.
    std::vector<std::uint8_t> rgba;
    bool alpha = false;
    int width = 0, height = 0;
    std::string error;
};

// The reader is a global setting, so it is switched just for this one decode. It goes back to
// libpng as a fixed value, not to whatever was set before, and nothing returns between the two
// calls.
Decoded decode(const std::vector<std::uint8_t>& bytes, eng::PngReader reader) {
    eng::setPngReader(reader);
    auto image = eng::RefPtr<eng::Image>::adopt(new eng::Image());
    Decoded d;
    d.ok = image->initWithImageData(bytes.data(), bytes.size());
    d.rgba = image->copyData();
    d.alpha = image->hasAlpha();
    d.width = image->getWidth();
    d.height = image->getHeight();
    d.error = image->getError();
    eng::setPngReader(eng::PngReader::Libpng);
    return d;
}

void expectSameThroughBoth(const std::vector<std::uint8_t>& bytes) {
    const Decoded libpng = decode(bytes, eng::PngReader::Libpng), stb = decode(bytes, eng::PngReader::StbImage);
    // An ASSERT in a helper leaves only the helper: the calling test goes on with its next
    // picture.
    ASSERT_TRUE(libpng.ok) << libpng.error;
    ASSERT_TRUE(stb.ok) << stb.error;
    EXPECT_EQ(libpng.width, stb.width);
    EXPECT_EQ(libpng.height, stb.height);
    EXPECT_EQ(libpng.alpha, stb.alpha);
    // The form with four iterators copes with buffers of different lengths, and both must reach
    // their ends to count as equal. The byte printed leads to the pixel: in a picture 13 wide,
    // byte 53 is 4 * 13 + 1, the green of the first pixel in the second row.
    const auto differ = std::mismatch(libpng.rgba.begin(), libpng.rgba.end(), stb.rgba.begin(), stb.rgba.end());
    EXPECT_TRUE(differ.first == libpng.rgba.end() && differ.second == stb.rgba.end())
        << "first difference at byte " << (differ.first - libpng.rgba.begin());
}

// One kind of PNG: colour type, bit depth, a transparent colour or not, interlaced or not.
struct Kind {
    const char* name;
    int colour, depth;
    // For a palette picture transparentColour means an alpha for each palette entry instead of one
    // transparent colour.
    bool transparentColour = false, interlaced = false;
};

// Counts the samples a pixel takes in the file, not in the decoded RGBA; it sets the row size and
// the bit positions in writePicture.
int channelsOf(int colour) {
    switch (colour) {
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
    default: return 1;  // grey, and palette indices
    }
}

// libpng hands over the file in pieces, so each call appends. The io pointer is the vector given
// to png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A 13 x 7 picture of the kind (odd sides, so that the interlace passes and the packing of
// small depths leave partial bytes), every sample a different mix of its place.
std::vector<std::uint8_t> writePicture(const Kind& k) {
    constexpr int kW = 13, kH = 7;
    const int channels = channelsOf(k.colour);
    const unsigned maxSample = (1u << k.depth) - 1;
    // Rows are packed and rounded up to whole bytes: 13 one-bit samples take (13 + 7) / 8 = 2
    // bytes, 13 RGB pixels of 16 bits take 78. The zero fill matters, because small samples are
    // ORed in.
    std::vector<std::vector<png_byte>> rows(kH, std::vector<png_byte>((kW * channels * k.depth + 7) / 8));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            for (int c = 0; c < channels; ++c) {
                // The unsigned product wraps, and the remainder by a power of two keeps its low
                // bits. The sample therefore never exceeds maxSample, which makes it a valid index
                // for palette pictures as well.
                const unsigned sample = (x * 37u + y * 101u + c * 59u) * 2654435761u % (maxSample + 1);
                const std::size_t bit = static_cast<std::size_t>((x * channels + c) * k.depth);
                if (k.depth == 16) {
                    // PNG stores 16-bit samples with the high byte first.
                    rows[y][bit / 8] = static_cast<png_byte>(sample >> 8);
                    rows[y][bit / 8 + 1] = static_cast<png_byte>(sample);
                } else {
                    // The leftmost sample goes into the highest bits. At depth 2, x = 5 starts at
                    // bit 10: byte 1, shifted by 8 - 2 - 2 = 4. At depth 8 the shift is 0.
                    rows[y][bit / 8] |= static_cast<png_byte>(sample << (8 - k.depth - bit % 8));
                }
            }
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so this stands before the calls that write.
    // The empty result makes the caller's ASSERT stop the test.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        ADD_FAILURE() << "could not write " << k.name;
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, kW, kH, k.depth, k.colour, k.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    std::vector<png_byte> paletteAlpha;
    if (k.colour == PNG_COLOR_TYPE_PALETTE) {
        // One entry for each possible sample, from 2 at depth 1 to 256 at depth 8, so no index
        // lacks a colour. The casts wrap: entry 20 has red 1060 % 256 = 36.
        for (unsigned i = 0; i <= maxSample; ++i)
            palette.push_back({static_cast<png_byte>(i * 53), static_cast<png_byte>(255 - i * 17), static_cast<png_byte>(i * 91)});
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        if (k.transparentColour) {
            // Alphas wrap in the same way: entry 0 is clear, entry 1 has 97 and entry 3 has 291 -
            // 256 = 35, so clear and translucent entries both occur.
            for (unsigned i = 0; i <= maxSample; ++i) paletteAlpha.push_back(static_cast<png_byte>(i * 97));
            png_set_tRNS(png, info, paletteAlpha.data(), static_cast<int>(paletteAlpha.size()), nullptr);
        }
    } else if (k.transparentColour) {
        // The colour of the top-left pixel is the transparent one.
        png_color_16 colour{};
        // These three values repeat the sample formula for x = y = 0 with c = 0, 1 and 2; at depth
        // 8 they are 0, 203 and 150. If the formula above changes, these must follow, or the
        // top-left pixel no longer matches the transparent colour.
        const unsigned first = 0;
        colour.gray = colour.red = static_cast<png_uint_16>(first);
        colour.green = static_cast<png_uint_16>(59u * 2654435761u % (maxSample + 1));
        colour.blue = static_cast<png_uint_16>(118u * 2654435761u % (maxSample + 1));
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    // Writes the chunks that come before the image data, so the palette and the transparency have
    // to be set by now.
    png_write_info(png, info);
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    // Takes the whole picture at once and makes the Adam7 passes itself when the header asks for
    // them.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

class PngReaders : public test::RenderLogicTest {};

TEST_F(PngReaders, EveryKindOfPngReadsTheSameThroughBoth) {
    const Kind kinds[] = {
        {"grey 1", PNG_COLOR_TYPE_GRAY, 1},
        {"grey 2", PNG_COLOR_TYPE_GRAY, 2},
        {"grey 4", PNG_COLOR_TYPE_GRAY, 4},
        {"grey 8", PNG_COLOR_TYPE_GRAY, 8},
        {"grey 16", PNG_COLOR_TYPE_GRAY, 16},
        {"grey 8, a transparent grey", PNG_COLOR_TYPE_GRAY, 8, true},
        {"grey and alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"grey and alpha 16", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
        {"rgb 8", PNG_COLOR_TYPE_RGB, 8},
        {"rgb 16", PNG_COLOR_TYPE_RGB, 16},
        {"rgb 8, a transparent colour", PNG_COLOR_TYPE_RGB, 8, true},
        {"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8},
        {"rgba 16", PNG_COLOR_TYPE_RGB_ALPHA, 16},
        {"palette 1", PNG_COLOR_TYPE_PALETTE, 1},
        {"palette 2", PNG_COLOR_TYPE_PALETTE, 2},
        {"palette 4, with alphas", PNG_COLOR_TYPE_PALETTE, 4, true},
        {"palette 8", PNG_COLOR_TYPE_PALETTE, 8},
        {"palette 8, with alphas", PNG_COLOR_TYPE_PALETTE, 8, true},
        {"rgba 8 interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, true},
        {"grey 2 interlaced", PNG_COLOR_TYPE_GRAY, 2, false, true},
        {"palette 4 interlaced, with alphas", PNG_COLOR_TYPE_PALETTE, 4, true, true},
        {"rgb 16 interlaced", PNG_COLOR_TYPE_RGB, 16, false, true},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        const auto bytes = writePicture(k);
        ASSERT_FALSE(bytes.empty());
        expectSameThroughBoth(bytes);
        // Agreement between the readers does not show that the flag is right, so it is also
        // checked against the kind. The mask finds grey with alpha and RGBA; a palette type lacks
        // that bit and has alpha only through its table.
        const bool alpha = k.transparentColour || (k.colour & PNG_COLOR_MASK_ALPHA);
        EXPECT_EQ(decode(bytes, eng::PngReader::Libpng).alpha, alpha);
    }
}

TEST_F(PngReaders, EveryPictureOfThePackReadsTheSameThroughBoth) {
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TEST_ASSET_DIR)) {
        // The folder may hold other kinds of files; only the PNGs are read and counted.
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        expectSameThroughBoth({std::istreambuf_iterator<char>(in), {}});
        ++pictures;
    }
    // A folder without pictures would pass the loop with nothing compared; the count rules that
    // out.
    EXPECT_GT(pictures, 100) << "the pack is there";
}

}  // namespace
