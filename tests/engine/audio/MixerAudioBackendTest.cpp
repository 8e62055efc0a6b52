// Real sound through SDL2_mixer (on SDL's dummy driver when there is no device): a WAV written
// here by hand and an MP3 made from it with lame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "AudioTestSupport.h"
#include "eng/MixerAudioBackend.h"

namespace {

// 16-bit mono PCM, a 440 Hz tone.
std::vector<std::uint8_t> makeWav(double seconds, int rate = 22050) {
    // The cast drops any fraction of a sample. For 2.0 seconds at 22050 Hz this gives 44100
    // samples, so 88200 data bytes at two bytes each.
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = samples * 2;
    std::vector<std::uint8_t> out;
    // Writes the low `bytes` bytes of `v`, lowest first, because WAV numbers are little-endian:
    // put(16, 4) gives 10 00 00 00 in hex.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out the tag and the size field themselves. The 36 is 4 for "WAVE", 24
    // for the format chunk and 8 for the data chunk's header, so the 2-second tone stores 88236.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate) * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // The peak of 12000 stays well inside the 16-bit range. The value goes through int16_t
        // first because converting a negative double straight to an unsigned type is undefined.
        const double s = std::sin(2 * std::numbers::pi * 440.0 * i / rate) * 12000;
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(s)), 2);
    }
    return out;
}

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine is a singleton, so ids and the back-end would carry over between tests; the
        // checks for ids 1 and 2 need a new one.
        eng::AudioEngine::resetInstance();
        files.add("tone.wav", makeWav(2.0));
        // The quotes keep a path with spaces as one shell argument. Without lame the command
        // returns non-zero, and haveMp3 stays false for the one test that needs the MP3.
        const std::string cmd = "lame --quiet '" + files.path("tone.wav") + "' '" + files.path("tone.mp3") + "'";
        haveMp3 = std::system(cmd.c_str()) == 0;
    }
    void TearDown() override { eng::AudioEngine::resetInstance(); }

    audiotest::ResourceFolder files;
    bool haveMp3 = false;
};

TEST_F(MixerAudioTest, PlaysWavAndMp3EffectsAndMusic) {
    ASSERT_TRUE(haveMp3) << "lame could not make the MP3";
    auto backend = eng::createMixerAudioBackend();
    ASSERT_NE(backend, nullptr);
    // Taken before the move below empties `backend`. The pointer is good for as long as the engine
    // keeps this back-end.
    eng::AudioBackend* mixer = backend.get();
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    audio->setBackend(std::move(backend));

    // Looped, so that the tone cannot run out by itself and make the isEffectFinished checks
    // depend on timing.
    const unsigned wav = audio->playEffect("tone.wav", true);
    const unsigned mp3 = audio->playEffect("tone.mp3", true);
    EXPECT_EQ(wav, 1u);
    EXPECT_EQ(mp3, 2u);
    EXPECT_FALSE(mixer->isEffectFinished(wav));
    EXPECT_FALSE(mixer->isEffectFinished(mp3));

    audio->playBackgroundMusic("tone.mp3", true);
    audio->playBackgroundMusic("tone.wav", true);
    audio->setBackgroundMusicVolume(0.0f);
    audio->setEffectsVolume(0.5f);

    audio->pauseAllEffects();
    EXPECT_FALSE(mixer->isEffectFinished(wav)) << "a paused effect has not ended";
    audio->resumeAllEffects();

    audio->stopEffect(wav);
    EXPECT_TRUE(mixer->isEffectFinished(wav));
    EXPECT_FALSE(mixer->isEffectFinished(mp3));
    audio->stopAllEffects();
    EXPECT_TRUE(mixer->isEffectFinished(mp3));
    audio->stopBackgroundMusic();
}

TEST_F(MixerAudioTest, AFileThatIsNotSoundGivesZero) {
    files.add("broken.mp3", {'n', 'o', 't', ' ', 's', 'o', 'u', 'n', 'd'});
    auto backend = eng::createMixerAudioBackend();
    ASSERT_NE(backend, nullptr);
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    audio->setBackend(std::move(backend));
    // A failed load must not use up an id: the good file after it still gets 1.
    EXPECT_EQ(audio->playEffect("broken.mp3"), 0u);
    EXPECT_EQ(audio->playEffect("tone.wav"), 1u);
    // Nothing is compared here: the two calls only have to return, the second one with a playable
    // file after the failed one.
    audio->playBackgroundMusic("broken.mp3", true);
    audio->playBackgroundMusic("tone.wav", true);
}

// More sounds at once than the first channel set holds: none may cut another.
TEST_F(MixerAudioTest, BusyChannelsNeverStealAPlayingSound) {
    auto backend = eng::createMixerAudioBackend();
    ASSERT_NE(backend, nullptr);
    eng::AudioBackend* mixer = backend.get();
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    audio->setBackend(std::move(backend));
    std::vector<unsigned> ids;
    for (int i = 0; i < 150; ++i) ids.push_back(audio->playEffect("tone.wav", true));
    for (unsigned id : ids) {
        ASSERT_NE(id, 0u);
        EXPECT_FALSE(mixer->isEffectFinished(id)) << id;
    }
    // Stopping the oldest of the 150 must leave the newest alone, so each id has to keep leading
    // to its own sound.
    audio->stopEffect(ids.front());
    EXPECT_TRUE(mixer->isEffectFinished(ids.front()));
    EXPECT_FALSE(mixer->isEffectFinished(ids.back()));
}

}  // namespace
