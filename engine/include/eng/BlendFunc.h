#pragma once
// A blend function as a pair of GL ES blend factors (the numbers are GL's own enum values,
// so the game can name factors without including GL headers).
#include <cstdint>

namespace eng {

namespace blend {
inline constexpr std::uint32_t ZERO = 0;
inline constexpr std::uint32_t ONE = 1;
inline constexpr std::uint32_t SRC_COLOR = 0x0300;
inline constexpr std::uint32_t ONE_MINUS_SRC_COLOR = 0x0301;
inline constexpr std::uint32_t SRC_ALPHA = 0x0302;
inline constexpr std::uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
inline constexpr std::uint32_t DST_ALPHA = 0x0304;
inline constexpr std::uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
inline constexpr std::uint32_t DST_COLOR = 0x0306;
inline constexpr std::uint32_t ONE_MINUS_DST_COLOR = 0x0307;
}  // namespace blend

struct BlendFunc {
    std::uint32_t src = blend::ONE;
    std::uint32_t dst = blend::ONE_MINUS_SRC_ALPHA;
    constexpr bool operator==(const BlendFunc&) const = default;

    // Colours already multiplied by their alpha (every texture the engine loads).
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    static const BlendFunc ADDITIVE;
    static const BlendFunc DISABLE;
};

inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{blend::ONE, blend::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{blend::SRC_ALPHA, blend::ONE};
inline constexpr BlendFunc BlendFunc::DISABLE{blend::ONE, blend::ZERO};

}  // namespace eng
