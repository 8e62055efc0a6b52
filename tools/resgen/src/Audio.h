#pragma once
// Stand-in sounds: voices spoken by espeak-ng, synthesized effects and music loops, each made
// exactly the manifest's length and encoded to MP3 with lame.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "resgen/Manifest.h"

namespace resgen {

constexpr int kSampleRate = 44100;

using Samples = std::vector<float>;  // mono, -1..1, kSampleRate

bool writeWav(const std::filesystem::path& path, const Samples& samples);
// Reads 16-bit PCM mono or stereo WAV and converts it to mono at kSampleRate.
bool readWav(const std::filesystem::path& path, Samples& out);

// Pads with silence or cuts (with a short fade) to exactly round(seconds * kSampleRate) samples.
void fitLength(Samples& s, double seconds);

Samples synthEffect(const std::string& style, double seconds, std::uint32_t seed);
Samples synthMusic(const std::string& key, double seconds);

// Writes `spec.name` in `dir`; `work` is a scratch folder for this sound alone.
// Returns an empty string on success, else what failed.
std::string makeSound(const SoundSpec& spec, const std::filesystem::path& dir, const std::filesystem::path& work);

}  // namespace resgen
