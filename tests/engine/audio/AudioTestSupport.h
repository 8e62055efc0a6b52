/*
 * Gives an audio test a private folder as the only search path and puts the earlier paths back
 * when the test ends.
 */
#pragma once
// A temporary resource folder on the search path and a captured log, for the audio tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "eng/AudioEngine.h"
#include "eng/FileUtils.h"
#include "eng/Log.h"
#include "support/LogCapture.h"

namespace audiotest {

namespace fs = std::filesystem;

class ResourceFolder {
public:
    ResourceFolder() {
        // The process id and test name keep parallel runs apart. A test must be running, since
        // current_test_info() is null outside one.
        dir_ = fs::temp_directory_path() / ("eng_audio_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        saved_ = eng::FileUtils::getInstance()->getSearchPaths();
        eng::FileUtils::getInstance()->setSearchPaths({dir_.string()});
    }
    ~ResourceFolder() {
        eng::FileUtils::getInstance()->setSearchPaths(saved_);
        // With an error code remove_all reports failure without throwing, which matters in a
        // destructor.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Without bytes this makes an empty file, enough for a name to be found.
    void add(const std::string& name, const std::vector<std::uint8_t>& bytes = {}) const {
        std::ofstream out(path(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

private:
    fs::path dir_;
    std::vector<std::string> saved_;
};

using LogCapture = ::test::LogCapture;

}  // namespace audiotest
