// The audio engine's rules, on the recording back-end.
#include <algorithm>
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "eng/RecordingAudioBackend.h"

using eng::AudioCall;
using eng::AudioEngine;
using eng::AudioOp;
using eng::audioCall;
using eng::RecordingAudioBackend;

namespace {

// Each test gets a new engine, a recording back-end and a folder of its own, so ids, calls and
// missing names start from nothing.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::clearMissingResources();
        AudioEngine::resetInstance();
        // The files are empty, which is enough because they only have to be found; the back-end
        // records and does not decode. The blank in "blower .mp3" is part of the name.
        for (const char* name : {"shower.mp3", "blower .mp3", "Other button.mp3", "level screen.mp3",
                                 "main screen.mp3"})
            files.add(name);
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Taken before the move, since the engine owns the back-end afterwards. The pointer is
        // good only as long as the engine keeps that back-end.
        rec = backend.get();
        audio()->setBackend(std::move(backend));
    }
    // Runs before the members are destroyed, so the engine is reset while the folder still exists.
    void TearDown() override { AudioEngine::resetInstance(); }
    static AudioEngine* audio() { return AudioEngine::getInstance(); }

    audiotest::ResourceFolder files;
    audiotest::LogCapture logs;
    RecordingAudioBackend* rec = nullptr;
};

TEST_F(AudioEngineTest, EffectIdsStartAtOneAndAreNeverReused) {
    EXPECT_EQ(audio()->playEffect("shower.mp3"), 1u);
    EXPECT_EQ(audio()->playEffect("shower.mp3"), 2u);
    // Nothing is playing after these two calls, yet the next id is 3. With reused ids, a caller
    // holding an old id could stop someone else's sound.
    audio()->stopAllEffects();
    rec->finishNonLoopingEffects();
    EXPECT_EQ(audio()->playEffect("Other button.mp3"), 3u);
    audio()->stopEffect(3);
    EXPECT_EQ(audio()->playEffect("Other button.mp3"), 4u);
}

TEST_F(AudioEngineTest, EmptyOrMissingNamesLogAndReturnZeroWithoutPlaying) {
    // Popups ask for an empty voice on purpose: 0 each time, one line in the run.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(audio()->playEffect(""), 0u);
    // Five calls leave one line, so the message is written once and not per call.
    EXPECT_EQ(std::count(logs.lines.begin(), logs.lines.end(), "playEffect: empty file name"), 1);
    EXPECT_EQ(audio()->playEffect("no such voice.mp3"), 0u);
    EXPECT_EQ(eng::missingResources(), std::vector<std::string>{"no such voice.mp3"});
    // Names are used exactly: a different case or a trimmed blank is another file.
    EXPECT_EQ(audio()->playEffect("other button.mp3"), 0u);
    EXPECT_EQ(audio()->playEffect("blower.mp3"), 0u);
    // Eight failed plays came before this one, and it still gets id 1.
    EXPECT_EQ(audio()->playEffect("blower .mp3"), 1u) << "failed plays use no id";
    // 0 is the failure result and so can never name a playing effect.
    EXPECT_FALSE(rec->isEffectPlaying(0));
}

TEST_F(AudioEngineTest, ABackEndThatCannotPlayGivesZeroAndUsesNoId) {
    // The file exists and its lookup succeeds; the failure comes from the back-end, which is given
    // the full path.
    rec->failPath(files.path("shower.mp3"));
    EXPECT_EQ(audio()->playEffect("shower.mp3"), 0u);
    EXPECT_TRUE(logs.contains("playEffect: cannot play shower.mp3"));
    EXPECT_EQ(audio()->playEffect("Other button.mp3"), 1u);
}

// Stopping 0, an id never given, or an id whose effect has ended must not touch another sound.
TEST_F(AudioEngineTest, StoppingZeroUnknownOrFinishedIdsDoesNothing) {
    const unsigned voice = audio()->playEffect("Other button.mp3");
    rec->finishEffect(voice);
    const unsigned loop = audio()->playEffect("shower.mp3", true);
    // The ids are the failure value 0, the finished voice 1 and the never given 99. The running
    // loop has id 2 and must survive all three.
    for (unsigned id : {0u, voice, 99u}) {
        audio()->stopEffect(id);
        EXPECT_TRUE(rec->isEffectPlaying(loop)) << "stopEffect(" << id << ") cut the loop";
    }
    audio()->stopEffect(loop);
    EXPECT_FALSE(rec->isEffectPlaying(loop));
    audio()->stopEffect(loop);  // a second stop is harmless
}

TEST_F(AudioEngineTest, LoopsKeepPlayingUntilStopped) {
    const unsigned loop = audio()->playEffect("shower.mp3", true);
    const unsigned once = audio()->playEffect("Other button.mp3");
    // Ends what would end by itself, which leaves the loop as the only sound.
    rec->finishNonLoopingEffects();
    EXPECT_TRUE(rec->isEffectPlaying(loop));
    EXPECT_FALSE(rec->isEffectPlaying(once));
}

TEST_F(AudioEngineTest, PauseAndResumeActOnTheEffectsPlayingThen) {
    const unsigned before = audio()->playEffect("shower.mp3", true);
    audio()->pauseAllEffects();
    // Pausing acts on the effects of that moment and is no lasting mode, so an effect started
    // afterwards plays at once.
    const unsigned after = audio()->playEffect("Other button.mp3");
    EXPECT_TRUE(rec->isEffectPaused(before));
    EXPECT_TRUE(rec->isEffectPlaying(after));
    audio()->resumeAllEffects();
    EXPECT_TRUE(rec->isEffectPlaying(before));
    // A paused effect can still be stopped by its id.
    audio()->pauseAllEffects();
    audio()->stopEffect(before);
    // Stopping removes the effect from the paused ones too, so a later resume has nothing to bring
    // back.
    EXPECT_FALSE(rec->isEffectPaused(before));
}

TEST_F(AudioEngineTest, StopAllEffectsLeavesTheMusicAlone) {
    // Music and effect both loop, so neither can end by itself and only the stop call explains the
    // silence of the effect.
    audio()->playBackgroundMusic("level screen.mp3", true);
    const unsigned id = audio()->playEffect("shower.mp3", true);
    audio()->stopAllEffects();
    EXPECT_FALSE(rec->isEffectPlaying(id));
    EXPECT_TRUE(rec->isMusicPlaying());
    EXPECT_EQ(rec->musicPath(), files.path("level screen.mp3"));
}

TEST_F(AudioEngineTest, MusicAlwaysRestartsAndReplacesTheMusicPlaying) {
    audio()->playBackgroundMusic("main screen.mp3", true);
    audio()->playBackgroundMusic("main screen.mp3", true);
    // Two starts for two equal requests: the engine does not skip a file that is already playing.
    EXPECT_EQ(rec->musicStarts(), 2) << "the same file must start again from its beginning";
    audio()->playBackgroundMusic("level screen.mp3", false);
    EXPECT_EQ(rec->musicPath(), files.path("level screen.mp3"));
    // Looping belongs to each start and is not carried over from the looping music before.
    EXPECT_FALSE(rec->isMusicLooping());
    audio()->stopBackgroundMusic();
    EXPECT_FALSE(rec->isMusicPlaying());
}

TEST_F(AudioEngineTest, MissingMusicIsLoggedAndChangesNothing) {
    audio()->playBackgroundMusic("level screen.mp3", true);
    audio()->playBackgroundMusic("radio music.mp3", true);
    EXPECT_EQ(eng::missingResources(), std::vector<std::string>{"radio music.mp3"});
    // The name is looked up before the music is touched, so a failed request leaves the old music
    // in place.
    EXPECT_EQ(rec->musicPath(), files.path("level screen.mp3"));
    audio()->playBackgroundMusic("", true);
    EXPECT_TRUE(logs.contains("playBackgroundMusic: empty file name"));
}

TEST_F(AudioEngineTest, MusicVolumePersistsAcrossPlays) {
    // Set before any music exists and kept through two starts, so the volume belongs to the engine
    // and not to one piece of music.
    audio()->setBackgroundMusicVolume(0.0f);
    audio()->playBackgroundMusic("main screen.mp3", true);
    audio()->playBackgroundMusic("level screen.mp3", true);
    EXPECT_EQ(audio()->getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(rec->musicVolume(), 0.0f);
}

TEST_F(AudioEngineTest, VolumesAreClampedAndHandedToANewBackEnd) {
    struct Case {
        float asked, kept;
    };
    // Values are cut to the range 0 to 1: -2 becomes 0 and 7 becomes 1. The kept values are exact
    // in binary, which allows EXPECT_EQ on floats.
    for (Case c : {Case{1.0f, 1.0f}, Case{0.0f, 0.0f}, Case{0.5f, 0.5f}, Case{-2.0f, 0.0f}, Case{7.0f, 1.0f}}) {
        audio()->setEffectsVolume(c.asked);
        audio()->setBackgroundMusicVolume(c.asked);
        EXPECT_EQ(audio()->getEffectsVolume(), c.kept) << c.asked;
        EXPECT_EQ(rec->effectsVolume(), c.kept) << c.asked;
        EXPECT_EQ(audio()->getBackgroundMusicVolume(), c.kept) << c.asked;
    }
    // Two different values, so a hand-over that swapped effects and music would be noticed.
    audio()->setEffectsVolume(0.25f);
    audio()->setBackgroundMusicVolume(0.75f);
    auto next = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend* fresh = next.get();
    // The new back-end receives both volumes during this call, with no setter called on it. From
    // here on only fresh is read.
    audio()->setBackend(std::move(next));
    EXPECT_EQ(fresh->effectsVolume(), 0.25f);
    EXPECT_EQ(fresh->musicVolume(), 0.75f);
}

// The background and foreground handlers' sequence, as the harness will read it.
TEST_F(AudioEngineTest, EveryCallIsRecordedWithItsArgumentsAndResult) {
    std::vector<AudioCall> heard;
    rec->setListener([&](const AudioCall& call) { heard.push_back(call); });
    audio()->playBackgroundMusic("level screen.mp3", true);
    const unsigned id = audio()->playEffect("shower.mp3", true, 1.0f, 0.0f, 1.0f);
    // Requests that play or stop nothing are recorded as well: the empty name with result 0, and
    // the stop with id 0.
    audio()->playEffect("");
    audio()->stopEffect(0);
    audio()->pauseAllEffects();
    audio()->setEffectsVolume(0.0f);
    audio()->setBackgroundMusicVolume(0.0f);
    audio()->resumeAllEffects();
    audio()->stopEffect(id);
    audio()->stopAllEffects();
    audio()->stopBackgroundMusic();

    // The number after the loop flag is the id, returned by a play and passed in by a stop; the
    // last one is the volume. Names stand as they were asked for, without the folder.
    const std::vector<AudioCall> expected = {
        audioCall(AudioOp::PlayMusic, "level screen.mp3", true),
        audioCall(AudioOp::PlayEffect, "shower.mp3", true, 1),
        audioCall(AudioOp::PlayEffect, "", false, 0),
        audioCall(AudioOp::StopEffect, "", false, 0),
        audioCall(AudioOp::PauseAllEffects),
        audioCall(AudioOp::SetEffectsVolume, "", false, 0, 0.0f),
        audioCall(AudioOp::SetMusicVolume, "", false, 0, 0.0f),
        audioCall(AudioOp::ResumeAllEffects),
        audioCall(AudioOp::StopEffect, "", false, 1),
        audioCall(AudioOp::StopAllEffects),
        audioCall(AudioOp::StopMusic),
    };
    EXPECT_EQ(rec->calls(), expected);
    // The listener must hear the same calls in the same order as the stored list.
    EXPECT_EQ(heard, expected);
    EXPECT_STREQ(eng::audioOpName(AudioOp::PlayEffect), "playEffect");
    EXPECT_STREQ(eng::audioOpName(AudioOp::PlayMusic), "playBackgroundMusic");
    // The trace uses its own shorter name for music, so the two name functions are not
    // interchangeable.
    EXPECT_STREQ(eng::audioOpTraceName(AudioOp::PlayMusic), "playMusic");
}

}  // namespace
