// Particle lists made to exhaust memory or spin the emission loop: each is bounded when it is
// read, with one line saying how, and its system runs in a pool allocated once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include <unistd.h>

#include "eng/Harness.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/Scene.h"
#include "eng/Texture2D.h"

namespace {

using eng::ParticleSystem;

namespace fs = std::filesystem;

// Reads the bytes as they are, without newline translation. A file that cannot be opened gives an
// empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The hostile fixtures, and one list more: the lifespan list with no texture file and the
// hostile picture as its embedded texture.
fs::path hostileFolder() {
    const fs::path fixtures = fs::path(TEST_REPO_DIR) / "tests" / "fixtures" / "hostile";
    // The process id keeps test processes that run at the same time out of each other's folders.
    const fs::path folder = fs::temp_directory_path() / ("hostile-lists-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, since copy_file fails on a
    // file that already exists.
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(fixtures)) fs::copy_file(entry.path(), folder / entry.path().filename());
    std::string list = readFile(fixtures / "particles-lifespan-1e-30.plist");
    // The pattern stops at the next '<', so just the text of this one element is replaced and not
    // the rest of the list.
    const std::regex file("<key>textureFileName</key><string>[^<]*</string>");
    const std::regex data("<key>textureImageData</key><string>[^<]*</string>");
    list = std::regex_replace(list, file, "<key>textureFileName</key><string></string>");
    // In replacement text a '$' would have a special meaning; base64 has no such character, so the
    // picture's data goes in unchanged.
    list = std::regex_replace(list, data, "<key>textureImageData</key><string>" +
                                              readFile(fixtures / "embedded-texture-huge-picture.base64") + "</string>");
    std::ofstream(folder / "embedded-huge-picture.plist", std::ios::binary) << list;
    return folder;
}

class HostileLists : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so folder_ must stay above harness_:
    // options reads it to build the harness. The scene is created in the body, once the harness
    // exists.
    HostileLists() : folder_(hostileFolder()), harness_(options(folder_)) {
        scene_ = eng::Scene::create();
        harness_.runScene(scene_);
        harness_.step();
    }
    ~HostileLists() override {
        // With an error code a failed removal does not throw, which would end the program from
        // inside a destructor.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    // Static, because it is called while the fixture is still being constructed and must not touch
    // its members. Pointing resources at the folder lets the tests name lists by file name alone.
    static eng::harness::Options options(const fs::path& folder) {
        eng::harness::Options o;
        o.resources = folder.string();
        return o;
    }
    // Compares the start of each line up to the closing quote, so a list whose name merely begins
    // the same way is not counted.
    std::vector<std::string> linesAbout(const std::string& list) const {
        std::vector<std::string> out;
        for (const std::string& line : harness_.debugLines())
            if (line.rfind("ParticleSystem: \"" + list + "\"", 0) == 0) out.push_back(line);
        return out;
    }

    fs::path folder_;
    eng::harness::Harness harness_;
    eng::Scene* scene_ = nullptr;
};

struct HostileCase {
    const char* list;
    const char* line;  // the one line logged about it
};

TEST_F(HostileLists, EachListIsBoundedWithOneLineAndAPoolAllocatedOnce) {
    const HostileCase cases[] = {
        {"particles-max-1e9.plist",
         "ParticleSystem: \"particles-max-1e9.plist\" asks for 1000000000 particles; the pool is capped at 4000"},
        {"particles-lifespan-1e-30.plist",
         "ParticleSystem: \"particles-lifespan-1e-30.plist\" has particleLifespan 1e-30: 1e+30 particles a second; "
         "emission is bounded by the free pool"},
    };
    for (const HostileCase& c : cases) {
        ParticleSystem* system = ParticleSystem::create(c.list);
        ASSERT_FALSE(system->isEmpty()) << c.list;
        // Comparing whole vectors checks the wording and also that no second line was logged.
        EXPECT_EQ(linesAbout(c.list), std::vector<std::string>{c.line});
        const eng::ParticleSimulation& simulation = system->getSimulation();
        const std::size_t pool = simulation.getCapacity();
        EXPECT_LE(pool, static_cast<std::size_t>(eng::kMaxParticlePool)) << c.list;
        // The vector's capacity is noted before the system runs. If it is the same after two
        // seconds of emission, the storage was not grown.
        const std::size_t allocated = simulation.getParticles().capacity();
        EXPECT_EQ(allocated, pool) << c.list;
        scene_->addChild(system);
        harness_.advance(2.0);
        EXPECT_LE(system->getParticleCount(), pool) << c.list;
        EXPECT_EQ(simulation.getParticles().capacity(), allocated) << c.list;
    }
}

TEST_F(HostileLists, AnEmbeddedHugePictureIsRefusedWithOneLine) {
    ParticleSystem* system = ParticleSystem::create("embedded-huge-picture.plist");
    ASSERT_FALSE(system->isEmpty());
    // Refusing the picture does not refuse the list: the system has its settings, with an empty
    // texture.
    EXPECT_TRUE(system->getTexture()->isEmpty());
    const auto lines = linesAbout("embedded-huge-picture.plist");
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "ParticleSystem: \"embedded-huge-picture.plist\" has a broken embedded texture: not a PNG"),
              1);
}

}  // namespace
