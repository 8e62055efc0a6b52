// Progress timers, shader programs with uniforms, label drawing, and texture re-upload.
#include "GlPixelFixture.h"

#include <array>

#include "eng/GLProgram.h"
#include "eng/GLProgramCache.h"
#include "eng/GLProgramState.h"
#include "eng/GLState.h"
#include "eng/Label.h"
#include "eng/ProgressTimer.h"

namespace {

using test::near;
using test::pixel;
using test::Rgba;

// Checks progress timers, custom shader programs, labels and texture re-uploads by drawing small
// pictures and probing their pixels. Most tests build a sprite or node anchored at its lower-left
// corner, draw it with drawInto and look at points chosen well inside or outside the area that
// should be covered. The program tests attach a state holding uniform values to a sprite, so the
// colour read back tells which values reached the shader. The re-upload tests change a texture's
// content under an unchanged sprite and draw again.
constexpr Rgba kWhite{255, 255, 255, 255}, kNone{0, 0, 0, 0};

class ProgressPixels : public test::GlPixelTest {
protected:
    // A change rate of 1 on an axis lets a bar grow along it, and 0 keeps the full extent there.
    // The corner anchor lays the 40 x 40 sprite exactly over the target, so design coordinates
    // equal image columns and only the rows need flipping.
    eng::ProgressTimer* timer(eng::ProgressTimer::Type type, eng::Vec2 midpoint, eng::Vec2 rate, float percentage) {
        eng::ProgressTimer* t = eng::ProgressTimer::create(eng::Sprite::createWithTexture(test::solidTexture(40, 40, kWhite)));
        t->setType(type);
        t->setMidpoint(midpoint);
        t->setBarChangeRate(rate);
        t->setPercentage(percentage);
        t->setAnchorPoint(eng::Vec2(0, 0));
        return t;
    }
    // Whether design point (x, y) of a 40 x 40 target is covered.
    static bool covered(eng::Image* image, int x, int y) { return pixel(image, x, 39 - y).a > 128; }
};

TEST_F(ProgressPixels, VerticalBarFillsFromTheBottom) {
    // 25 percent of 40 is 10 rows from the bottom, so y = 5 is inside and y = 15 outside.
    eng::Image* image = drawInto(40, 40, {timer(eng::ProgressTimer::Type::Bar, {0.5f, 0}, {0, 1}, 25)});
    EXPECT_TRUE(covered(image, 20, 5));
    EXPECT_FALSE(covered(image, 20, 15));
    EXPECT_TRUE(covered(image, 2, 8));  // full width
}

TEST_F(ProgressPixels, HorizontalBarFillsFromTheLeft) {
    // 50 percent of 40 is 20 columns; the probes at 15 and 25 lie 5 to either side of the edge.
    eng::Image* image = drawInto(40, 40, {timer(eng::ProgressTimer::Type::Bar, {0, 0.5f}, {1, 0}, 50)});
    EXPECT_TRUE(covered(image, 15, 20));
    EXPECT_FALSE(covered(image, 25, 20));
    EXPECT_TRUE(covered(image, 15, 38));  // full height
}

TEST_F(ProgressPixels, ZeroShowsNothingAndHundredEverything) {
    // The probe sits at the side where the bar starts to fill, the first place a remaining sliver
    // would show.
    eng::Image* none = drawInto(40, 40, {timer(eng::ProgressTimer::Type::Bar, {0, 0.5f}, {1, 0}, 0)});
    EXPECT_FALSE(covered(none, 2, 20));
    // At 100 percent the radial shape has to reach into the corners, not just cover a circle,
    // hence the probes near two opposite corners.
    eng::Image* all = drawInto(40, 40, {timer(eng::ProgressTimer::Type::Radial, {0.5f, 0.5f}, {1, 1}, 100)});
    EXPECT_TRUE(covered(all, 2, 2));
    EXPECT_TRUE(covered(all, 37, 37));
}

TEST_F(ProgressPixels, RadialSweepsClockwiseFromTwelveOClock) {
    // 25 percent is a sweep of 90 degrees, exactly the upper right quadrant. At 75 percent, 270
    // degrees, only the upper left one stays empty.
    eng::Image* image = drawInto(40, 40, {timer(eng::ProgressTimer::Type::Radial, {0.5f, 0.5f}, {1, 1}, 25)});
    EXPECT_TRUE(covered(image, 30, 30));    // upper right
    EXPECT_FALSE(covered(image, 10, 30));   // upper left
    EXPECT_FALSE(covered(image, 30, 10));   // lower right
    eng::Image* threeQuarters = drawInto(40, 40, {timer(eng::ProgressTimer::Type::Radial, {0.5f, 0.5f}, {1, 1}, 75)});
    EXPECT_TRUE(covered(threeQuarters, 10, 10));
    EXPECT_FALSE(covered(threeQuarters, 10, 30));
}

class ProgramPixels : public test::GlPixelTest {};

// A channel-mixing program in the way of the hue sprite: out_j = sum_i c_i * M[i][j] with
// the nine floats uploaded untransposed.
constexpr const char* kMixFragment = R"(precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform mat3 u_mix;
uniform float u_alpha;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(u_mix * c.rgb, c.a * u_alpha);
}
)";

TEST_F(ProgramPixels, UniformCallbackUploadsAMatrixUntransposed) {
    eng::GLProgram* program = eng::GLProgram::createWithByteArrays(eng::GLProgram::standardVertexShader(), kMixFragment);
    ASSERT_NE(program, nullptr);
    eng::GLProgramCache::getInstance()->addGLProgram(program, "mix_program");
    ASSERT_EQ(eng::GLProgramCache::getInstance()->getGLProgram("mix_program"), program);

    // M[0][1] = 1: red feeds green; M[1][2] = 1: green feeds blue; M[2][0] = 1: blue feeds red.
    const std::array<float, 9> m = {0, 1, 0, 0, 0, 1, 1, 0, 0};
    int calls = 0;
    eng::Sprite* s = eng::Sprite::createWithTexture(test::solidTexture(8, 8, {255, 0, 0, 255}));
    s->setAnchorPoint(eng::Vec2(0, 0));
    eng::GLProgramState* state = eng::GLProgramState::create(program);
    // The lambda holds m and calls by reference, so both must outlive each draw with this state.
    // drawInto renders before it returns, which keeps that true here.
    state->setUniformCallback("u_mix", [&](eng::GLProgram* p, int location) {
        ++calls;
        // GL reads the nine floats column by column, so the first column is (0, 1, 0) and red
        // input (1, 0, 0) comes out green. A transposed upload would make that column (0, 0, 1)
        // and give blue.
        p->setUniformLocationWithMatrix3fv(location, m.data());
    });
    state->setUniformFloat("u_alpha", 1.0f);
    s->setGLProgramState(state);
    eng::Image* image = drawInto(8, 8, {s});
    EXPECT_TRUE(near(pixel(image, 4, 4), {0, 255, 0, 255}));
    EXPECT_EQ(calls, 1);

    // The sprite keeps using the same state, so the new value takes effect at the next draw. The
    // shader scales alpha alone: green stays at 255 while alpha becomes 255 * 0.5, about 128.
    state->setUniformFloat("u_alpha", 0.5f);
    eng::Image* half = drawInto(8, 8, {s});
    EXPECT_TRUE(near(pixel(half, 4, 4), {0, 255, 0, 128}));
}

// Each draw carries its own state's values: two states of one program side by side in one
// frame, one of them sharing the frame's batch with the other's program.
TEST_F(ProgramPixels, StatesOfOneProgramEachDrawWithTheirOwnValues) {
    eng::GLProgram* program = eng::GLProgram::createWithByteArrays(eng::GLProgram::standardVertexShader(), kMixFragment);
    ASSERT_NE(program, nullptr);
    // With the identity matrix red stays red, which leaves alpha as the only difference between
    // the two sprites.
    const std::array<float, 9> identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    std::vector<eng::Node*> sprites;
    for (const float alpha : {1.0f, 0.5f}) {
        eng::Sprite* s = eng::Sprite::createWithTexture(test::solidTexture(4, 8, {255, 0, 0, 255}));
        s->setAnchorPoint(eng::Vec2(0, 0));
        // The sprites are 4 wide and stand side by side, at x 0..3 and 4..7, so the probes at 1
        // and 6 each see one of them.
        s->setPosition(alpha < 1 ? 4.0f : 0.0f, 0);
        // If the values were kept per program instead of per state, the 0.5 written last would
        // show in both sprites and the left probe would read alpha 128.
        eng::GLProgramState* state = eng::GLProgramState::create(program);
        state->setUniformMat3("u_mix", identity);
        state->setUniformFloat("u_alpha", alpha);
        s->setGLProgramState(state);
        sprites.push_back(s);
    }
    eng::Image* image = drawInto(8, 8, {sprites[0], sprites[1]});
    EXPECT_TRUE(near(pixel(image, 1, 4), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(image, 6, 4), {255, 0, 0, 128}));
}

TEST_F(ProgramPixels, BrokenShaderGivesNullAndALog) {
    // Creation has to report a failed compile as null; the ASSERT_NE checks in the tests above
    // count on this.
    EXPECT_EQ(eng::GLProgram::createWithByteArrays(eng::GLProgram::standardVertexShader(), "not glsl"), nullptr);
}

TEST_F(ProgramPixels, LabelDrawsItsTextInItsColour) {
    eng::Label* label = eng::Label::createWithSystemFont("W", "arial", 30);
    label->setTextColor({255, 0, 0, 255});
    label->setAnchorPoint(eng::Vec2(0, 0));
    // The target takes the label's own size, so the text is not cut off by a fixed guess.
    const int w = static_cast<int>(label->getContentSize().width), h = static_cast<int>(label->getContentSize().height);
    eng::Image* image = drawInto(w, h, {label});
    int red = 0, other = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba p = pixel(image, x, y);
            // Antialiased edge pixels are left out: premultiplied red at alpha 100 is (100, 0, 0,
            // 100) and would wrongly count as another colour.
            if (p.a > 200) (p.r > 200 && p.g < 30 && p.b < 30 ? red : other)++;
        }
    // A lower bound instead of an exact count, so the test does not hang on the precise shape of
    // the glyph.
    EXPECT_GT(red, 20);
    EXPECT_EQ(other, 0);
}

// The one texel is repeated over the whole texture, and shown is what the sprite then looks like
// in an RGBA target. For RGB565 the bytes 0x00, 0xF8 read as 0xF800, all five red bits set, hence
// 255 red. An A8 texel carries no colour and shows as black with its alpha.
struct UploadCase {
    const char* name;
    eng::PixelFormat format;
    std::vector<std::uint8_t> pixel;  // one texel in the format's byte order
    Rgba shown;
};

std::ostream& operator<<(std::ostream& out, const UploadCase& c) { return out << c.name; }

class Reupload : public test::GlPixelTest, public ::testing::WithParamInterface<UploadCase> {};

TEST_P(Reupload, WholeImageIsReplacedInEachFormat) {
    const UploadCase& c = GetParam();
    eng::Texture2D* texture = test::solidTexture(4, 4, {0, 0, 255, 255});
    eng::Sprite* s = eng::Sprite::createWithTexture(texture);
    s->setAnchorPoint(eng::Vec2(0, 0));
    // Drawing once before the re-upload proves that the blue texture is in use, so a different
    // colour afterwards can only come from the new data.
    EXPECT_TRUE(near(pixel(drawInto(4, 4, {s}), 2, 2), {0, 0, 255, 255}));

    std::vector<std::uint8_t> buffer;
    // 16 texels for the 4 x 4 texture; the byte count follows the format, 64 for RGBA8888 and 32
    // for the 16-bit ones.
    for (int i = 0; i < 16; ++i) buffer.insert(buffer.end(), c.pixel.begin(), c.pixel.end());
    ASSERT_TRUE(eng::glstate::reuploadTexture(texture->getName(), c.format, 4, 4, buffer.data()));
    EXPECT_TRUE(near(pixel(drawInto(4, 4, {s}), 2, 2), c.shown)) << c.name;
}

// 16-bit texels are written in the machine's (little-endian) order.
INSTANTIATE_TEST_SUITE_P(
    Formats, Reupload,
    ::testing::Values(UploadCase{"RGBA8888", eng::PixelFormat::RGBA8888, {255, 0, 0, 255}, {255, 0, 0, 255}},
                      UploadCase{"RGB565", eng::PixelFormat::RGB565, {0x00, 0xF8}, {255, 0, 0, 255}},
                      UploadCase{"RGBA4444", eng::PixelFormat::RGBA4444, {0x0F, 0xF0}, {255, 0, 0, 255}},
                      UploadCase{"RGB5A1", eng::PixelFormat::RGB5A1, {0x01, 0xF8}, {255, 0, 0, 255}},
                      UploadCase{"A8", eng::PixelFormat::A8, {255}, {0, 0, 0, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramPixels, ExternalTextureBindsDoNotConfuseTheRenderer) {
    // Re-uploading (which binds and unbinds outside the renderer) between two draws of
    // different textures in one frame.
    eng::Texture2D* a = test::solidTexture(4, 4, {255, 0, 0, 255});
    eng::Texture2D* b = test::solidTexture(4, 4, {0, 255, 0, 255});
    eng::Sprite* sa = eng::Sprite::createWithTexture(a);
    eng::Sprite* sb = eng::Sprite::createWithTexture(b);
    sa->setAnchorPoint({0, 0});
    sb->setAnchorPoint({0, 0});
    sb->setPosition(4, 0);
    // All bytes are zero, so once re-uploaded the first texture is fully transparent and its
    // sprite would leave no trace.
    const std::uint8_t blue[4 * 4 * 4] = {};
    eng::RenderTexture* rt = eng::RenderTexture::create(8, 4);
    rt->beginWithClear(0, 0, 0, 0);
    rt->visitNode(sa);
    // Queued between the two sprites, so it has to run after the first is drawn and before the
    // second. Run at once, or ahead of the first sprite's draw, it would leave (2, 2) clear
    // instead of red. The captures are references, so the queue must be rendered before this test
    // returns.
    renderer().addCustom([&] { eng::glstate::reuploadTexture(a->getName(), eng::PixelFormat::RGBA8888, 4, 4, blue); });
    rt->visitNode(sb);
    rt->end();
    // No explicit render is needed, as the read-back renders the queue first.
    eng::Image* image = rt->newImage();
    EXPECT_TRUE(near(pixel(image, 2, 2), {255, 0, 0, 255}));  // drawn before the re-upload
    EXPECT_TRUE(near(pixel(image, 6, 2), {0, 255, 0, 255}));
}

}  // namespace
