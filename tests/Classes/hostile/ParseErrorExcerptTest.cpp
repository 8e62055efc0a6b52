// What the loaders say about text they cannot read: whatever its bytes and however long the
// line, the message quotes at most a short excerpt of it, printable and valid UTF-8.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "eng/Atlas.h"
#include "eng/Excerpt.h"
#include "eng/ParticleData.h"
#include "eng/PlaytestScript.h"
#include "eng/SkeletonJson.h"
#include "resgen/Manifest.h"

namespace {

// Puts loaders with different interfaces behind one call: each entry wraps the bad text in a small
// input of its own format and returns the resulting error message, so the test can run every
// loader against every bad text.
struct Loader {
    const char* name;
    std::function<std::string(const std::string& bad)> error;  // the message about a file holding `bad`
};

const Loader kLoaders[] = {
    {"atlas", [](const std::string& bad) { return eng::parseAtlas(bad + ": 1\n").error; }},
    {"skeleton",
     [](const std::string& bad) {
         // The only bone declared is "root", so the bad text stands as a slot's reference to a
         // bone that does not exist.
         return eng::readSkeletonJson(R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": ")" + bad + R"("}]})",
                                      nullptr, 1)
             .error;
     }},
    {"particle list",
     [](const std::string& bad) { return eng::parseParticleConfig("<plist><dict><key>" + bad + "</key></dict></plist>").error; }},
    {"manifest",
     [](const std::string& bad) {
         std::istringstream in("[images]\na.png | 1x1 | " + bad + " | rect | a\n");
         try {
             resgen::parseManifest(in, "pack/manifest");
         } catch (const resgen::ManifestError& e) {
             return std::string(e.what());
         }
         // Reached only when nothing was thrown; the empty string then fails the test's check that
         // the file is refused.
         return std::string();
     }},
    {"playtest script",
     [](const std::string& bad) {
         eng::playtest::Script script;
         std::string error;
         eng::playtest::parseScript("at 1 " + bad + "\n", script, error);
         return error;
     }},
};

struct Bad {
    const char* name;
    std::string text;
    std::string shows;  // what the message quotes of it
};

// The expected text is searched for as a substring, so it need not be the whole quote: of
// "\xff\x01\x7f" only the escaped first byte is required. In the last entry Z cuts a three-byte
// character short, so its two bytes appear escaped while Z stays readable.
const Bad kBad[] = {
    {"a lead byte alone", "\xc1", "\\xc1"},
    {"stray bytes and controls", "\xff\x01\x7f", "\\xff"},
    {"a megabyte line", std::string(1 << 20, 'x'), std::string(40, 'x') + "..."},
    {"cut characters", std::string("\xe2\x82Z") + std::string(5000, '\xa9'), "\\xe2\\x82Z"},
};

bool printableUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = eng::utf8CharLength(std::string_view(text).substr(i));
        // Stopping at length 0 also keeps the loop from standing still. A newline is below 0x20,
        // so a message spanning two lines fails too.
        if (n == 0 || (n == 1 && (text[i] < 0x20 || text[i] == 0x7f))) return false;
        i += n;
    }
    return true;
}

TEST(ParseErrorExcerpt, EveryLoaderQuotesBadTextAsAShortPrintableExcerpt) {
    for (const Loader& loader : kLoaders)
        for (const Bad& bad : kBad) {
            SCOPED_TRACE(std::string(loader.name) + ", " + bad.name);
            const std::string error = loader.error(bad.text);
            ASSERT_FALSE(error.empty()) << "the file is refused";
            // The failure output goes through the excerpt as well, so a message holding the
            // megabyte line cannot flood the log.
            EXPECT_TRUE(printableUtf8(error)) << eng::excerpt(error, 512);
            EXPECT_LT(error.size(), 512u) << eng::excerpt(error, 512);
            EXPECT_NE(error.find(bad.shows), std::string::npos) << error;
        }
}

// The line that once ended a headless run, word for word.
TEST(ParseErrorExcerpt, TheSixByteAtlasNamesItsByte) {
    EXPECT_EQ(eng::parseAtlas("\xc1: 1\n").error, "atlas line 1: property \"\\xc1\" before any page name");
}

}  // namespace
