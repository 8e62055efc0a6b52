#pragma once
// What every fuzz target shares: a silent log, and inputs that carry two files.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "eng/Log.h"

namespace fuzz {

// The loaders log every refusal; at thousands of inputs a second that only slows the run.
inline void silenceLog() {
    eng::setLogSink([](const std::string&) {});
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
