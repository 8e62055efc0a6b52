#pragma once
// What every fuzz target shares: the log (silent, or written as the playtest trace writes it),
// the check of a loader's message, and inputs that carry two files.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "eng/Excerpt.h"
#include "eng/Harness.h"
#include "eng/Log.h"

namespace fuzz {

// The settings loader logs every refusal; at thousands of inputs a second that only slows the run.
inline void silenceLog() {
    eng::setLogSink([](const std::string&) {});
}

// A line as the headless runs write it to their trace: one that does not come out as JSON
// would end the run and lose the trace.
inline void writeAsTraceLine(std::string_view line) {
    const eng::harness::TraceEvent event{0, 0, "log", {{"text", line}}};
    if (!nlohmann::json::accept(event.toJsonLine())) __builtin_trap();
}

// Loaders that log what they refuse: every line goes through the trace's writer.
inline void serialiseLog() {
    eng::setLogSink([](const std::string& line) { writeAsTraceLine(line); });
}

// A loader's message about its input is logged, so it goes through the trace's writer too;
// and it quotes the input only as a short excerpt: printable, valid UTF-8, bounded.
inline void checkMessage(std::string_view message) {
    writeAsTraceLine(message);
    if (message.size() > 512) __builtin_trap();
    for (std::size_t i = 0; i < message.size();) {
        const std::size_t n = eng::utf8CharLength(message.substr(i));
        if (n == 0 || (n == 1 && (message[i] < 0x20 || message[i] == 0x7f))) __builtin_trap();
        i += n;
    }
}

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Two files in one input: the bytes before the first NUL, and those after it.
inline std::pair<std::string_view, std::string_view> splitAtNul(std::string_view input) {
    const std::size_t nul = input.find('\0');
    if (nul == std::string_view::npos) return {input, {}};
    return {input.substr(0, nul), input.substr(nul + 1)};
}

}  // namespace fuzz
