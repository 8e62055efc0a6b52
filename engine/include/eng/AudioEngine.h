#pragma once
// Background music and sound effects. Effect ids start at 1 and are never reused; stopping 0,
// an unknown or a finished id does nothing; an empty or missing file is logged and gives 0.
#include <memory>
#include <set>
#include <string>

#include "eng/AudioBackend.h"

namespace eng {

class AudioEngine {
public:
    static AudioEngine* getInstance();
    // Stops everything and drops the engine and its back-end. Tests call it between cases.
    static void resetInstance();

    // Replaces the back-end (the recording one in tests). The volumes are handed over to it.
    // Without one, the first call opens the SDL2_mixer back-end.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend();

    // Always starts the file from its beginning, also when it is the music playing now.
    void playBackgroundMusic(const std::string& file, bool loop = false);
    void stopBackgroundMusic();
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // Pitch, pan and gain are accepted and ignored (the game always passes 1, 0, 1).
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void stopAllEffects();
    // Act on the effects playing at that moment.
    void pauseAllEffects();
    void resumeAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    ~AudioEngine();

private:
    AudioEngine() = default;
    // The file's path, or empty (logged) when the name is empty or nothing holds it. An empty
    // name is asked for on purpose (a popup with no voice), so it is logged once per caller.
    std::string resolve(const std::string& file, const char* what);
    void forgetFinished();

    std::unique_ptr<AudioBackend> backend_;
    unsigned nextId_ = 1;
    std::set<unsigned> live_;
    std::set<std::string> emptyNameLogged_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace eng
