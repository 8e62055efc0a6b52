// File utilities: exact names through search paths, the writable folder, whole-file writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

#include "CoreTestSupport.h"
#include "eng/FileUtils.h"

namespace {

namespace fs = std::filesystem;

// The file utilities are a singleton shared by the whole test program, so the search paths are
// saved before they are changed and put back afterwards.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two test runs at the same time out of each other's folder. Anything
        // left under that name by an earlier run is removed first.
        root = fs::temp_directory_path() / ("fileutils-" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char* d : {"first", "second", "writable"}) fs::create_directories(root / d);
        // The same name lies in both folders with different text, so the text read back tells
        // which folder was used. The space before the dot belongs to the name.
        touch(root / "first" / "blower .mp3", "a");
        touch(root / "second" / "blower .mp3", "b");
        touch(root / "second" / "hand (2).png", "c");
        touch(root / "second" / "Other button.mp3", "d");
        saved = files().getSearchPaths();
        files().setSearchPaths({(root / "first").string(), (root / "second").string()});
    }
    void TearDown() override {
        files().setSearchPaths(saved);
        files().setWritablePath("");
        fs::remove_all(root);
    }
    static eng::FileUtils& files() { return *eng::FileUtils::getInstance(); }
    static void touch(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

    fs::path root;
    std::vector<std::string> saved;
};

struct NameCase {
    const char* name;
    const char* folder;  // null: not found
};

TEST_F(FileUtilsTest, NamesAreUsedExactlyAndSearchedInOrder) {
    const std::vector<NameCase> cases = {
        {"blower .mp3", "first"},
        {"hand (2).png", "second"},
        {"Other button.mp3", "second"},
        {"other button.mp3", nullptr},
        {"blower.mp3", nullptr},
        {"hand (2).png ", nullptr},
        {"", nullptr},
    };
    // The names not found are near misses: another case, a missing space, a space too many at the
    // end. A lookup that trimmed or ignored case would find them.
    for (const NameCase& c : cases) {
        EXPECT_EQ(files().isFileExist(c.name), c.folder != nullptr) << "[" << c.name << "]";
        const std::string full = files().fullPathForFilename(c.name);
        if (c.folder) {
            EXPECT_EQ(full, (root / c.folder / c.name).string());
        } else {
            EXPECT_TRUE(full.empty()) << "[" << c.name << "]";
        }
    }
    // Both folders have this file; "a" is the text of the one in `first`, the earlier search path.
    EXPECT_EQ(files().getStringFromFile("blower .mp3").value_or(""), "a");
    EXPECT_FALSE(files().getDataFromFile("missing.png").has_value());
}

TEST_F(FileUtilsTest, TheWritableFolderEndsWithASeparatorAndTakesWholeFiles) {
    files().setWritablePath((root / "writable").string());
    const std::string folder = files().getWritablePath();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    const std::string path = folder + "Image_Save.png";
    ASSERT_TRUE(files().writeDataToFile({1, 2, 3, 0, 255}, path));
    // The 0 and the 255 show that the bytes are not handled as text, where a zero could end the
    // data early.
    EXPECT_EQ(files().getDataFromFile(path), (std::vector<std::uint8_t>{1, 2, 3, 0, 255}));
    // Writing to the same path again replaces the content and does not add to it.
    ASSERT_TRUE(files().writeStringToFile("second", path));
    EXPECT_EQ(files().getStringFromFile(path).value_or(""), "second");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(FileUtilsTest, FilesAreReadWholeWhateverTheirSizeAndBytes) {
    // An empty file, a single byte, the sizes next to 65536 on both sides and one much larger: a
    // reader that works in blocks tends to go wrong at such edges.
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65535}, std::size_t{65536},
                                   std::size_t{65537}, std::size_t{300001}}) {
        std::vector<std::uint8_t> bytes(size);
        // The i / 256 makes neighbouring runs of 256 bytes differ, byte 0 being 0 and byte 256
        // being 1, so a run that is repeated or out of place shows up.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
        const std::string path = (root / "first" / "whole.bin").string();
        ASSERT_TRUE(files().writeDataToFile(bytes, path));
        // Written by full path but read by bare name, which is found through the search path
        // `first`.
        EXPECT_EQ(files().getDataFromFile("whole.bin"), bytes) << size << " bytes";
        EXPECT_EQ(files().getStringFromFile("whole.bin"), std::string(bytes.begin(), bytes.end())) << size << " bytes";
    }
}

TEST_F(FileUtilsTest, AFailedWriteLeavesTheOldFileWhole) {
    const std::string path = (root / "writable" / "store.xml").string();
    ASSERT_TRUE(files().writeStringToFile("old", path));
    // A folder stands where the temporary file would go, and it is not empty, so it can be neither
    // opened for writing nor simply deleted. The write has to fail before it touches store.xml.
    fs::create_directories(path + ".tmp/blocker");
    EXPECT_FALSE(files().writeStringToFile("new", path));
    EXPECT_EQ(files().getStringFromFile(path).value_or(""), "old");
}

// --- The default writable folder -------------------------------------------------------------

class WritableFolderRuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            // The optional tells a variable that was unset from one that was set but empty, so
            // TearDown can restore exactly what was there.
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        root = std::filesystem::temp_directory_path() / ("writable-" + std::to_string(::getpid()));
        // Nothing exists under `root` when the test starts, so a folder found there later was made
        // by getWritablePath.
        std::filesystem::remove_all(root);
        eng::FileUtils::getInstance()->setWritablePath("");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
        eng::FileUtils::getInstance()->setWritablePath("");
        std::filesystem::remove_all(root);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    std::filesystem::path root;
};

// `xdg` has three states: a folder name, set but empty, and not set at all. The last two must both
// lead to the folder under HOME.
struct EnvCase {
    const char* label;
    std::optional<std::string> xdg;  // relative to the test folder; unset when empty optional
    std::string expectedBase;        // relative to the test folder
};

TEST_F(WritableFolderRuleTest, TheUsersDataFolderHoldsOneFolderForTheGame) {
    const std::vector<EnvCase> cases = {
        {"XDG_DATA_HOME set", std::string("xdg"), "xdg"},
        {"XDG_DATA_HOME empty", std::string(""), "home/.local/share"},
        {"XDG_DATA_HOME unset", std::nullopt, "home/.local/share"},
    };
    std::string gameFolder;
    for (const EnvCase& c : cases) {
        SCOPED_TRACE(c.label);
        ::setenv("HOME", (root / "home").c_str(), 1);
        if (!c.xdg) ::unsetenv("XDG_DATA_HOME");
        else if (c.xdg->empty()) ::setenv("XDG_DATA_HOME", "", 1);
        else ::setenv("XDG_DATA_HOME", (root / *c.xdg).c_str(), 1);
        // The path is not set between the cases, so it has to be worked out again from the
        // environment on each call.
        const std::string path = eng::FileUtils::getInstance()->getWritablePath();
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(path.back(), '/');
        // The path ends with a separator, so parent_path only strips that: "xdg/name/" becomes
        // "xdg/name". Without this step filename() would be empty.
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        EXPECT_EQ(folder.parent_path(), root / c.expectedBase);
        EXPECT_TRUE(std::filesystem::is_directory(folder)) << "made on first use";
        // The first case supplies the name and the later ones are compared with it, so the test
        // does not depend on what the folder is called.
        if (gameFolder.empty()) gameFolder = folder.filename().string();
        EXPECT_EQ(folder.filename().string(), gameFolder) << "the same game folder in every case";
        EXPECT_FALSE(gameFolder.empty());
    }
}

}  // namespace
