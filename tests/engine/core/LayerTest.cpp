// Layers and colour layers follow the window; a colour layer's alpha is its opacity.
#include "CoreTestSupport.h"
#include "eng/GLView.h"
#include "eng/Layer.h"
#include "eng/LayerColor.h"

namespace {

using namespace coretest;

// Creates layers and scenes with and without an explicit size, and checks that colour, opacity and
// content size come out as asked, the size falling back on the window's design resolution.
class LayerTest : public EngineTest {};

TEST_F(LayerTest, AColourLayerTakesItsColourAndItsAlphaAsOpacity) {
    struct Case {
        eng::Color4B colour;
        eng::Size size;  // 0 x 0: the window
    };
    const std::vector<Case> cases = {
        {{0, 0, 0, 0}, {}},
        {{0, 0, 0, 255}, {}},
        {{200, 80, 255, 128}, {300, 200}},
    };
    for (const Case& c : cases) {
        // A width of 0 picks the create call without a size, so {0, 0, 0, 255} is expected to fill
        // 1024 x 768.
        eng::LayerColor* layer = c.size.width > 0 ? eng::LayerColor::create(c.colour, c.size.width, c.size.height)
                                                  : eng::LayerColor::create(c.colour);
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getColor(), (eng::Color3B{c.colour.r, c.colour.g, c.colour.b}));
        EXPECT_EQ(layer->getOpacity(), c.colour.a);
        EXPECT_EQ(layer->getContentSize(), c.size.width > 0 ? c.size : eng::Size(1024, 768));
        EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    }
}

TEST_F(LayerTest, LayersFollowTheDesignResolution) {
    eng::GLView* view = eng::GLView::createWithFrameSize("view", {1920, 1080});
    // The design size differs from the 1920 x 1080 frame, so 768 x 1024 can only come from it.
    view->setDesignResolutionSize(768, 1024, eng::ResolutionPolicy::ExactFit);
    director()->setOpenGLView(view);
    EXPECT_EQ(eng::Layer::create()->getContentSize(), eng::Size(768, 1024));
    EXPECT_EQ(eng::Scene::create()->getContentSize(), eng::Size(768, 1024));
}

}  // namespace
