/*
 * Turns one sound entry of the manifest into an MP3 of the length it asks for. Speech comes from
 * espeak-ng and is read back from a WAV, while music and effects are built by adding tones,
 * filtered noise and plucked strings into one float buffer. Whichever way the samples were made,
 * they are then fitted to length, written as a WAV, encoded by lame and moved into the pack
 * folder. Failures of the two outside programs and of the file steps travel up as a message, with
 * an empty string meaning success.
 */
#include "Audio.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <random>

#include "Process.h"

namespace resgen {

namespace fs = std::filesystem;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Bytes are written one by one, low byte first, so the WAV is little-endian whatever the host's
// byte order.
void put16(std::ofstream& o, std::uint16_t v) { o.put(char(v & 0xff)).put(char(v >> 8)); }
void put32(std::ofstream& o, std::uint32_t v) {
    put16(o, std::uint16_t(v & 0xffff));
    put16(o, std::uint16_t(v >> 16));
}

// The top byte is cast before its shift, since shifting a value of 128 or more by 24 does not fit
// a signed int.
std::uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t le16(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

// Gain from 0 to 1: a linear rise over `attack` multiplied by a linear fall over `release`, and 0
// outside the sound. A ramp of 0 seconds is left out instead of dividing by zero. With attack
// 0.004, t = 0.002 gives 0.5 if the release has not begun.
float env(double t, double len, double attack, double release) {
    if (t < 0 || t > len) return 0;
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double r = release > 0 ? std::min(1.0, (len - t) / release) : 1.0;
    return float(a * r);
}

// A buffer of fixed length that the methods below add into, so layers may overlap and their sum
// may pass 1; the callers clamp once at the end. What would run past the end of the buffer is cut
// off.
struct Synth {
    Samples s;
    std::mt19937 rng;
    Synth(double seconds, std::uint32_t seed) : s(std::size_t(std::lround(seconds * kSampleRate)), 0.f), rng(seed) {}
    // Length after rounding to whole samples, which can differ slightly from the seconds asked
    // for.
    double len() const { return double(s.size()) / kSampleRate; }
    float noise() { return std::uniform_real_distribution<float>(-1.f, 1.f)(rng); }

    // A tone of `dur` seconds at `at`, frequency gliding from f0 to f1, exponential decay.
    void tone(double at, double dur, double f0, double f1, float gain, double decay, double harm = 0) {
        const std::size_t b = std::size_t(std::max(0.0, at) * kSampleRate);
        const std::size_t n = std::size_t(dur * kSampleRate);
        double phase = 0;
        for (std::size_t i = 0; i < n && b + i < s.size(); ++i) {
            const double t = double(i) / kSampleRate;
            const double f = f0 + (f1 - f0) * (t / dur);
            // Phase is summed sample by sample because the frequency glides: sin(2 * pi * f * t)
            // with a changing f would sweep too far. A steady tone has f0 equal to f1.
            phase += 2 * kPi * f / kSampleRate;
            const double e = std::exp(-t * decay) * env(t, dur, 0.004, 0.01);
            s[b + i] += float(gain * e * (std::sin(phase) + harm * std::sin(2 * phase)));
        }
    }

    // Low-passed noise of `dur` seconds, amplitude shaped by `am` (Hz, 0 = steady).
    void hiss(double at, double dur, float gain, double cutoff, double am, double attack, double release) {
        const std::size_t b = std::size_t(std::max(0.0, at) * kSampleRate);
        const std::size_t n = std::size_t(dur * kSampleRate);
        // Coefficient of a one-pole low-pass filter: the higher the cutoff, the closer k gets to 1
        // and the more noise passes.
        const float k = float(1 - std::exp(-2 * kPi * cutoff / kSampleRate));
        float lp = 0;
        for (std::size_t i = 0; i < n && b + i < s.size(); ++i) {
            const double t = double(i) / kSampleRate;
            lp += k * (noise() - lp);
            // Swings between 0.1 and 1.0, so a modulated hiss never falls fully silent.
            const double mod = am > 0 ? 0.55 + 0.45 * std::sin(2 * kPi * am * t) : 1.0;
            s[b + i] += float(gain * lp * mod * env(t, dur, attack, release)) * 2.5f;
        }
    }

    // A plucked string (Karplus-Strong).
    void pluck(double at, double freq, float gain, double dur) {
        // The delay line holds one period of the note, in whole samples. At least 2 are kept so
        // that averaging has a neighbour to work with.
        const std::size_t period = std::max<std::size_t>(2, std::size_t(kSampleRate / freq));
        std::vector<float> buf(period);
        for (auto& v : buf) v = noise();
        const std::size_t b = std::size_t(at * kSampleRate);
        const std::size_t n = std::size_t(dur * kSampleRate);
        for (std::size_t i = 0; i < n && b + i < s.size(); ++i) {
            const std::size_t j = i % period;
            const float out = buf[j];
            // Averaging neighbours dulls the tone on each pass round the buffer, as a string does.
            // The two weights add up to 0.996, so the level also falls a little each time.
            buf[j] = 0.498f * (buf[j] + buf[(j + 1) % period]);
            s[b + i] += gain * out * env(double(i) / kSampleRate, dur, 0, 0.02);
        }
    }
};

// Twelve semitones double the frequency: 0 gives 440 Hz, 12 gives 880 and -9 about 261.6, middle
// C.
double note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

}  // namespace

// Writes 16-bit mono PCM at kSampleRate. False means the file could not be opened or a write
// failed.
bool writeWav(const fs::path& path, const Samples& samples) {
    std::ofstream o(path, std::ios::binary | std::ios::trunc);
    if (!o) return false;
    const std::uint32_t bytes = std::uint32_t(samples.size() * 2);
    o.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for
    // the data header make 36.
    put32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    put32(o, 16);
    put16(o, 1);  // PCM
    put16(o, 1);  // mono
    put32(o, kSampleRate);
    put32(o, kSampleRate * 2);
    put16(o, 2);
    put16(o, 16);
    o.write("data", 4);
    put32(o, bytes);
    // Clamped before scaling, since a value outside 16 bits would wrap into a loud click. 1
    // becomes 32767 and -1 becomes -32767.
    for (float v : samples) put16(o, std::uint16_t(std::int16_t(std::lround(std::clamp(v, -1.f, 1.f) * 32767))));
    return bool(o);
}

// Reads a 16-bit WAV, mixes its channels to mono and resamples to kSampleRate. False for a file
// that is missing, malformed or without a single frame.
bool readWav(const fs::path& path, Samples& out) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), {});
    if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0) return false;
    int channels = 0, rate = 0, bits = 0;
    std::size_t pos = 12;
    // Walks the chunks and skips unknown ones. The fmt chunk has to come before data; otherwise
    // bits is still 0 and the file is refused.
    while (pos + 8 <= d.size()) {
        const std::uint32_t id = le32(&d[pos]);
        std::size_t len = le32(&d[pos + 4]);
        const std::size_t body = pos + 8;
        if (id == le32(reinterpret_cast<const unsigned char*>("fmt ")) && body + 16 <= d.size()) {
            channels = le16(&d[body + 2]);
            rate = int(le32(&d[body + 4]));
            bits = le16(&d[body + 14]);
        } else if (id == le32(reinterpret_cast<const unsigned char*>("data"))) {
            // Streamed writers may leave the length unset; trust the file size then.
            len = std::min(len, d.size() - body);
            if (bits != 16 || channels < 1 || rate <= 0) return false;
            const std::size_t frames = len / (2 * channels);
            Samples src(frames);
            for (std::size_t i = 0; i < frames; ++i) {
                float acc = 0;
                for (int c = 0; c < channels; ++c)
                    acc += std::int16_t(le16(&d[body + (i * channels + c) * 2])) / 32768.f;
                src[i] = acc / channels;
            }
            // Linear resampling to kSampleRate.
            const double ratio = double(rate) / kSampleRate;
            // For a file at half of kSampleRate the ratio is 0.5, so n is twice the frames. Output
            // sample 3 then reads x = 1.5, halfway between frames 1 and 2. Past the last frame the
            // clamped indexes repeat it.
            const std::size_t n = std::size_t(std::llround(frames / ratio));
            out.assign(n, 0.f);
            for (std::size_t i = 0; i < n; ++i) {
                const double x = i * ratio;
                const std::size_t k = std::size_t(x);
                const float f = float(x - k);
                const float a = src[std::min(k, frames - 1)], b = src[std::min(k + 1, frames - 1)];
                out[i] = a + (b - a) * f;
            }
            return frames > 0;
        }
        // RIFF chunks are padded to an even length, and the pad byte is not counted in len.
        pos = body + len + (len & 1);
    }
    return false;
}

// Makes the buffer exactly `seconds` long: short sounds are padded with silence, long ones cut and
// faded over up to 20 ms so that the cut does not click.
void fitLength(Samples& s, double seconds) {
    const std::size_t n = std::size_t(std::lround(seconds * kSampleRate));
    if (s.size() > n) {
        s.resize(n);
        const std::size_t fade = std::min<std::size_t>(n, kSampleRate / 50);
        for (std::size_t i = 0; i < fade; ++i) s[n - 1 - i] *= float(i) / fade;
    } else {
        s.resize(n, 0.f);
    }
}

// Times are mostly fractions of L or capped by it, so a style adapts to the length asked for.
Samples synthEffect(const std::string& style, double seconds, std::uint32_t seed) {
    Synth y(seconds, seed);
    const double L = y.len();
    std::uniform_real_distribution<double> u(0, 1);
    if (style == "click") {
        y.hiss(0, 0.01, 0.6f, 6000, 0, 0, 0.008);
        y.tone(0, std::min(L, 0.06), 1800, 1500, 0.5f, 60);
    } else if (style == "click2") {
        y.tone(0, std::min(L, 0.05), 1200, 1100, 0.5f, 70);
        y.tone(std::min(L * 0.45, 0.08), std::min(L * 0.5, 0.06), 1600, 1500, 0.5f, 70);
    } else if (style == "pop") {
        y.tone(0, std::min(L, 0.12), 700 + 200 * u(y.rng), 180, 0.8f, 25);
    } else if (style == "chime") {
        // Dividing the decay by L makes the fade independent of length: at the end the exponential
        // has reached e^-4, about 2 percent.
        y.tone(0, L, 1318, 1318, 0.35f, 4 / L, 0.3);
        y.tone(0, L, 1976, 1976, 0.2f, 5 / L);
    } else if (style == "sparkle") {
        for (double t = 0; t < L * 0.8; t += 0.05 + 0.05 * u(y.rng))
            y.tone(t, std::min(0.2, L - t), 2000 + 2500 * u(y.rng), 2200 + 2500 * u(y.rng), 0.25f, 18);
    } else if (style == "fanfare") {
        const int notes[] = {-9, -5, -2, 3};
        // Notes enter a fifth of the length apart and all ring to the end. With L = 2 they start
        // at 0, 0.4, 0.8 and 1.2, building up a chord.
        for (int i = 0; i < 4; ++i) y.tone(L * i / 5, L - L * i / 5, note(notes[i]), note(notes[i]), 0.25f, 2.5, 0.4);
    } else if (style == "jingle") {
        const int notes[] = {3, 7, 10, 15, 10, 15};
        for (int i = 0; i < 6; ++i) y.tone(L * i / 7, L / 4, note(notes[i]), note(notes[i]), 0.3f, 5, 0.3);
    } else if (style == "noise") {
        y.hiss(0, L, 0.5f, 2500, 0, std::min(0.08, L / 4), std::min(0.15, L / 4));
    } else if (style == "rub") {
        // From 0.4 seconds up this gives five strokes whatever the length: L = 2 makes 2.5 Hz.
        y.hiss(0, L, 0.5f, 1500, 2.5 / std::max(0.2, L / 2), std::min(0.05, L / 4), std::min(0.1, L / 4));
    } else if (style == "hum") {
        y.tone(0, L, 110, 110, 0.3f, 0, 0.6);
        y.hiss(0, L, 0.25f, 900, 0, 0.05, 0.05);
    } else if (style == "strum") {
        const int chord[] = {-17, -12, -8, -5, 0};
        // One stroke a second, its strings 12 ms apart. A stroke needs more than 0.1 seconds left,
        // so L = 2.05 gets strokes at 0 and 1 but none at 2.
        for (double t = 0; t + 0.1 < L; t += 1.0)
            for (int i = 0; i < 5; ++i) y.pluck(t + i * 0.012, note(chord[i]), 0.25f, std::min(1.0, L - t));
    } else if (style == "whoosh") {
        y.hiss(0, L, 0.6f, 1200, 0, L * 0.5, L * 0.5);
    } else if (style == "squeak") {
        y.tone(0, L, 700 + 300 * u(y.rng), 1600, 0.4f, 3, 0.2);
    } else if (style == "thud") {
        y.tone(0, std::min(L, 0.25), 120, 60, 0.8f, 14);
        y.hiss(0, std::min(L, 0.05), 0.4f, 800, 0, 0, 0.04);
    } else if (style == "crack") {
        for (int i = 0; i < 3; ++i) y.hiss(L * 0.15 * i, std::min(0.03, L / 6), 0.8f, 5000, 0, 0, 0.02);
    } else if (style == "splash") {
        y.hiss(0, L, 0.6f, 3000, 0, 0.01, L * 0.8);
        for (int i = 0; i < 6; ++i) y.tone(L * u(y.rng) * 0.8, 0.06, 600 + 900 * u(y.rng), 1400, 0.15f, 30);
    } else if (style == "popping") {
        for (double t = 0; t < L - 0.05; t += 0.03 + 0.08 * u(y.rng)) y.tone(t, 0.06, 600 + 500 * u(y.rng), 200, 0.5f, 40);
        y.tone(0, L * 0.6, 300, 900, 0.2f, 1);  // the "whoo"
    } else if (style == "crackle") {
        for (double t = 0; t < L - 0.01; t += 0.01 + 0.04 * u(y.rng)) y.hiss(t, 0.006, 0.7f, 8000, 0, 0, 0.004);
    } else {
        // An unknown style gets a plain fading beep, not an error.
        y.tone(0, L, 660, 660, 0.3f, 3 / L);
    }
    for (auto& v : y.s) v = std::clamp(v, -1.f, 1.f);
    // The move is needed to avoid a copy: a member of a local is not moved on return by itself.
    return std::move(y.s);
}

Samples synthMusic(const std::string& key, double seconds) {
    Synth y(seconds, 7);
    // Any key other than F or G plays in C.
    const int root = key == "F" ? -4 : key == "G" ? -2 : -9;  // semitones from A4
    const int pattern[] = {0, 4, 7, 12, 7, 4, 0, 4, 5, 9, 12, 9, 7, 11, 14, 11};
    const int bass[] = {0, 0, 5, 7};
    const double L = y.len();
    // Steps are about a quarter second and at least 8 in number. L = 10.1 rounds to 40 steps of
    // 0.2525 seconds.
    const int steps = std::max(8, int(std::lround(L / 0.25)));
    const double step = L / steps;  // whole steps, so the loop joins without a gap
    for (int i = 0; i < steps; ++i) {
        const int n = root + pattern[i % 16];
        y.tone(i * step, step * 0.95, note(n), note(n), 0.18f, 3, 0.3);
        if (i % 4 == 0) {
            // The bass changes every fourth step, an octave below the root, and follows the chords
            // of the pattern: steps 8 to 11 sit on the fourth (5), 12 to 15 on the fifth (7).
            const int b = root - 12 + bass[(i / 4) % 4];
            y.tone(i * step, step * 3.9, note(b), note(b), 0.2f, 0.8, 0.2);
        }
    }
    for (auto& v : y.s) v = std::clamp(v, -1.f, 1.f);
    return std::move(y.s);
}

namespace {

const char* espeakVoice(const std::string& speaker) {
    if (speaker == "boy") return "en+m3";
    if (speaker == "narrator") return "en+f2";
    if (speaker == "girl") return "en+f3";
    return "en+f4";
}

// Fills `out` with the spoken sentence at kSampleRate and returns an empty string, or returns what
// failed.
std::string speak(const SoundSpec& spec, const fs::path& wav, Samples& out) {
    // The sentence goes through a file, so no text can be taken for an option.
    const fs::path text = wav.parent_path() / "sentence.txt";
    {
        std::ofstream t(text, std::ios::binary | std::ios::trunc);
        t << spec.text << "\n";
        if (!t) return "cannot write " + text.string();
    }
    // Speak at the normal rate; if that runs long, speak faster so it fits.
    int rate = 165;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int rc = runProgram({"espeak-ng", "-v", espeakVoice(spec.speaker), "-s", std::to_string(rate), "-w",
                                   wav.string(), "-f", text.string()});
        if (rc != 0) return "espeak-ng failed (" + std::to_string(rc) + ")";
        if (!readWav(wav, out)) return "cannot read espeak-ng output";
        // Drop the trailing silence espeak-ng leaves.
        while (!out.empty() && std::fabs(out.back()) < 0.002f) out.pop_back();
        const double have = double(out.size()) / kSampleRate;
        // Speech that fits ends 30 ms early, so fitLength pads it and its fade never touches a
        // word.
        const double room = spec.seconds - 0.03;
        if (have <= room || rate >= 450) break;
        // Speeds up in proportion, plus a little: 3 seconds of speech for 2 of room takes 165 to
        // 252. If the third try is still too long, fitLength cuts it.
        rate = std::min(450, int(rate * have / room) + 5);
    }
    return {};
}

}  // namespace

// Files in `work` have fixed names and the folder is deleted on success, so calls running side by
// side each need their own.
std::string makeSound(const SoundSpec& spec, const fs::path& dir, const fs::path& work) {
    std::error_code ec;
    fs::create_directories(work, ec);
    const fs::path wav = work / "sound.wav";
    const fs::path mp3 = work / "sound.mp3";
    Samples s;
    std::uint32_t seed = 2166136261u;
    // FNV-1a hash of the name: two effects of one style get different random details, and the seed
    // does not depend on the run.
    for (unsigned char ch : spec.name) seed = (seed ^ ch) * 16777619u;
    switch (spec.kind) {
    case SoundKind::Voice:
        if (auto err = speak(spec, work / "voice.wav", s); !err.empty()) return err;
        break;
    case SoundKind::Music: s = synthMusic(spec.text, spec.seconds); break;
    case SoundKind::Effect: s = synthEffect(spec.text, spec.seconds, seed); break;
    }
    fitLength(s, spec.seconds);
    if (!writeWav(wav, s)) return "cannot write " + wav.string();
    // CBR mono at the input rate: lame records its delay and padding, so decoders that read
    // the gapless header get back exactly the samples written.
    const int rc = runProgram({"lame", "--quiet", "-m", "m", "-b", "64", "--noreplaygain", wav.string(), mp3.string()});
    if (rc != 0) return "lame failed (" + std::to_string(rc) + ")";
    // Moving the finished file last means `dir` never holds a half-encoded MP3. A rename cannot
    // cross file systems, so `work` must be on the same one as `dir`.
    fs::rename(mp3, dir / spec.name, ec);
    if (ec) return "cannot move the MP3 into place: " + ec.message();
    // The sound is already in place, so a failed clean-up is ignored.
    fs::remove_all(work, ec);
    return {};
}

}  // namespace resgen
