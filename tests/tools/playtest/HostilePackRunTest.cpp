// playtest over packs a user might hand it: one whose skeleton atlas is six bytes that are no
// UTF-8, and packs with a fifth of their files truncated or overwritten. Every script plays to
// its end (exit 0, nothing on standard error) and every trace line is JSON.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TestFolder.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

const fs::path kRepo = TEST_REPO_DIR;

// The game's files (not the generator's own bookkeeping folder).
std::vector<fs::path> packFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(TEST_ASSET_DIR))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<fs::path> scripts() {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(kRepo / "tests" / "playtest"))
        if (entry.path().extension() == ".pt") out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The generated pack, every file linked, with some of them replaced by the given bytes.
void makePack(const fs::path& folder, const std::vector<std::pair<std::string, std::string>>& replaced) {
    fs::create_directories(folder);
    for (const fs::path& file : packFiles()) fs::create_symlink(file, folder / file.filename());
    for (const auto& [name, bytes] : replaced) {
        fs::remove(folder / name);
        writeFile(folder / name, bytes);
    }
}

// A file as a bad copy leaves it: cut to a third, or a stretch of it overwritten with noise
// (at its start, where the headers are, or further in).
std::string damaged(std::string bytes, std::uint32_t seed) {
    std::uint32_t state = seed * 2654435761u + 1;
    const auto next = [&] { return state = state * 1664525u + 1013904223u; };
    switch (seed % 3) {
    case 0: bytes.resize(bytes.size() / 3); break;
    case 1:
        for (std::size_t i = 0; i < std::min<std::size_t>(bytes.size(), 48); ++i) bytes[i] = static_cast<char>(next() >> 24);
        break;
    default:
        for (std::size_t i = bytes.size() / 2; i < std::min(bytes.size(), bytes.size() / 2 + 256); ++i)
            bytes[i] = static_cast<char>(next() >> 24);
        break;
    }
    return bytes;
}

// The lines of a trace that are no JSON object, with their numbers.
std::vector<std::string> badLines(const std::string& trace) {
    std::vector<std::string> bad;
    std::size_t start = 0, number = 1;
    for (std::size_t nl; (nl = trace.find('\n', start)) != std::string::npos; start = nl + 1, ++number) {
        const json line = json::parse(trace.substr(start, nl - start), nullptr, false);
        if (!line.is_object()) bad.push_back(std::to_string(number) + ": " + trace.substr(start, std::min<std::size_t>(nl - start, 120)));
    }
    if (start != trace.size()) bad.push_back("the trace ends inside a line");
    return bad;
}

class HostilePackRun : public ::testing::Test {
protected:
    test::ProgramRun play(const fs::path& pack, const fs::path& script) {
        return test::runProgram(PLAYTEST_BIN, {"--resources", pack.string(), "--script", script.string()}, folder_.path());
    }
    TestFolder folder_{"hostile-run"};
};

// The title's character reads its atlas at frame 61: six bytes once ended the run there.
TEST_F(HostilePackRun, AnAtlasOfBytesThatAreNoUtf8LeavesTheTraceWhole) {
    std::ifstream in(kRepo / "tests" / "fixtures" / "hostile" / "atlas-invalid-utf8.atlas", std::ios::binary);
    const std::string fixture{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(fixture, "\xc1: 1\n");
    const fs::path pack = folder_.path() / "pack";
    makePack(pack, {{"CC1.atlas", fixture}});

    const test::ProgramRun r = play(pack, kRepo / "tests" / "playtest" / "title_map_and_back.pt");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(badLines(r.out), std::vector<std::string>{});
    const std::string line = R"("text":"skeleton: CC1.atlas: atlas line 1: property \"\\xc1\" before any page name")";
    EXPECT_NE(r.out.find(line), std::string::npos) << "the parse error quotes the byte as its value";
    EXPECT_NE(r.out.find(R"("layers":["LevelScreen"])"), std::string::npos) << "the run goes on past the title";
}

// Every script over a pack with a fifth of its files damaged; script k damages the files whose
// place in the sorted pack is k modulo 5, so that over the scripts every file is damaged once.
TEST_F(HostilePackRun, EveryScriptPlaysToItsEndOverAPackWithAFifthOfItsFilesDamaged) {
    const std::vector<fs::path> files = packFiles();
    ASSERT_GT(files.size(), 100u);
    std::vector<fs::path> packs;
    for (std::size_t fifth = 0; fifth < 5; ++fifth) {
        std::vector<std::pair<std::string, std::string>> replaced;
        for (std::size_t i = fifth; i < files.size(); i += 5) {
            std::ifstream in(files[i], std::ios::binary);
            replaced.emplace_back(files[i].filename().string(),
                                  damaged({std::istreambuf_iterator<char>(in), {}}, static_cast<std::uint32_t>(i)));
        }
        packs.push_back(folder_.path() / ("pack-" + std::to_string(fifth)));
        makePack(packs.back(), replaced);
    }
    const std::vector<fs::path> all = scripts();
    ASSERT_FALSE(all.empty());
    for (std::size_t k = 0; k < all.size(); ++k) {
        SCOPED_TRACE(all[k].filename().string() + " over " + packs[k % 5].filename().string());
        const test::ProgramRun r = play(packs[k % 5], all[k]);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(badLines(r.out), std::vector<std::string>{});
    }
}

}  // namespace
