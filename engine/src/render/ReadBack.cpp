/*
 * Copies a framebuffer's pixels through the back-end into a zeroed buffer, reverses the rows on
 * request and hands the buffer to an autoreleased Image.
 */
#include "ReadBack.h"

#include <algorithm>
#include <cstdlib>

#include "eng/RenderBackend.h"
#include "eng/Renderer.h"

namespace eng {

Image* readBackImage(bool screen, std::uint32_t framebuffer, int width, int height, bool upright) {
    auto* image = new Image();
    image->autorelease();
    // The caller still gets an image object here, one without pixels, rather than null.
    if (width <= 0 || height <= 0) return image;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    auto* pixels = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(height), rowBytes));
    if (!pixels) return image;
    RenderBackend* backend = Renderer::getBackend();
    const bool readable = backend && (screen || framebuffer != 0);
    // A failed read may have filled some rows, so the buffer is zeroed again.
    if (readable && !backend->readPixels(screen ? 0 : framebuffer, width, height, pixels))
        std::fill(pixels, pixels + rowBytes * static_cast<std::size_t>(height), std::uint8_t{0});
    // Row y trades places with row height - 1 - y: of 5 rows, 0 and 4 then 1 and 3 swap, and row 2
    // stays.
    if (upright)
        for (int y = 0; y < height / 2; ++y)
            std::swap_ranges(pixels + static_cast<std::size_t>(y) * rowBytes,
                             pixels + static_cast<std::size_t>(y + 1) * rowBytes,
                             pixels + static_cast<std::size_t>(height - 1 - y) * rowBytes);
    image->initWithMallocedData(pixels, width, height, true);
    return image;
}

}  // namespace eng
