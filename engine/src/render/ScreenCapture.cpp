/*
 * Runs the director's queued draws, then reads the screen into an upright image, sized by the
 * back-end or, without one, by the design size.
 */
#include "eng/ScreenCapture.h"

#include "ReadBack.h"
#include "eng/Director.h"
#include "eng/RenderBackend.h"
#include "eng/Renderer.h"

namespace eng {

Image* captureScreen() {
    Renderer& renderer = *Director::getInstance()->getRenderer();
    renderer.render();
    RenderBackend* backend = Renderer::getBackend();
    const Size size = backend ? backend->screenSize() : renderer.getDesignSize();
    return readBackImage(true, 0, static_cast<int>(size.width), static_cast<int>(size.height), true);
}

}  // namespace eng
