// Generating a small pack: the files decode to what the manifest asks, and a second run only
// remakes what changed.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

#include "PackChecks.h"
#include "resgen/Generate.h"
#include "resgen/Manifest.h"
#include "support/TestFolder.h"

using namespace resgen;
namespace fs = std::filesystem;

namespace {

// Runs the generator on a fifteen-entry manifest and inspects the files it leaves and the report
// it returns. Most tests go through run(), which parses a text, keeps the manifest for later loops
// and generates into the fixture's folder. That folder carries the state from one run to the next,
// so a test makes a pack, edits the text or deletes files, and runs again to see what is remade,
// skipped or removed.
const char* kFixture =
    "[images]\n"
    "RoundFade_Mask.png | 1024x768 | 000000 | iris | iris\n"
    "Shap_Nail_0.png | 340x324 | ff80a0 | nail | nail\n"
    "hand (2).png | 100x120 | ffc080 | hand | hand\n"
    "Bv_Bg.png | 1280x768 | 7fb3d5 | full | Bath\n"
    "Spa_EyeDust_1 (2).png | 90x40 | 808080 | ellipse | dust\n"
    "BV_Water_Effect3.png | 300x200 | 80c0ff | frame3of7 | water 3\n"
    "[sounds]\n"
    "IT'S TIME FOR THE HAIR TREATMENT.mp3 | voice | 2.5 | guide | It's time for the hair treatment!\n"
    "choose your favourite decorative items.mp3 | voice | 1.2 | guide | Choose your favourite decorative items.\n"
    "blower .mp3 | effect | 1.07 | - | hum\n"
    "Whoo,Poping Sound.mp3 | effect | 1.84 | - | popping\n"
    "main screen.mp3 | music | 3 | - | C\n"
    "dash.mp3 | voice | 1.5 | girl | -w /tmp/x.wav hello\n"
    "[particles]\n"
    "spray1.plist | burst 0.5 | d8f0ff | 14 | angle=180 spread=15 speed=220 life=0.5 count=40\n"
    "SkyParticle.plist | endless | fffbe0 | 10 | area=520,20 blend=add\n"
    "[skeleton]\n"
    "skeleton | bath view final | 400x800 | f8c8a0 | Bath girl\n"
    "bone | Mask | body | 120 | 400\n"
    "slot | body | body | 400x800 | 120 400 | body\n"
    "slot | Mask | Mask | 160x140 | 0 0 | -\n"
    "slot | Glass/PopCorn_BOx | body | 90x110 | -110 600 | hidden\n"
    "anim | Apply_Shower&Shampoo | 1 | sway\n"
    "anim | Idle_EB | 0.5 | blink\n";

class Generate : public ::testing::Test {
protected:
    // Overwrites manifest_, so loops after several runs see the latest text. The folder is not
    // emptied between calls; skipping and removal depend on what the previous run left there.
    GenerateReport run(const std::string& text) {
        std::istringstream in(text);
        manifest_ = parseManifest(in, "fixture");
        GenerateOptions opt;
        opt.outDir = dir_;
        return generatePack(manifest_, opt);
    }

    TestFolder folder_{"resgen-test"};
    // Must stay below folder_: members are initialised in declaration order, and this one reads
    // folder_.
    const fs::path dir_ = folder_.path();
    Manifest manifest_;
};

}  // namespace

TEST_F(Generate, PicturesDecodeAtTheirSizeWithTheAlphaTheirShapeNeeds) {
    const auto r = run(kFixture);
    // The streamed message is evaluated only when the assertion fails, so errors.front() is not
    // called on a good run, where the list may be empty.
    ASSERT_TRUE(r.ok()) << r.errors.front();
    for (const auto& im : manifest_.images) {
        const auto p = test::loadPng(dir_ / im.name);
        ASSERT_EQ(p.width, im.width) << im.name;
        ASSERT_EQ(p.height, im.height) << im.name;
    }
    // Iris: opaque everywhere but a round hole of at least 640 / 17 px at the centre.
    const auto iris = test::loadPng(dir_ / "RoundFade_Mask.png");
    EXPECT_EQ(iris.alpha(0, 0), 255);
    EXPECT_EQ(iris.alpha(1023, 767), 255);
    EXPECT_EQ(iris.alpha(512 - 300, 384), 255);
    EXPECT_EQ(iris.alpha(512, 384), 0);
    // 640 / 17 is about 37.6, so 37 px from the centre must still be clear, while 45 px away must
    // already be opaque. The edge of the hole lies between the two.
    EXPECT_EQ(iris.alpha(512 + 37, 384), 0);
    EXPECT_EQ(iris.alpha(512, 384 - 37), 0);
    EXPECT_EQ(iris.alpha(512 + 45, 384), 255);
    // Nail stencil: opaque nail, fully transparent outside.
    const auto nail = test::loadPng(dir_ / "Shap_Nail_0.png");
    EXPECT_EQ(nail.alpha(170, 162), 255);
    EXPECT_EQ(nail.alpha(2, 2), 0);
    // Backgrounds cover their whole frame.
    const auto bg = test::loadPng(dir_ / "Bv_Bg.png");
    for (auto [x, y] : {std::pair{0, 0}, {1279, 0}, {0, 767}, {1279, 767}, {640, 384}}) EXPECT_EQ(bg.alpha(x, y), 255);
}

TEST_F(Generate, SoundsDecodeWithinTenMillisecondsOfTheirLength) {
    const auto r = run(kFixture);
    ASSERT_TRUE(r.ok()) << r.errors.front();
    for (const auto& s : manifest_.sounds) {
        const double secs = test::mp3Seconds(dir_ / s.name);
        ASSERT_GT(secs, 0) << s.name;
        EXPECT_NEAR(secs, s.seconds, 0.01) << s.name;
        EXPECT_GT(test::mp3Peak(dir_ / s.name), 0.05) << s.name << " is silent";
    }
    // A sentence that looks like options is spoken, not obeyed.
    EXPECT_FALSE(fs::exists("/tmp/x.wav"));
}

TEST_F(Generate, ParticleListsAndSkeletonsAreWellFormed) {
    const auto r = run(kFixture);
    ASSERT_TRUE(r.ok()) << r.errors.front();
    // Both start at 0, which neither expectation below accepts, so a duration that is not written
    // back shows up as a failure. The check functions return an empty string when they find
    // nothing wrong.
    double burst = 0, endless = 0;
    EXPECT_EQ(test::checkPlist(dir_ / "spray1.plist", &burst), "");
    EXPECT_EQ(test::checkPlist(dir_ / "SkyParticle.plist", &endless), "");
    EXPECT_DOUBLE_EQ(burst, 0.5);
    EXPECT_DOUBLE_EQ(endless, -1);
    EXPECT_EQ(test::checkSkeleton(dir_, "bath view final"), "");
}

TEST_F(Generate, SecondRunRemakesOnlyChangedOrMissingEntries) {
    const auto first = run(kFixture);
    ASSERT_TRUE(first.ok());
    // An entry counts once however many files it gives: 6 pictures + 6 sounds + 2 particle lists +
    // 1 skeleton = 15.
    const int entries = int(manifest_.images.size() + manifest_.sounds.size() + manifest_.particles.size() +
                            manifest_.skeletons.size());
    EXPECT_EQ(first.generated, entries);

    const auto again = run(kFixture);
    EXPECT_EQ(again.generated, 0);
    EXPECT_EQ(again.skipped, entries);

    // One changed line, one deleted file, one file of a multi-file entry deleted.
    std::string changed = kFixture;
    const std::string from = "hand (2).png | 100x120";
    // Only the name and size are swapped; the rest of the line stays. If the fixture no longer
    // held that text, find() would give npos and replace() would throw.
    changed.replace(changed.find(from), from.size(), "hand (2).png | 110x120");
    fs::remove(dir_ / "blower .mp3");
    fs::remove(dir_ / "bath view final_atlas.png");
    const auto third = run(changed);
    ASSERT_TRUE(third.ok());
    // Vectors compare in order, so the names must come in byte order, not in manifest order. The
    // skeleton is listed once, under its .json name, although only its atlas picture was deleted.
    EXPECT_EQ(third.made, (std::vector<std::string>{"bath view final.json", "blower .mp3", "hand (2).png"}));
    EXPECT_EQ(test::loadPng(dir_ / "hand (2).png").width, 110);
    EXPECT_TRUE(fs::exists(dir_ / "bath view final_atlas.png"));
}

TEST_F(Generate, EntriesDroppedFromTheManifestLeaveThePack) {
    ASSERT_TRUE(run(kFixture).ok());
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next run.
    std::ofstream(dir_ / "notes.txt") << "not made by resgen";
    std::string fewer = kFixture;
    // Each string must match a whole fixture line, newline included; otherwise erase() throws on
    // npos.
    for (const std::string line : {"hand (2).png | 100x120 | ffc080 | hand | hand\n",
                                   "SkyParticle.plist | endless | fffbe0 | 10 | area=520,20 blend=add\n"})
        fewer.erase(fewer.find(line), line.size());
    const auto r = run(fewer);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.removed, 3);  // the picture, the plist and its texture
    EXPECT_FALSE(fs::exists(dir_ / "hand (2).png"));
    EXPECT_FALSE(fs::exists(dir_ / "SkyParticle.plist"));
    EXPECT_FALSE(fs::exists(dir_ / "SkyParticle_particle.png"));
    EXPECT_TRUE(fs::exists(dir_ / "notes.txt"));
    EXPECT_TRUE(fs::exists(dir_ / "spray1.plist"));
    // Put back, it is made again.
    const auto back = run(kFixture);
    EXPECT_EQ(back.made, (std::vector<std::string>{"SkyParticle.plist", "hand (2).png"}));
}

TEST_F(Generate, MissingNamesAreFoundByExactName) {
    ASSERT_TRUE(run(kFixture).ok());
    const std::vector<std::string> wanted = {"blower .mp3", "blower.mp3", "Bv_Bg.png", "bv_bg.png", "Idle.mp3"};
    // "blower.mp3" lacks the space before the dot and "bv_bg.png" differs only in case, so both
    // are missing, even on a file system that ignores case. The result keeps the order of wanted.
    EXPECT_EQ(missingFrom(wanted, dir_), (std::vector<std::string>{"blower.mp3", "bv_bg.png", "Idle.mp3"}));
    EXPECT_TRUE(missingFrom(manifest_.gameNames(), dir_).empty());
}

TEST_F(Generate, RunsSharingAFolderTakeTurns) {
    // Build trees share the pack: two runs at once must not both make (and tear) the same files.
    std::istringstream in(kFixture);
    // Parsed into a local because run() writes manifest_, which two threads must not do at once.
    const Manifest m = parseManifest(in, "fixture");
    GenerateOptions opt;
    opt.outDir = dir_;
    GenerateReport a, b;
    // The thread writes a through a reference, so a may be read only after join(). The join also
    // has to come before the ASSERT, since leaving the test with a joinable thread would terminate
    // the program.
    std::thread t([&] { a = generatePack(m, opt); });
    b = generatePack(m, opt);
    t.join();
    ASSERT_TRUE(a.ok() && b.ok());
    const int entries = int(m.images.size() + m.sounds.size() + m.particles.size() + m.skeletons.size());
    // The sums do not depend on which run goes first: 15 made and 15 skipped. Had both made
    // everything, the first sum would be 30.
    EXPECT_EQ(a.generated + b.generated, entries);
    EXPECT_EQ(a.skipped + b.skipped, entries);
    for (const auto& s : m.sounds) EXPECT_NEAR(test::mp3Seconds(dir_ / s.name), s.seconds, 0.01) << s.name;
}

TEST_F(Generate, FailedEntryIsReportedAndRetriedNextRun) {
    // A file in the way of the pack's own work folder makes every sound fail.
    std::ofstream(dir_ / ".resgen") << "not a folder";
    const auto r = run(kFixture);
    EXPECT_FALSE(r.ok());
    fs::remove(dir_ / ".resgen");
    const auto again = run(kFixture);
    EXPECT_TRUE(again.ok());
    // No skips means that no entry of the failed run, pictures included, was taken as up to date.
    EXPECT_EQ(again.skipped, 0);
}
