// Sprites without GL: sizes from PNG headers, missing files, texture changes.
#include "RenderTestFixture.h"

#include <type_traits>

#include "eng/GLProgramCache.h"
#include "eng/GLProgramState.h"
#include "eng/Sprite.h"
#include "eng/SpriteFrame.h"
#include "eng/Texture2D.h"

namespace {

// A texture is one back-end object, shared by reference; the renderer owns one frame's queue.
static_assert(!std::is_copy_constructible_v<eng::Texture2D> && !std::is_copy_assignable_v<eng::Texture2D>);
// Tested apart from copying, though a usable copy constructor would also satisfy the move trait,
// so this holds only when neither can be used.
static_assert(!std::is_move_constructible_v<eng::Texture2D> && !std::is_move_assignable_v<eng::Texture2D>);
static_assert(!std::is_copy_constructible_v<eng::Renderer> && !std::is_copy_assignable_v<eng::Renderer>);
static_assert(!std::is_move_constructible_v<eng::Renderer> && !std::is_move_assignable_v<eng::Renderer>);

using eng::Size;
using eng::Sprite;
using eng::Vec2;

// Checks what a sprite takes from its picture (size, rectangle, quad, blend function) and what
// survives when the picture changes. The tests write their own PNG files, so the expected numbers
// follow from the sizes given there. All but one run without a back-end; the destruction-order
// test installs the recording one to see the texture being deleted.
class SpriteLogic : public test::RenderLogicTest {};

TEST_F(SpriteLogic, FromFileShowsTheWholeImageAnchoredAtItsCentre) {
    writePng("Bv_Bg.png", 40, 30);
    Sprite* s = Sprite::create("Bv_Bg.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(40, 30));
    EXPECT_EQ(s->getTextureRect(), eng::Rect(0, 0, 40, 30));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    s->setPosition(100, 100);
    // The centre anchor puts the lower left corner half a size away from the position: 100 - 20 =
    // 80 and 100 - 15 = 85.
    EXPECT_EQ(s->getBoundingBox(), eng::Rect(80, 85, 40, 30));
}

TEST_F(SpriteLogic, MissingFileGivesAnEmptySpriteAndIsReportedOnce) {
    Sprite* a = Sprite::create("no such.png");
    // Asks for the same name again, so the report list must still hold a single entry.
    Sprite* b = Sprite::create("no such.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->getContentSize(), Size(0, 0));
    EXPECT_TRUE(a->getBoundingBox().isEmpty());
    // A missing file gives an empty texture object, not null, unlike a sprite created without a
    // name, whose texture is null.
    ASSERT_NE(a->getTexture(), nullptr);
    EXPECT_TRUE(a->getTexture()->isEmpty());
    EXPECT_EQ(eng::missingResources(), std::vector<std::string>{"no such.png"});
}

TEST_F(SpriteLogic, NamesAreUsedExactly) {
    writePng("hand (2).png", 8, 8);
    EXPECT_EQ(Sprite::create("hand (2).png")->getContentSize(), Size(8, 8));
    // A different case or a trailing space makes it another name. Where the file system ignores
    // case, only a lookup that compares the names itself can pass this.
    EXPECT_EQ(Sprite::create("Hand (2).png")->getContentSize(), Size(0, 0));
    EXPECT_EQ(Sprite::create("hand (2).png ")->getContentSize(), Size(0, 0));
}

TEST_F(SpriteLogic, EmptySpriteHasNoTextureAndNoSize) {
    Sprite* s = Sprite::create();
    EXPECT_EQ(s->getTexture(), nullptr);
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
}

TEST_F(SpriteLogic, SetTextureTakesTheWholeNewImageAndKeepsAnchorAndProgram) {
    writePng("small.png", 10, 10);
    writePng("big.png", 64, 32);
    Sprite* s = Sprite::create("small.png");
    s->setAnchorPoint(Vec2(0, 1));
    // Narrows the sprite to a 4 x 4 part first, so the full rectangle expected later must come
    // from the texture change.
    s->setTextureRect(eng::Rect(2, 2, 4, 4));
    // The sources are no real shaders; the test only needs a state object whose pointer it can
    // recognise afterwards.
    eng::GLProgramState* state = eng::GLProgramState::create(eng::GLProgram::createWithByteArrays("v", "f"));
    s->setGLProgramState(state);
    s->setTexture("big.png");
    EXPECT_EQ(s->getContentSize(), Size(64, 32));
    EXPECT_EQ(s->getTextureRect(), eng::Rect(0, 0, 64, 32));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(s->getGLProgramState(), state);
    // And through a texture object; a missing file empties the sprite.
    s->setTexture(eng::TextureCache::getInstance()->addImage("small.png"));
    EXPECT_EQ(s->getContentSize(), Size(10, 10));
    s->setTexture("gone.png");
    EXPECT_EQ(s->getContentSize(), Size(0, 0));
}

TEST_F(SpriteLogic, SpriteFrameSetsTextureRectangleAndSize) {
    writePng("sheet.png", 64, 64);
    eng::SpriteFrame* frame = eng::SpriteFrame::create("sheet.png", eng::Rect(16, 0, 16, 32));
    Sprite* s = Sprite::create();
    s->setSpriteFrame(frame);
    EXPECT_EQ(s->getTexture(), frame->getTexture());
    // The size is that of the frame's rectangle, not of the 64 x 64 sheet.
    EXPECT_EQ(s->getContentSize(), Size(16, 32));
    EXPECT_TRUE(s->isFrameDisplayed(frame));
}

TEST_F(SpriteLogic, ColourAndOpacityArePremultipliedIntoTheQuad) {
    writePng("white.png", 4, 4, 0xffffffff);
    Sprite* s = Sprite::create("white.png");
    s->setColor({200, 100, 0});
    s->setOpacity(128);
    const eng::Color4B c = s->getQuad()[0].color;
    EXPECT_EQ(c.a, 128);
    // Adding 127 before the integer division rounds to the nearest value: 25727 / 255 gives 100
    // for red, and 12927 / 255 gives 50 for green.
    EXPECT_EQ(c.r, (200 * 128 + 127) / 255);
    EXPECT_EQ(c.g, (100 * 128 + 127) / 255);
    EXPECT_EQ(c.b, 0);
}

TEST_F(SpriteLogic, FlipsSwapTextureCoordinates) {
    writePng("w.png", 4, 4);
    Sprite* s = Sprite::create("w.png");
    // Quad vertex 0 is the lower left corner and vertex 2 the upper left one.
    const eng::Vec2 bottomLeft = s->getQuad()[0].texCoord, topLeft = s->getQuad()[2].texCoord;
    // Buffer row 0 (v = 0) is at the top.
    EXPECT_EQ(bottomLeft, Vec2(0, 1));
    EXPECT_EQ(topLeft, Vec2(0, 0));
    s->setFlippedY(true);
    EXPECT_EQ(s->getQuad()[0].texCoord, Vec2(0, 0));
    s->setFlippedX(true);
    // The vertical flip is still on, so both coordinates are now mirrored: (0, 1) became (0, 0)
    // and then (1, 0).
    EXPECT_EQ(s->getQuad()[0].texCoord, Vec2(1, 0));
}

TEST_F(SpriteLogic, ExplicitBlendFunctionSurvivesATextureChange) {
    writePng("a.png", 4, 4);
    Sprite* s = Sprite::create("a.png");
    EXPECT_EQ(s->getBlendFunc(), eng::BlendFunc::ALPHA_PREMULTIPLIED);
    // Differs from the default checked above, so a texture change that chose the blend function
    // afresh would show.
    s->setBlendFunc(eng::blend::ZERO, eng::blend::ONE_MINUS_SRC_ALPHA);
    s->setTexture("a.png");
    EXPECT_EQ(s->getBlendFunc(), (eng::BlendFunc{eng::blend::ZERO, eng::blend::ONE_MINUS_SRC_ALPHA}));
}

// A subclass with its own data: it is freed before the base frees the GL texture.
class OwnDataTexture : public eng::Texture2D {
public:
    // Keeps a reference, so the list must outlive the texture.
    explicit OwnDataTexture(std::vector<std::string>& events) : events_(events) {}
    // `override` makes the compiler insist on a virtual base destructor, without which deleting
    // through a base pointer would not reach this one.
    ~OwnDataTexture() override { events_.push_back("free own data"); }

private:
    std::vector<std::string>& events_;
};

TEST_F(SpriteLogic, TextureSubclassFreesItsDataBeforeTheBaseFreesTheTexture) {
    auto& log = useRecordingBackend();
    const std::uint8_t pixel[4] = {1, 2, 3, 4};
    // Texture and back-end write to the same event list, which is what makes their relative order
    // visible.
    auto* texture = new OwnDataTexture(log.events);
    ASSERT_TRUE(texture->initWithData(pixel, eng::PixelFormat::RGBA8888, 1, 1, Size(1, 1)));
    // Drops the only reference, so both destructors run here and not at a later drain.
    texture->release();
    // Guards the index below: `size() - 2` is unsigned and would wrap round on a shorter list.
    ASSERT_GE(log.events.size(), 2u);
    EXPECT_EQ(log.events[log.events.size() - 2], "free own data");
    // The fixture's back-end is new and numbers from 1, so this texture is number 1.
    EXPECT_EQ(log.events.back(), "delete texture " + std::to_string(1));
}

TEST_F(SpriteLogic, TextureInitRejectsBadBuffers) {
    auto* texture = new eng::Texture2D();
    const std::uint8_t pixel[4] = {};
    EXPECT_FALSE(texture->initWithData(nullptr, eng::PixelFormat::RGBA8888, 1, 1, Size(1, 1)));
    EXPECT_FALSE(texture->initWithData(pixel, eng::PixelFormat::RGBA8888, 0, 1, Size(1, 1)));
    // A8 takes one byte per pixel, so 2 x 2 needs exactly the 4 bytes of `pixel`. It also shows
    // that an object can still be initialised after failed attempts.
    EXPECT_TRUE(texture->initWithData(pixel, eng::PixelFormat::A8, 2, 2, Size(2, 2)));
    EXPECT_EQ(texture->getPixelFormat(), eng::PixelFormat::A8);
    EXPECT_EQ(texture->getPixelsWide(), 2);
    texture->release();
}

}  // namespace
