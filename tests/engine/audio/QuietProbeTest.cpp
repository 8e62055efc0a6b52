// Looking for a sound device that is not there: the sound library's own lines stay off the
// terminal, and the back-end says what happened in its one line of the log.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "eng/Log.h"
#include "eng/MixerAudioBackend.h"

namespace {

// Everything written to file descriptor 2 while `fn` runs.
template <class Fn>
std::string standardErrorOf(Fn fn) {
    const auto file = std::filesystem::temp_directory_path() / ("quiet-probe-" + std::to_string(::getpid()));
    std::fflush(stderr);
    const int saved = ::dup(2);
    const int into = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(into, 2);
    ::close(into);
    fn();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(file);
    return text.str();
}

}  // namespace

TEST(QuietProbe, AMissingSoundCardPrintsNothingButOurLogLine) {
    // ALSA alone, asked for a card no machine has.
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    ::setenv("ALSA_CARD", "no_such_card_here", 1);
    std::vector<std::string> logged;
    const eng::LogSink previous = eng::setLogSink([&](const std::string& line) { logged.push_back(line); });
    const std::string printed = standardErrorOf([] { auto backend = eng::createMixerAudioBackend(); });
    eng::setLogSink(previous);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::unsetenv("ALSA_CARD");

    EXPECT_EQ(printed, "");
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.front().find("audio: no sound device"), std::string::npos) << logged.front();
}
