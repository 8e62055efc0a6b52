#pragma once
// The audio back-end for tests: makes no sound and keeps every call made on the audio
// engine, with its arguments and result, in order.
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "eng/AudioBackend.h"

namespace eng {

class RecordingAudioBackend : public AudioBackend {
public:
    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Called with each call as it is recorded (the harness builds its trace from it).
    void setListener(std::function<void(const AudioCall&)> listener) { listener_ = std::move(listener); }

    // Ends a playing effect as if it had played through (a loop never ends by itself).
    void finishEffect(unsigned id);
    // Ends every playing effect that does not loop.
    void finishNonLoopingEffects();
    // Makes the next plays of this path fail, as an undecodable file would.
    void failPath(const std::string& path) { failing_.insert(path); }

    // What is sounding now.
    bool isEffectPlaying(unsigned id) const;
    bool isEffectPaused(unsigned id) const;
    const std::string& musicPath() const { return musicPath_; }
    bool isMusicPlaying() const { return !musicPath_.empty(); }
    bool isMusicLooping() const { return musicLoop_; }
    // How many times music was started from its beginning.
    int musicStarts() const { return musicStarts_; }
    float musicVolume() const { return musicVolume_; }
    float effectsVolume() const { return effectsVolume_; }

    bool playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void setMusicVolume(float volume) override { musicVolume_ = volume; }
    bool playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override { effects_.erase(id); }
    void stopAllEffects() override { effects_.clear(); }
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }
    bool isEffectFinished(unsigned id) const override { return !effects_.contains(id); }
    void record(const AudioCall& call) override;

private:
    struct Effect {
        std::string path;
        bool loop = false;
        bool paused = false;
    };
    std::vector<AudioCall> calls_;
    std::function<void(const AudioCall&)> listener_;
    std::map<unsigned, Effect> effects_;
    std::set<std::string> failing_;
    std::string musicPath_;
    bool musicLoop_ = false;
    int musicStarts_ = 0;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace eng
