// Every file of the generated pack, loaded with the engine's own readers: pictures as images,
// particle lists as emitter configurations, skeletons with their atlases, sounds through the
// audio engine. Nothing may be reported missing or unreadable.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "eng/Atlas.h"
#include "eng/AudioEngine.h"
#include "eng/FileUtils.h"
#include "eng/Image.h"
#include "eng/Log.h"
#include "eng/ParticleData.h"
#include "eng/Ref.h"
#include "eng/SkeletonAnimation.h"
#include "eng/SkeletonAttachment.h"
#include "eng/SkeletonData.h"
#include "eng/SkeletonJson.h"
#include "resgen/Manifest.h"

using namespace resgen;
namespace fs = std::filesystem;

namespace {

const fs::path kPack = TEST_ASSET_DIR;

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string, which
// is left to the parser to refuse.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Collects what the engine logs during a test and turns each line into a failure, so a reader that
// merely warns about a file still fails the test.
class EngineLoad : public ::testing::Test {
protected:
    static void SetUpTestSuite() { manifest_ = loadManifest(fs::path(TEST_REPO_DIR) / "assets" / "manifest"); }
    void SetUp() override {
        ASSERT_TRUE(fs::is_directory(kPack)) << kPack << " is missing: build the \"assets\" target first";
        // The tests hand the engine bare manifest names, so the pack folder must be its search
        // path before they run.
        eng::FileUtils::getInstance()->setSearchPaths({kPack.string()});
        // The sink captures this, so it must be gone before the fixture is destroyed; TearDown
        // sees to that by putting previous_ back.
        previous_ = eng::setLogSink([this](const std::string& line) { logged_.push_back(line); });
    }
    void TearDown() override {
        eng::setLogSink(previous_);
        for (const auto& l : logged_) ADD_FAILURE() << "engine logged: " << l;
    }
    static Manifest manifest_;
    std::vector<std::string> logged_;
    eng::LogSink previous_;
};

Manifest EngineLoad::manifest_;

}  // namespace

TEST_F(EngineLoad, PicturesLoadAsImagesOfTheManifestSize) {
    for (const auto& im : manifest_.images) {
        auto img = eng::RefPtr<eng::Image>::adopt(new eng::Image());
        ASSERT_TRUE(img->initWithImageFile(im.name)) << im.name;
        EXPECT_EQ(img->getWidth(), im.width) << im.name;
        EXPECT_EQ(img->getHeight(), im.height) << im.name;
    }
}

TEST_F(EngineLoad, ParticleListsParseWithEveryKeyAndTheirTexture) {
    for (const auto& p : manifest_.particles) {
        const auto r = eng::parseParticleConfig(readText(kPack / p.name));
        ASSERT_TRUE(r.config.has_value()) << p.name << ": " << r.error;
        // The message is evaluated only when the expectation fails, that is when the list is not
        // empty, so front() has an element to return.
        EXPECT_TRUE(r.missingKeys.empty()) << p.name << ": " << r.missingKeys.front();
        EXPECT_FLOAT_EQ(r.config->duration, p.burst ? float(p.duration) : -1.f) << p.name;
        EXPECT_GT(r.config->emissionRate(), 0) << p.name;
        EXPECT_TRUE(eng::FileUtils::getInstance()->isFileExist(r.config->textureFileName)) << p.name;
        // The texture comes twice: as a file, looked up above, and embedded in the list, where the
        // decoded bytes must form a picture of their own.
        const auto embedded = eng::decodeTextureImageData(r.config->textureImageData);
        ASSERT_TRUE(embedded.has_value()) << p.name;
        auto img = eng::RefPtr<eng::Image>::adopt(new eng::Image());
        EXPECT_TRUE(img->initWithImageData(embedded->data(), embedded->size())) << p.name;
    }
}

TEST_F(EngineLoad, SkeletonsReadWithTheirAtlasAndKeepEveryNamedPart) {
    for (const auto& s : manifest_.skeletons) {
        const auto atlas = eng::parseAtlas(readText(kPack / s.atlasName()));
        ASSERT_TRUE(atlas.atlas) << s.atlasName() << ": " << atlas.error;
        // Fatal, because pages[0] is read next and the regions below are all expected on page 0.
        ASSERT_EQ(atlas.atlas->pages.size(), 1u);
        EXPECT_EQ(atlas.atlas->pages[0].name, s.pageName());
        auto page = eng::RefPtr<eng::Image>::adopt(new eng::Image());
        EXPECT_TRUE(page->initWithImageFile(atlas.atlas->pages[0].name)) << s.pageName();

        // The skeleton is read against the atlas parsed above, which is why the atlas has to come
        // first.
        const auto data = eng::readSkeletonJson(readText(kPack / s.jsonName()),
                                                std::make_shared<eng::Atlas>(atlas.atlas));
        ASSERT_TRUE(data.data) << s.jsonName() << ": " << data.error;
        const auto& sk = *data.data;
        for (const auto& b : s.bones) EXPECT_NE(sk.findBone(b.name), nullptr) << s.base << " bone " << b.name;
        ASSERT_NE(sk.defaultSkin(), nullptr) << s.base;
        for (const auto& slot : s.slots) {
            const int index = sk.slotIndex(slot.name);
            ASSERT_GE(index, 0) << s.base << " slot " << slot.name;
            // An attachment carries the same name as its slot, so slot.name serves for both
            // lookups.
            const auto* att = sk.defaultSkin()->find(index, slot.name);
            ASSERT_NE(att, nullptr) << s.base << " slot " << slot.name;
            // The cast below is valid only for a region attachment, so another type ends the test
            // here.
            ASSERT_EQ(att->type, eng::AttachmentType::Region);
            const auto* region = static_cast<const eng::RegionAttachment*>(att);
            EXPECT_FLOAT_EQ(region->width, float(slot.width)) << slot.name;
            EXPECT_EQ(region->texture.page, 0) << slot.name;
        }
        for (const auto& a : s.anims) {
            const auto* anim = sk.findAnimation(a.name);
            ASSERT_NE(anim, nullptr) << s.base << " animation " << a.name;
            // Key times come from decimal text, so the length is compared with a small tolerance.
            EXPECT_NEAR(anim->duration(), a.seconds, 1e-4) << s.base << " " << a.name;
        }
    }
}

TEST_F(EngineLoad, SoundsPlayThroughTheAudioEngine) {
    // Starts from a reset engine and resets it again at the end, so no audio state passes between
    // tests.
    eng::AudioEngine::resetInstance();
    auto* audio = eng::AudioEngine::getInstance();
    for (const auto& s : manifest_.sounds) {
        // An id of 0 counts as a sound that did not start. Each one is stopped before the next is
        // played.
        const unsigned id = audio->playEffect(s.name);
        EXPECT_NE(id, 0u) << s.name;
        audio->stopEffect(id);
    }
    eng::AudioEngine::resetInstance();
}
