#pragma once
// Independent readers for the generated files: decode them the way a player of the pack would.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace resgen::test {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint8_t alpha(int x, int y) const { return rgba[(std::size_t(y) * width + x) * 4 + 3]; }
};

// Empty picture (width 0) when the file does not decode.
Picture loadPng(const std::filesystem::path& path);
bool pngSize(const std::filesystem::path& path, int& w, int& h);

// Decoded length in seconds through SDL2_mixer, or a negative value when it does not decode.
double mp3Seconds(const std::filesystem::path& path);
// Largest sample magnitude, 0..1 (negative when it does not decode).
double mp3Peak(const std::filesystem::path& path);

// Empty string when well-formed, else what is wrong.
std::string checkPlist(const std::filesystem::path& path, double* duration = nullptr);
std::string checkSkeleton(const std::filesystem::path& dir, const std::string& base);

std::vector<std::string> readLines(const std::filesystem::path& path);

}  // namespace resgen::test
