// Runs every playtest script under tests/playtest/ against the game, booted as the playtest
// tool boots it, and checks the trace lines the script states in its comments:
//   # expect {"ev":"scene","layers":["LevelScreen"]}      an event with these fields comes next
//   # expect-not {"ev":"audio","op":"setMusicVolume"}     and none like this one before it
// Expectations are matched in order, each after the one before; an `expect-not` covers the
// stretch up to the next `expect` (or the end of the run). No run may miss a resource.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "eng/Harness.h"
#include "eng/PlaytestRunner.h"
#include "eng/PlaytestScript.h"

// The playtest tool's own boot, so that the scripts run here exactly as they run there.
#include "../../../tools/playtest/Boot.cpp"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

struct Expectation {
    bool present = true;  // expect, or expect-not
    json fields;
    int line = 0;
};

// Whether `event` holds every field of `pattern` (objects compared field by field, the rest
// by value).
bool matches(const json& event, const json& pattern) {
    if (!pattern.is_object()) return event == pattern;
    if (!event.is_object()) return false;
    for (const auto& [key, value] : pattern.items()) {
        if (!event.contains(key) || !matches(event[key], value)) return false;
    }
    return true;
}

std::vector<fs::path> scripts() {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(fs::path(TEST_REPO_DIR) / "tests" / "playtest"))
        if (entry.path().extension() == ".pt") out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The `# expect` and `# expect-not` lines; a malformed one fails the test.
std::vector<Expectation> expectations(const std::string& text, const std::string& name) {
    std::vector<Expectation> out;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::size_t hash = line.find('#');
        if (hash == std::string::npos) continue;
        std::istringstream comment(line.substr(hash + 1));
        std::string word;
        comment >> word;
        if (word != "expect" && word != "expect-not") continue;
        std::string rest;
        std::getline(comment, rest);
        Expectation e{word == "expect", json::parse(rest, nullptr, false), number};
        if (!e.fields.is_object()) {
            ADD_FAILURE() << name << ":" << number << ": not a JSON object: " << rest;
            continue;
        }
        out.push_back(std::move(e));
    }
    return out;
}

json asJson(const eng::harness::TraceEvent& e) { return json::parse(e.toJsonLine()); }

}  // namespace

TEST(PlaytestScripts, EveryScriptPlaysAndShowsWhatItsCommentsExpect) {
    const auto paths = scripts();
    ASSERT_FALSE(paths.empty());
    for (const fs::path& path : paths) {
        const std::string name = path.filename().string();
        SCOPED_TRACE(name);
        const std::string text = readFile(path);
        eng::playtest::Script script;
        std::string error;
        ASSERT_TRUE(eng::playtest::parseScript(text, script, error)) << error;
        const auto expected = expectations(text, name);
        EXPECT_FALSE(expected.empty()) << "a script checks something";

        std::vector<json> trace;
        {
            eng::harness::Harness h;
            playtest::boot(h);
            ASSERT_TRUE(eng::playtest::runScript(h, script, {10.0}, error)) << error;
            for (const auto& e : h.trace()) trace.push_back(asJson(e));
        }

        std::size_t from = 0;
        std::vector<const Expectation*> absent;
        auto checkAbsent = [&](std::size_t to) {
            for (const Expectation* a : absent)
                for (std::size_t i = from; i < to; ++i)
                    EXPECT_FALSE(matches(trace[i], a->fields))
                        << name << ":" << a->line << ": unexpected " << trace[i].dump();
            absent.clear();
        };
        for (const Expectation& e : expected) {
            if (!e.present) {
                absent.push_back(&e);
                continue;
            }
            std::size_t found = from;
            while (found < trace.size() && !matches(trace[found], e.fields)) ++found;
            if (found == trace.size()) {
                ADD_FAILURE() << name << ":" << e.line << ": no " << e.fields.dump() << " after event " << from;
                break;
            }
            checkAbsent(found);
            from = found + 1;
        }
        checkAbsent(trace.size());

        for (const json& e : trace)
            if (e["ev"] == "log") {
                const std::string line = e["text"];
                EXPECT_EQ(line.rfind("missing resource", 0), std::string::npos) << line;
            }
    }
}
