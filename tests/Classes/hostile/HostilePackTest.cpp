// The game over a pack whose files were made to exhaust memory: pictures that claim to be
// gigantic and the title's hearts asking for a billion particles. The run goes on to the
// title with its trace, each file refused or bounded with one line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "eng/Harness.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/PlaytestRunner.h"
#include "eng/PlaytestScript.h"

// The playtest tool's own boot, so that the game starts here as it starts there.
#include "../../../tools/playtest/Boot.cpp"

namespace fs = std::filesystem;

namespace {

struct Swap {
    const char* resource;  // a file the title screen loads
    const char* hostile;   // what the pack holds under its name
    const char* line;      // the one line logged about it
};

constexpr Swap kSwaps[] = {
    {"Splash.png", "tiny-header-huge-picture.png", "cannot decode Splash.png: not a PNG"},
    {"MS_Bg.png", "rle-header-huge-picture.bin", "cannot decode MS_Bg.png: not a PNG"},
    {"MS_Tittle_Cloud.png", "pnm-header-overflow.bin", "cannot decode MS_Tittle_Cloud.png: not a PNG"},
    {"MS_Tittle_Heart.png", "png-idat-claims-20mb.png",
     "cannot decode MS_Tittle_Heart.png: corrupt PNG (IHDR: CRC error)"},
    {"MS_HeartParticle.plist", "particles-max-1e9.plist",
     "ParticleSystem: \"MS_HeartParticle.plist\" asks for 1000000000 particles; the pool is capped at 4000"},
};

// The generated pack, every file linked, with the swapped names holding the hostile files.
class HostilePack : public ::testing::Test {
protected:
    void SetUp() override {
        pack_ = fs::temp_directory_path() / ("hostile-pack-" + std::to_string(::getpid()));
        fs::remove_all(pack_);
        fs::create_directories(pack_);
        const fs::path hostile = fs::path(TEST_REPO_DIR) / "tests" / "fixtures" / "hostile";
        for (const auto& entry : fs::directory_iterator(TEST_ASSET_DIR))
            fs::create_symlink(entry.path(), pack_ / entry.path().filename());
        for (const Swap& s : kSwaps) {
            fs::remove(pack_ / s.resource);
            fs::copy_file(hostile / s.hostile, pack_ / s.resource);
        }
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(pack_, ec);
    }
    fs::path pack_;
};

TEST_F(HostilePack, TheTitleComesUpWithOneLinePerHostileFile) {
    eng::harness::Options options;
    options.resources = pack_.string();
    eng::harness::Harness h(options);
    playtest::boot(h);
    eng::playtest::Script script;
    std::string error;
    ASSERT_TRUE(eng::playtest::parseScript("end 4\n", script, error)) << error;
    ASSERT_TRUE(eng::playtest::runScript(h, script, {}, error)) << error;

    const auto lines = h.debugLines();
    for (const Swap& s : kSwaps)
        EXPECT_EQ(std::count(lines.begin(), lines.end(), s.line), 1) << s.resource;
    const auto& missing = eng::missingResources();
    for (const Swap& s : kSwaps) {
        if (std::string_view(s.resource).ends_with(".plist")) continue;
        EXPECT_NE(std::find(missing.begin(), missing.end(), s.resource), missing.end()) << s.resource;
    }

    const auto systems = h.findAll<eng::ParticleSystem>();
    ASSERT_FALSE(systems.empty()) << "the title shows its hearts";
    for (const eng::ParticleSystem* system : systems) {
        EXPECT_LE(system->getSimulation().getCapacity(), static_cast<std::size_t>(eng::kMaxParticlePool));
        EXPECT_LE(system->getParticleCount(), system->getSimulation().getCapacity());
    }
    const auto& trace = h.trace();
    ASSERT_FALSE(trace.empty());
    bool title = false;
    for (const auto& e : trace) title = title || e.toJsonLine().find("\"layers\":[\"MainScreen\"]") != std::string::npos;
    EXPECT_TRUE(title) << "the run reaches the title";
}

}  // namespace
