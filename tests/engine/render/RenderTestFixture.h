#pragma once
// Render-module tests without GL: the "none" back-end unless a test installs the recording
// one. Pictures the tests load are written as PNG files into a fresh temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RecordingBackend.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/GLBackend.h"
#include "eng/Image.h"
#include "eng/Log.h"
#include "eng/Ref.h"
#include "eng/Renderer.h"
#include "eng/TextureCache.h"

namespace test {

class RenderLogicTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::stopRenderBackend();
        folder_ = std::filesystem::temp_directory_path() /
                  ("eng-render-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        savedPaths_ = eng::FileUtils::getInstance()->getSearchPaths();
        eng::FileUtils::getInstance()->setSearchPaths({folder_.string()});
        eng::clearMissingResources();
    }
    void TearDown() override {
        eng::AutoreleasePool::drain();
        eng::Director::resetInstance();
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::stopRenderBackend();
        eng::FileUtils::getInstance()->setSearchPaths(savedPaths_);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    // Writes a w x h PNG of one straight colour under the name, in the search folder.
    std::string writePng(const std::string& name, int w, int h, std::uint32_t rgba = 0xff0000ff) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = rgba >> 24;
            pixels[i + 1] = (rgba >> 16) & 255;
            pixels[i + 2] = (rgba >> 8) & 255;
            pixels[i + 3] = rgba & 255;
        }
        auto* image = new eng::Image();
        image->initWithRawData(pixels.data(), w, h, false);
        const bool ok = image->saveToFile((folder_ / name).string(), false);
        image->release();
        EXPECT_TRUE(ok);
        return name;
    }
    RecordingBackend::Log& useRecordingBackend() {
        eng::Renderer::setBackend(std::make_unique<RecordingBackend>(log_));
        return log_;
    }
    std::filesystem::path folder_;
    std::vector<std::string> savedPaths_;
    RecordingBackend::Log log_;
};

}  // namespace test
