// File utilities: exact names through search paths, the writable folder, whole-file writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "eng/FileUtils.h"

namespace {

namespace fs = std::filesystem;

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("fileutils-" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char* d : {"first", "second", "writable"}) fs::create_directories(root / d);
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
    static eng::FileUtils& files() { return eng::FileUtils::getInstance(); }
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
    for (const NameCase& c : cases) {
        EXPECT_EQ(files().isFileExist(c.name), c.folder != nullptr) << "[" << c.name << "]";
        const std::string full = files().fullPathForFilename(c.name);
        if (c.folder) {
            EXPECT_EQ(full, (root / c.folder / c.name).string());
        } else {
            EXPECT_TRUE(full.empty()) << "[" << c.name << "]";
        }
    }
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
    EXPECT_EQ(files().getDataFromFile(path), (std::vector<std::uint8_t>{1, 2, 3, 0, 255}));
    ASSERT_TRUE(files().writeStringToFile("second", path));
    EXPECT_EQ(files().getStringFromFile(path).value_or(""), "second");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(FileUtilsTest, AFailedWriteLeavesTheOldFileWhole) {
    const std::string path = (root / "writable" / "store.xml").string();
    ASSERT_TRUE(files().writeStringToFile("old", path));
    fs::create_directories(path + ".tmp/blocker");
    EXPECT_FALSE(files().writeStringToFile("new", path));
    EXPECT_EQ(files().getStringFromFile(path).value_or(""), "old");
}

}  // namespace
