// The GL back-end reports the driver's texture size limit, and images are held to it.
#include "GlPixelFixture.h"

#include <GLES2/gl2.h>

#include "eng/RenderBackend.h"

namespace {

class TextureLimit : public test::GlPixelTest {};

TEST_F(TextureLimit, BackEndReportsTheDriversLimitAndImagesUseIt) {
    GLint driver = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &driver);
    const int reported = eng::Renderer::getBackend()->maxTextureSize();
    EXPECT_EQ(reported, driver);
    EXPECT_GE(reported, 64);  // the least GL ES 2.0 allows
    EXPECT_EQ(eng::Image::maxSide(), reported);
}

}  // namespace
