/*
 * Plays one music track and many effects through SDL_mixer. The factory opens the device, or SDL's
 * dummy driver when there is none, before it builds the back-end, whose destructor closes it.
 * Loaded effects stay cached by path until then. The mixer reuses channels, so channels_ (id to
 * channel) is checked against owners_ (channel to latest id): an effect counts as playing only
 * while the two agree and the channel is active.
 */
#include "eng/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <cmath>
#include <map>
#include <vector>

#include "eng/Log.h"

namespace eng {
namespace {

constexpr int kInitialChannels = 64;

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MusicFree {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

// Rounds to the nearest step of MIX_MAX_VOLUME, which is 128, so 0.5 gives 64. The volume must not
// be negative: the mixer takes that as a query and changes nothing.
int toMixerVolume(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }

// While SDL looks for a sound device, the ALSA library writes its own lines to standard error
// (a dozen on a machine without one) that say nothing our one line does not. SDL loads the
// library itself; opening it here reaches the same loaded copy, whose error handler is set to
// a quiet one for the probe and back to the default afterwards.
extern "C" void quietAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Tied to a scope, so the default handler comes back on each return path of openAudio. Without the
// library both ends do nothing. Copying is barred because each copy would close the library again.
class QuietAlsa {
public:
    QuietAlsa() : lib_(dlopen("libasound.so.2", RTLD_LAZY)) { set(&quietAlsaError); }
    // The handler is put back while lib_ is still open, since set() looks the function up through
    // it.
    ~QuietAlsa() {
        set(nullptr);
        if (lib_) dlclose(lib_);
    }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;

private:
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void set(Handler handler) const {
        if (!lib_) return;
        // Looked up at run time, so the program needs no link against ALSA and a library without
        // the symbol is left alone.
        if (auto* setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(lib_, "snd_lib_error_set_handler")))
            setHandler(handler);
    }
    void* lib_;
};

// On true the audio subsystem and the mixer stay open for the back-end, whose destructor closes
// them; on false the subsystem is shut again.
bool openAudio() {
    const QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0)
        return true;
    // Logged before the clean-up, whose SDL calls could replace the error text.
    log("audio: no sound device (%s), using the dummy driver", SDL_GetError());
    Mix_CloseAudio();
    // SDL picks its driver when the audio subsystem starts, so the subsystem has to be down before
    // the hint can take effect.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0)
        return true;
    log("audio: cannot open the mixer: %s", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

class MixerAudioBackend : public AudioBackend {
public:
    // Needs an open mixer. owners_ has one entry per channel, so a channel number is a valid index
    // into it; 0 marks a channel without an effect so far.
    MixerAudioBackend() {
        Mix_Init(MIX_INIT_MP3);
        Mix_AllocateChannels(kInitialChannels);
        owners_.assign(kInitialChannels, 0);
    }

    // Sounds are halted and freed while the mixer is still open. The explicit reset and clear are
    // needed because the members themselves are destroyed only after this body, when the mixer is
    // already closed.
    ~MixerAudioBackend() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        music_.reset();
        chunks_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool playMusic(const std::string& path, bool loop) override {
        // Halted before the reset frees the track. The old music is therefore gone even when the
        // new file does not load.
        Mix_HaltMusic();
        music_.reset(Mix_LoadMUS(path.c_str()));
        if (!music_) {
            log("audio: %s", Mix_GetError());
            return false;
        }
        // Music counts plays, so once is 1; Mix_PlayChannel counts extra rounds, so once is 0
        // there. In both, -1 loops without end.
        if (Mix_PlayMusic(music_.get(), loop ? -1 : 1) != 0) {
            log("audio: %s", Mix_GetError());
            return false;
        }
        Mix_VolumeMusic(toMixerVolume(musicVolume_));
        return true;
    }

    void stopMusic() override { Mix_HaltMusic(); }

    void setMusicVolume(float volume) override {
        musicVolume_ = volume;
        Mix_VolumeMusic(toMixerVolume(volume));
    }

    bool playEffect(unsigned id, const std::string& path, bool loop, float, float, float) override {
        Mix_Chunk* chunk = load(path);
        if (!chunk) return false;
        // Forgets ended effects, so the map does not grow with each sound played.
        std::erase_if(channels_, [this](const auto& entry) { return channelOf(entry.first) < 0; });
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            // Every channel busy: add as many again rather than cut a playing sound.
            const int count = static_cast<int>(owners_.size()) * 2;
            // The pool doubles from 64 to 128, 256 and so on. owners_ must grow with it to stay
            // indexable by channel, and the volume is set again to reach the new channels.
            Mix_AllocateChannels(count);
            owners_.resize(static_cast<std::size_t>(count), 0);
            Mix_Volume(-1, toMixerVolume(effectsVolume_));
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (channel < 0) {
            log("audio: %s", Mix_GetError());
            return false;
        }
        Mix_Volume(channel, toMixerVolume(effectsVolume_));
        // Taking over the channel retires its earlier effect: once channel 3 passes from id 5 to
        // id 9, channelOf(5) gives -1.
        owners_[static_cast<std::size_t>(channel)] = id;
        channels_[id] = channel;
        return true;
    }

    void stopEffect(unsigned id) override {
        const int channel = channelOf(id);
        // Going through channelOf keeps an old id from halting a newer sound on the same channel.
        if (channel >= 0) Mix_HaltChannel(channel);
        channels_.erase(id);
    }

    void stopAllEffects() override {
        Mix_HaltChannel(-1);
        channels_.clear();
    }

    void pauseAllEffects() override { Mix_Pause(-1); }
    void resumeAllEffects() override { Mix_Resume(-1); }

    void setEffectsVolume(float volume) override {
        effectsVolume_ = volume;
        Mix_Volume(-1, toMixerVolume(volume));
    }

    // A paused effect is not finished, because Mix_Playing does not look at the pause state.
    bool isEffectFinished(unsigned id) const override { return channelOf(id) < 0; }

private:
    // The channel effect `id` still plays on, or -1.
    int channelOf(unsigned id) const {
        auto it = channels_.find(id);
        if (it == channels_.end()) return -1;
        const int channel = it->second;
        if (owners_[static_cast<std::size_t>(channel)] != id || Mix_Playing(channel) == 0) return -1;
        return channel;
    }

    // Each file is loaded once and owned by chunks_; callers only borrow the pointer, which stays
    // valid as the map grows. A failure is not remembered, so the next call tries the file again.
    Mix_Chunk* load(const std::string& path) {
        auto it = chunks_.find(path);
        if (it != chunks_.end()) return it->second.get();
        // The file is closed here: the mixer leaks it when the data is not sound.
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        if (!file) {
            log("audio: %s", SDL_GetError());
            return nullptr;
        }
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk(Mix_LoadWAV_RW(file, 0));
        SDL_RWclose(file);
        if (!chunk) {
            log("audio: %s", Mix_GetError());
            return nullptr;
        }
        return chunks_.emplace(path, std::move(chunk)).first->second.get();
    }

    std::unique_ptr<Mix_Music, MusicFree> music_;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>> chunks_;
    std::vector<unsigned> owners_;        // effect id per channel (the latest started there)
    std::map<unsigned, int> channels_;    // channel per effect id
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace

std::unique_ptr<AudioBackend> createMixerAudioBackend() {
    if (!openAudio()) return nullptr;
    return std::make_unique<MixerAudioBackend>();
}

}  // namespace eng
