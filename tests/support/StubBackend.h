#pragma once
// A render back-end that draws nothing and answers as a device would: every texture, target
// and program gets a fresh name. Tests and fuzz targets override what they look at.
#include <cstdint>
#include <string>

#include "eng/RenderBackend.h"

namespace test {

class StubBackend : public eng::RenderBackend {
public:
    const char* name() const override { return "stub"; }
    std::uint32_t createTexture(eng::PixelFormat, int, int, const void*) override { return ++names_; }
    bool updateTexture(std::uint32_t, eng::PixelFormat, int, int, const void*) override { return true; }
    void deleteTexture(std::uint32_t) override {}
    std::uint32_t createTarget(std::uint32_t, int, int) override { return ++names_; }
    void deleteTarget(std::uint32_t) override {}
    bool readPixels(std::uint32_t, int, int, std::uint8_t*) override { return false; }
    eng::Size screenSize() const override { return {1024, 768}; }
    std::uint32_t createProgram(const std::string&, const std::string&, std::string&) override { return ++names_; }
    void deleteProgram(std::uint32_t) override {}
    int uniformLocation(std::uint32_t, const std::string&) override { return 0; }
    void setUniform(std::uint32_t, int, eng::UniformKind, const float*, int) override {}
    std::size_t execute(const eng::RenderQueue&) override { return 0; }
    void present() override {}
    void invalidateStateCache() override {}

private:
    std::uint32_t names_ = 0;
};

}  // namespace test
