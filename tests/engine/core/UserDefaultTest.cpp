// The settings store: defaults, round-trips of any key and exact floats, the corrupt file
// kept aside, atomic flush, and the write observer.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <iterator>
#include <unistd.h>

#include "CoreTestSupport.h"
#include "eng/FileUtils.h"
#include "eng/UserDefault.h"

namespace {

namespace fs = std::filesystem;
using eng::UserDefault;

// The store is one shared instance, so each test gets its own directory and file and points the
// store there. The usual path is set through store(), then flush(), then reload(), then read:
// without the reload, a read would be answered from memory and prove nothing about the file.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests running in parallel processes out of each
        // other's files.
        dir = fs::temp_directory_path() /
              ("userdefault-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left files under the same name, and some tests
        // count what the directory holds.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "UserDefault.xml").string();
        // The reset also forgets the file path, so it has to come before setFilePath; the other
        // way round the test would use the default location.
        UserDefault::resetInstance();
        UserDefault::setFilePath(file);
    }
    void TearDown() override {
        UserDefault::resetInstance();
        fs::remove_all(dir);
    }
    // Drops the in-memory store; the next access reads the file again.
    void reload() { UserDefault::setFilePath(file); }
    // Fetched afresh on each use, so no test keeps a pointer across reload() or resetInstance().
    static UserDefault* store() { return UserDefault::getInstance(); }
    static std::string read(const fs::path& p) {
        // Binary mode keeps the bytes unchanged for exact comparison. A file that cannot be opened
        // reads as no text, not as an error.
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void write(const fs::path& p, const std::string& text) {
        // The stream is a temporary, closed at the end of this statement, so the text is complete
        // on disk before the store opens the file.
        std::ofstream(p, std::ios::binary) << text;
    }

    fs::path dir;
    std::string file;
    coretest::LogCapture logs;
};

TEST_F(UserDefaultTest, AbsentKeysReadAsTheDefaults) {
    EXPECT_FALSE(store()->getBoolForKey("AdView"));
    EXPECT_EQ(store()->getIntegerForKey("SpineIndex"), 0);
    EXPECT_EQ(store()->getFloatForKey("Scale_Ratio"), 0.0f);
    EXPECT_EQ(store()->getStringForKey("1000"), "");
    // The same keys again, now with a default. Had the first round stored its false or 0, that
    // value would win over the default here.
    EXPECT_TRUE(store()->getBoolForKey("AdView", true));
    EXPECT_EQ(store()->getIntegerForKey("SpineIndex", 1000), 1000);
    EXPECT_EQ(store()->getFloatForKey("Scale_Ratio", 1.0f), 1.0f);
    EXPECT_EQ(store()->getStringForKey("1000", "x"), "x");
    EXPECT_FALSE(fs::exists(file)) << "reading writes nothing";
}

TEST_F(UserDefaultTest, AnyKeyTextRoundTripsThroughTheFile) {
    // The keys cover what XML attributes tend to damage: outer spaces, tab and newline, quotes and
    // markup, UTF-8. The last two differ only in case and must stay separate entries. The split
    // literal before "de" ends the hex escape, which would otherwise take d and e as further
    // digits.
    const std::vector<std::string> keys = {
        "SpineDataFlag_bath view final.atlas",
        "SpineDataIndexNumber_skeletons/girl.atlas",
        "1000",
        "0",
        "with.dots.and/slashes\\too",
        " leading and trailing ",
        "quote\" apostrophe' amp& lt< gt>",
        "tab\tand\nnewline",
        "\xC3\xBCnic\xC3\xB6" "de",
        "",
        "AdScaleRatio",
        "adscaleratio",
    };
    // Numbered values expose two keys falling together: the earlier one would then return the
    // later one's number.
    for (std::size_t i = 0; i < keys.size(); ++i) store()->setStringForKey(keys[i], "value " + std::to_string(i));
    ASSERT_TRUE(store()->flush());
    reload();
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store()->getStringForKey(keys[i], "missing"), "value " + std::to_string(i)) << "key [" << keys[i] << "]";
}

// Every byte value, NUL included, in keys and values. An entry holding a NUL is stored escaped
// and marked so; every other entry stays as readable in the file as before.
TEST_F(UserDefaultTest, EveryByteValueRoundTripsInKeysAndValues) {
    std::string all;
    // The counter is an int because an 8-bit one would never reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    // Lengths are passed explicitly since a plain literal would be cut at its first NUL. The entry
    // mixing real NULs with the text %00 and %25 needs the percent sign escaped too, or the
    // literal %00 would come back as a NUL.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {all, all},
        {std::string(1, '\0'), "a NUL key"},
        {"nul value", std::string("x\0y", 3)},
        {std::string("both\0", 5), std::string("%00 and %25 and \0", 18)},
        {"plain 100%", "%00 stays %00"},
    };
    // Three copies put the byte at the start, in the middle and at the end, so trimming or
    // whitespace folding shows up.
    for (int b = 0; b < 256; ++b) store()->setStringForKey("byte " + std::to_string(b), std::string(3, static_cast<char>(b)));
    for (const auto& [key, value] : entries) store()->setStringForKey(key, value);
    ASSERT_TRUE(store()->flush());
    reload();
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(store()->getStringForKey("byte " + std::to_string(b), "missing"), std::string(3, static_cast<char>(b))) << b;
    // A failure prints the key's length, because the key itself may hold unprintable bytes.
    for (const auto& [key, value] : entries) EXPECT_EQ(store()->getStringForKey(key, "missing"), value) << key.size();

    const std::string text = read(file);
    // No NUL here, so the percent signs stay literal and no escaped attribute is written.
    EXPECT_NE(text.find(R"(<entry key="plain 100%" value="%00 stays %00" />)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"(<entry key="nul value" value="x%00y" escaped="true" />)"), std::string::npos) << text;
}

TEST_F(UserDefaultTest, ValuesRoundTripExactly) {
    // Includes both zeros, the smallest subnormal and the extremes. 16777217 is 2^24 + 1, which a
    // float cannot hold, so the stored value is already 16777216.
    const std::vector<float> floats = {0.0f,        -0.0f,      1.0f,     0.8f,       0.1f,          1.0f / 3.0f,
                                       0.85546875f, 1.25f,      -2.5e-7f, FLT_MAX,    FLT_MIN,       FLT_TRUE_MIN,
                                       16777217.0f, 0.7071068f, 123.456f, -FLT_MAX};
    const std::vector<int> ints = {0, 1, -1, 1000, INT_MAX, INT_MIN};
    const std::vector<std::string> texts = {"", "skeletons/girl.atlas", "a\nb", "  spaced  ", "<xml>&amp;</xml>"};
    for (std::size_t i = 0; i < floats.size(); ++i) store()->setFloatForKey("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < ints.size(); ++i) store()->setIntegerForKey("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < texts.size(); ++i) store()->setStringForKey("s" + std::to_string(i), texts[i]);
    store()->setBoolForKey("yes", true);
    store()->setBoolForKey("no", false);
    ASSERT_TRUE(store()->flush());
    reload();
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // 99 is not in the list, so a lost entry cannot pass for a stored one; 7 and "missing"
        // serve the same purpose below.
        const float back = store()->getFloatForKey("f" + std::to_string(i), 99.0f);
        // Bytes are compared because -0.0f == 0.0f, which would hide a lost sign.
        EXPECT_EQ(std::memcmp(&back, &floats[i], sizeof back), 0) << floats[i] << " came back as " << back;
    }
    for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store()->getIntegerForKey("i" + std::to_string(i), 7), ints[i]);
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(store()->getStringForKey("s" + std::to_string(i), "missing"), texts[i]);
    // Each default is the opposite of the stored value, so a missing entry fails.
    EXPECT_TRUE(store()->getBoolForKey("yes", false));
    EXPECT_FALSE(store()->getBoolForKey("no", true));
}

TEST_F(UserDefaultTest, SettingAgainReplacesTheValue) {
    store()->setFloatForKey("Scale_Ratio", 1.0f);
    store()->setFloatForKey("Scale_Ratio", 0.9f);
    EXPECT_EQ(store()->getFloatForKey("Scale_Ratio"), 0.9f);
    store()->flush();
    reload();
    EXPECT_EQ(store()->getFloatForKey("Scale_Ratio"), 0.9f);
}

TEST_F(UserDefaultTest, UnflushedWritesAreNotInTheFile) {
    store()->setIntegerForKey("SpineIndex", 3);
    EXPECT_EQ(store()->getIntegerForKey("SpineIndex"), 3);
    // The reload discards the 3 that was only in memory.
    reload();
    EXPECT_EQ(store()->getIntegerForKey("SpineIndex"), 0);
}

TEST_F(UserDefaultTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::vector<std::string> broken = {"not xml at all <<<", "<userDefault><entry key=\"a\"", "",
                                             "<other><entry key=\"a\" value=\"1\"/></other>"};
    std::vector<fs::path> aside;
    for (const std::string& text : broken) {
        write(file, text);
        reload();
        // Counted after reload() because the file is read, and the failure logged, at the next
        // access.
        const std::size_t linesBefore = logs.lines.size();
        EXPECT_EQ(store()->getStringForKey("a", "empty"), "empty") << "[" << text << "]";
        EXPECT_EQ(logs.lines.size(), linesBefore + 1) << "[" << text << "] is logged";
        EXPECT_FALSE(fs::exists(file)) << "[" << text << "] moved away, not overwritten";
        // Every broken file keeps its bytes under a name of its own.
        std::vector<fs::path> now;
        for (const auto& entry : fs::directory_iterator(dir)) now.push_back(entry.path());
        // The original name is vacated each round, so round n must leave exactly n files. A reused
        // name would overwrite an earlier copy and leave one too few.
        ASSERT_EQ(now.size(), aside.size() + 1) << "[" << text << "]";
        for (const fs::path& p : now)
            if (std::find(aside.begin(), aside.end(), p) == aside.end()) {
                EXPECT_EQ(read(p), text);
                aside.push_back(p);
            }
    }
    // The store must still be able to write a new file after the last broken one was moved.
    store()->setBoolForKey("fresh", true);
    ASSERT_TRUE(store()->flush());
    reload();
    EXPECT_TRUE(store()->getBoolForKey("fresh"));
}

TEST_F(UserDefaultTest, FlushIsAtomic) {
    store()->setStringForKey("kept", "old");
    ASSERT_TRUE(store()->flush());
    const std::string before = read(file);
    // The temporary file cannot be made: the flush fails and the store on disk is untouched.
    fs::create_directories(file + ".tmp/blocker");
    store()->setStringForKey("kept", "new");
    EXPECT_FALSE(store()->flush());
    EXPECT_EQ(read(file), before);
    fs::remove_all(file + ".tmp");
    // Nothing is set again before this flush: the failed one must have kept "new" in memory for
    // the retry.
    EXPECT_TRUE(store()->flush());
    reload();
    EXPECT_EQ(store()->getStringForKey("kept"), "new");
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename(), "UserDefault.xml") << "no temporary file left behind";
}

TEST_F(UserDefaultTest, TheObserverSeesEverySetAndFlush) {
    std::vector<std::string> seen;
    // The lambda refers to a local vector, so the observer must not be called once this test body
    // has returned.
    store()->setObserver([&](const std::string& op, const std::string& key, const std::string& value) {
        seen.push_back(op + "|" + key + "|" + value);
    });
    store()->setFloatForKey("AdScaleRatio", 1.0f);
    store()->setFloatForKey("Scale_Ratio", 0.8f);
    store()->setBoolForKey("Ad_Gravity_Bottom", true);
    store()->setIntegerForKey("SpineIndex", 1001);
    store()->setStringForKey("1000", "girl.atlas");
    store()->flush();
    // Values arrive as short text: 1.0f as 1, 0.8f as 0.8, a bool as true. A flush carries neither
    // key nor value.
    EXPECT_EQ(seen, (std::vector<std::string>{"set|AdScaleRatio|1", "set|Scale_Ratio|0.8", "set|Ad_Gravity_Bottom|true",
                                              "set|SpineIndex|1001", "set|1000|girl.atlas", "flush||"}));
}

TEST_F(UserDefaultTest, TheDefaultFileIsInTheWritableFolder) {
    // Drops the path from SetUp, so the store falls back to the writable folder.
    UserDefault::resetInstance();
    eng::FileUtils::getInstance()->setWritablePath(dir.string());
    EXPECT_EQ(UserDefault::getFilePath(), dir.string() + "/UserDefault.xml");
    store()->setBoolForKey("here", true);
    EXPECT_TRUE(store()->flush());
    EXPECT_TRUE(fs::exists(dir / "UserDefault.xml"));
    // FileUtils is shared as well and TearDown leaves it alone, so the path is taken back here
    // before the directory goes.
    eng::FileUtils::getInstance()->setWritablePath("");
}

}  // namespace
