// The command lines of the window program and playtest: full usage on --help, and one line
// naming the option and the value, with exit status 2, for every mistake.

#include "cli/CommandLine.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TestFolder.h"

// Checks command-line handling from outside and from inside. The Programs tests start the built
// playtest and quillmere binaries and compare exit status, output and error text with what a user
// should see. Their fixture writes small scripts into a per-test folder, and run() expands the
// folder's placeholder before test::runProgram waits for the program and collects its output. The
// abort test spawns its own child, because it has to read the output and send a signal while the
// program is still running. The CommandLine tests use the parser in-process, with no folder or
// child.
extern char** environ;

namespace fs = std::filesystem;

namespace {

class Programs : public ::testing::Test {
protected:
    // Each stream is a temporary that closes at the end of its statement, so the scripts are
    // complete on disk before any program opens them.
    void SetUp() override {
        // This folder stays empty because runProgram puts out.txt and err.txt beside it, in dir_
        // itself.
        fs::create_directories(dir_ / "empty");
        std::ofstream(dir_ / "capture.pt") << "at 1 tap 10 10\nat 2 capture shot.png\nend 3\n";
        std::ofstream(dir_ / "backwards.pt") << "# a comment\nat 2 tap 10 10\nat 1 tap 10 10\n";
        std::ofstream(dir_ / "long.pt") << "end 1e12\n";
        std::ofstream(dir_ / "bad.pt") << "at 1 jump\n";
    }
    // Every run overwrites the same out.txt and err.txt in dir_, so compare runs through the
    // returned ProgramRun, not through the files.
    test::ProgramRun run(const std::string& program, const std::vector<std::string>& args) const {
        std::vector<std::string> words;
        for (const auto& a : args) words.push_back(replaceDir(a));
        return test::runProgram(program, words, dir_);
    }
    // "DIR/x" names x in the test's folder, in arguments and in the lines expected.
    std::string replaceDir(std::string a) const {
        // Only the three letters are replaced and the slash stays, so with the folder /tmp/t
        // "DIR/none" becomes "/tmp/t/none". The search restarts from the front each time, so it
        // ends only if the folder's own path brings in no new "DIR/".
        for (std::size_t at; (at = a.find("DIR/")) != std::string::npos;) a.replace(at, 3, dir_.string());
        return a;
    }

    // Must stay declared before dir_: members are initialised in declaration order, and dir_
    // copies its path from here.
    TestFolder folder_{"cli-test"};
    const fs::path dir_ = folder_.path();
};

// The expected line is stored without its newline and may contain DIR/, which the test expands in
// the same way as in the arguments.
struct Mistake {
    const char* program;
    std::vector<std::string> args;
    const char* line;  // the whole error line
};

const std::vector<Mistake>& mistakes() {
    // The two programs share option names but not options: --frames is unknown to playtest and
    // --renderer to quillmere. A negative number also fails in two ways: '-3' is no whole number
    // for --seed, while '-2' is read for --frames and then refused by its range.
    static const std::vector<Mistake> table = {
        {PLAYTEST_BIN, {"--frames", "abc"}, "playtest: unknown option '--frames' (see --help)"},
        {PLAYTEST_BIN, {"--renderer", "vulkan"}, "playtest: --renderer 'vulkan': not one of none|egl"},
        {PLAYTEST_BIN, {"--seed", "x"}, "playtest: --seed 'x': not a whole number"},
        {PLAYTEST_BIN, {"--seed", "-3"}, "playtest: --seed '-3': not a whole number"},
        {PLAYTEST_BIN, {"--seed"}, "playtest: --seed needs a value (N)"},
        {PLAYTEST_BIN, {"--until", "inf"}, "playtest: --until 'inf': out of range (0 to 86400, a day of game time)"},
        {PLAYTEST_BIN, {"--until", "1e12"}, "playtest: --until '1e12': out of range (0 to 86400, a day of game time)"},
        {PLAYTEST_BIN, {"--until", "soon"}, "playtest: --until 'soon': not a number"},
        {PLAYTEST_BIN, {"--resources", "DIR/none"}, "playtest: --resources 'DIR/none': no such folder"},
        {PLAYTEST_BIN, {"--resources", "DIR/empty"}, "playtest: --resources 'DIR/empty': the folder is empty"},
        {PLAYTEST_BIN, {"--resources", "DIR/bad.pt"}, "playtest: --resources 'DIR/bad.pt': not a folder"},
        {PLAYTEST_BIN, {"--script", "DIR/empty"}, "playtest: --script 'DIR/empty': a folder, not a file"},
        {PLAYTEST_BIN, {"--script", "DIR/none.pt"}, "playtest: --script 'DIR/none.pt': no such file"},
        {PLAYTEST_BIN, {"--script", "DIR/capture.pt"}, "playtest: DIR/capture.pt: line 2: capture needs --renderer egl"},
        {PLAYTEST_BIN, {"--script", "DIR/backwards.pt"},
         "playtest: DIR/backwards.pt: line 3: time 1 is earlier than the line before in 'at 1 tap 10 10'"},
        {PLAYTEST_BIN, {"--script", "DIR/long.pt"},
         "playtest: DIR/long.pt: line 1: time 1e12 is over a day of game time (86400 s) in 'end 1e12'"},
        {PLAYTEST_BIN, {"--script", "DIR/bad.pt"}, "playtest: DIR/bad.pt: line 1: unknown command 'jump' in 'at 1 jump'"},
        {QUILLMERE_BIN, {"--frames", "abc"}, "quillmere: --frames 'abc': not a whole number"},
        {QUILLMERE_BIN, {"--frames", "-2"}, "quillmere: --frames '-2': out of range (0 to 1099511627776)"},
        {QUILLMERE_BIN, {"--renderer", "vulkan"}, "quillmere: unknown option '--renderer' (see --help)"},
        {QUILLMERE_BIN, {"--resources", "DIR/none"}, "quillmere: --resources 'DIR/none': no such folder"},
        {QUILLMERE_BIN, {"--resources", "DIR/empty"}, "quillmere: --resources 'DIR/empty': the folder is empty"},
        {QUILLMERE_BIN, {"--resources"}, "quillmere: --resources needs a value (DIR)"},
    };
    return table;
}

}  // namespace

TEST_F(Programs, EveryMistakeGivesOneLineNamingOptionAndValueAndExitsTwo) {
    for (const Mistake& m : mistakes()) {
        // The label keeps DIR/ unexpanded and the program's bare file name, so a failure reads the
        // same on every machine.
        std::string shown = fs::path(m.program).filename().string();
        for (const auto& a : m.args) shown += " " + a;
        SCOPED_TRACE(shown);
        const test::ProgramRun r = run(m.program, m.args);
        EXPECT_EQ(r.status, cli::kUsageError);
        // Comparing the whole text, newline included, also fails on a second error line or a
        // missing line end.
        EXPECT_EQ(r.err, replaceDir(m.line) + "\n");
        EXPECT_EQ(r.out, "") << "nothing runs";
    }
}

TEST_F(Programs, HelpPrintsEveryOptionWithItsDefaultAndExitsZero) {
    struct Help {
        const char* program;
        // Fragments searched for anywhere in the usage text, not whole lines. The space after
        // "--seed N " pins the end of the placeholder, and a fragment containing a newline also
        // pins where the usage text wraps.
        std::vector<std::string> lines;
    };
    const Help helps[] = {
        {PLAYTEST_BIN,
         {"--seed N ", "(default: 1)", "--resources DIR ", "(default: the generated stand-in pack)", "--script FILE ",
          "--until SECONDS ", "(default: 10)", "--renderer none|egl ", "(default: none)", "capture FILE.png",
          "refused without --renderer egl", "at T cancel ID X Y", "is not run, and\nfails the run"}},
        {QUILLMERE_BIN,
         {"--resources DIR ", "--frames N ", "(default: run until the window is closed)", "--test-scene ", "(default: off)",
          "UserDefault.xml", "Image_Save.png"}},
    };
    for (const Help& h : helps) {
        SCOPED_TRACE(h.program);
        for (const char* flag : {"--help", "-h"}) {
            const test::ProgramRun r = run(h.program, {flag});
            EXPECT_EQ(r.status, 0);
            EXPECT_EQ(r.err, "");
            // With a start position of 0, rfind can match only at the very beginning, so this
            // tests a prefix.
            EXPECT_EQ(r.out.rfind("usage: ", 0), 0u) << r.out;
            for (const auto& l : h.lines) EXPECT_NE(r.out.find(l), std::string::npos) << "missing " << l << " in\n" << r.out;
        }
    }
}

// A script whose last commands come after the run's end has not shown what it was written for.
TEST_F(Programs, PlaytestFailsWithOneLineWhenTheRunStopsBeforeTheScriptsLastCommand) {
    // With no 'end' the run stops at the default 10 s, before the command at 12 s is due.
    std::ofstream(dir_ / "late.pt") << "at 1 tap 10 10\nat 12 key back\n";
    // The script itself is valid and the problem shows only once the run has stopped, so the
    // status is 1, not the usage error's.
    const test::ProgramRun left = run(PLAYTEST_BIN, {"--script", "DIR/late.pt"});
    EXPECT_EQ(left.status, 1);
    EXPECT_EQ(left.err, "playtest: line 2: 'at 12 key back' was not run: the run stopped at 10 s (--until; the script "
                        "has no 'end')\n");
    EXPECT_NE(left.out.find("\"ev\":\"scene\""), std::string::npos) << "the trace of the run is kept";
    // 12.5 s lies past the last command at 12 s, so the same script now passes.
    const test::ProgramRun longer = run(PLAYTEST_BIN, {"--script", "DIR/late.pt", "--until", "12.5"});
    EXPECT_EQ(longer.status, 0) << longer.err;
    EXPECT_EQ(longer.err, "");
}

TEST_F(Programs, PlaytestHandsOverEachTraceLineAsItIsWrittenSoAnAbortLosesNone) {
    // A run of a day of game time, read through a pipe and ended by SIGABRT once its first line
    // has come: nothing is flushed at an abort, so what came must be whole lines.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the order added: the write end must be copied onto standard output
    // before both original descriptors are closed in the child.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    // Named strings, because posix_spawn takes an array of non-const char pointers and these must
    // stay valid through the call.
    std::string program = PLAYTEST_BIN, until = "--until", day = "86400";
    char* argv[] = {program.data(), until.data(), day.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);

    std::string got;
    char buffer[4096];
    // Keeps the signal to one sending, and afterwards tells whether a whole line ever came.
    bool aborted = false;
    // Reading goes on after the signal, to drain what the child had already written. It ends at
    // end of file, which comes only because the parent closed its own write end above; with that
    // open, read would block for ever.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        got.append(buffer, std::size_t(n));
        // A read may return part of a line or many lines, so the newline is sought in all the text
        // so far. The child has not been waited for yet, so its pid cannot have passed to another
        // process.
        if (!aborted && got.find('\n') != std::string::npos) {
            ::kill(pid, SIGABRT);
            aborted = true;
        }
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Without a first line no signal was sent, and the checks below would say nothing about an
    // abort.
    ASSERT_TRUE(aborted) << "no trace line came";
    // Fails if the program finished by itself before the signal landed, since the trace would then
    // have been flushed by a normal exit.
    EXPECT_TRUE(WIFSIGNALED(status));
    ASSERT_FALSE(got.empty());
    // The message shows at most the last 200 bytes, because the trace may be long.
    EXPECT_EQ(got.back(), '\n') << "a line was cut: " << got.substr(got.size() > 200 ? got.size() - 200 : 0);
}

TEST(CommandLine, ReadsEachKindOfOptionAndKeepsDefaultsOfThoseNotGiven) {
    // The starting values of these variables serve as the options' defaults, which the usage text
    // is expected to show.
    bool flag = false;
    std::string text = "keep", choice = "a";
    long whole = 5;
    std::uint64_t seed = 1;
    double number = 2.5;
    cli::CommandLine line("prog", "summary");
    // The parser writes its results straight into these variables, so they have to outlive the
    // call to parse.
    line.flag("--flag", "a switch", flag)
        .text("--text", "T", "text", text)
        .whole("--whole", "N", "whole", whole, 0, 10)
        .whole("--seed", "N", "seed", seed)
        .number("--number", "X", "number", number, 0, 100)
        .choice("--choice", {"a", "b"}, "choice", choice);
    // There is no program name in front, unlike in main's argv. 10 is the top of the allowed range
    // and shows that the bound is inclusive; the seed is 2^64 - 1, the largest value its type
    // holds.
    const char* args[] = {"--flag", "--whole", "10", "--seed", "18446744073709551615", "--choice", "b"};
    ASSERT_EQ(line.parse(7, args), cli::CommandLine::Outcome::Run) << line.error();
    EXPECT_TRUE(flag);
    EXPECT_EQ(text, "keep");
    EXPECT_EQ(whole, 10);
    EXPECT_EQ(seed, 18446744073709551615ull);
    EXPECT_DOUBLE_EQ(number, 2.5);
    EXPECT_EQ(choice, "b");
    // Asked for after parsing, when whole is 10 and seed is at its maximum, yet the usage must
    // still give 5 and 1: the defaults shown are those from when the options were declared.
    const std::string usage = line.usage();
    for (const char* l : {"--text T", "(default: keep)", "(default: 5)", "(default: 1)", "(default: 2.5)", "--choice a|b"})
        EXPECT_NE(usage.find(l), std::string::npos) << l;
}

TEST(CommandLine, RefusesWhatItCannotRead) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // The values sit at the edges of what can be read: 11 is one past the range,
    // 18446744073709551616 is 2^64 and so one past the seed's type, and 1e999 overflows a double
    // but counts as out of range, unlike nan. An empty string is a value that was given, not a
    // missing one.
    const Case cases[] = {
        {{"--whole", "11"}, "prog: --whole '11': out of range (0 to 10)"},
        {{"--whole", "1.5"}, "prog: --whole '1.5': not a whole number"},
        {{"--whole", ""}, "prog: --whole '': not a whole number"},
        {{"--seed", "18446744073709551616"}, "prog: --seed '18446744073709551616': out of range (0 to 2^64 - 1)"},
        {{"--number", "nan"}, "prog: --number 'nan': not a number"},
        {{"--number", "1e999"}, "prog: --number '1e999': out of range (0 to 100)"},
        {{"--number", "3x"}, "prog: --number '3x': not a number"},
        {{"--text", ""}, "prog: --text '': an empty value"},
        {{"--text", "/"}, "prog: --text '/': refused"},
        {{"extra"}, "prog: unknown option 'extra' (see --help)"},
    };
    // Variables and parser are built anew for each case, so no value or error carries over to the
    // next.
    for (const Case& c : cases) {
        std::string text;
        long whole = 0;
        std::uint64_t seed = 0;
        double number = 0;
        cli::CommandLine line("prog", "summary");
        // The check belongs to the option declared just before it. An empty result accepts the
        // value and any other text becomes the reason in the error line. It would accept an empty
        // value, so that refusal comes from the parser itself.
        line.text("--text", "T", "text", text)
            .check([](const std::string& v) { return v == "/" ? std::string("refused") : std::string(); })
            .whole("--whole", "N", "whole", whole, 0, 10)
            .whole("--seed", "N", "seed", seed)
            .number("--number", "X", "number", number, 0, 100);
        EXPECT_EQ(line.parse(int(c.args.size()), c.args.data()), cli::CommandLine::Outcome::Error) << c.error;
        EXPECT_EQ(line.error(), c.error);
    }
}
