// A font file as a pack carries it ("fonts/Fuzz.ttf"), then labels drawn with it: laid out
// on one line and wrapped, their glyphs rasterised and uploaded. What the font reader logs is
// checked as the trace would write it.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Font.h"
#include "FuzzSupport.h"
#include "eng/FileUtils.h"
#include "eng/Label.h"
#include "eng/Renderer.h"
#include "support/StubBackend.h"

namespace {

std::filesystem::path& folder() {
    static std::filesystem::path path;
    return path;
}

// Draws nothing, and has the texture limit of a small device: a crafted font's text is cut
// to it, so each input costs at most a label of 512 x 512.
class SmallDevice : public test::StubBackend {
public:
    int maxTextureSize() const override { return 512; }
};

void draw(eng::Label* label) {
    eng::Renderer renderer;
    renderer.beginFrame();
    label->visit(renderer, eng::Affine::identity(), 0);
    renderer.endFrame();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::serialiseLog();
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    folder() = base / ("fuzz_font." + std::to_string(::getpid()));
    std::filesystem::create_directories(folder() / "fonts");
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(folder(), ec);
    });
    eng::FileUtils::getInstance()->setSearchPaths({folder().string()});
    eng::Renderer::setBackend(std::make_unique<SmallDevice>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(folder() / "fonts" / "Fuzz.ttf", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // A new file under the same name: read it again, and log what it lacks again.
    eng::Font::forgetLoaded();
    eng::clearMissingResources();

    eng::Label* line = eng::Label::createWithSystemFont("Quillmere, WAVE To\n30 taps \xc3\xa9\xe2\x98\xba", "Fuzz", 48);
    draw(line);
    eng::Label* wrapped = eng::Label::createWithSystemFont("", "Fuzz", 30, eng::Size(200, 0), eng::TextHAlignment::CENTER,
                                                           eng::TextVAlignment::CENTER);
    wrapped->setString("Would you like to share some popcorn with me today?");
    draw(wrapped);
    eng::AutoreleasePool::drain();
    return 0;
}
