#pragma once
// An emitter's settings as read from a particle property list, and the decoding of the image
// a list may carry inside itself.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "eng/BlendFunc.h"
#include "eng/Types.h"

namespace eng {

enum class EmitterMode { Gravity = 0, Radius = 1 };

// The most particles one emitter may keep alive: far above every list the game ships, small
// enough that the pool is allocated whole. A list asking for more is capped when it is read.
inline constexpr int kMaxParticlePool = 4000;

// Whether the number is one of the ten GL blend factors a list may name.
bool isBlendFactor(long value);

// One emitter's settings. Every value with a variance partner is sampled per particle as
// value + variance * uniform(-1, 1). Angles in degrees (90 = up), sizes in pixels, times in s.
struct ParticleConfig {
    std::string configName;
    EmitterMode mode = EmitterMode::Gravity;
    int maxParticles = 0;
    float duration = -1;  // -1: forever
    float life = 0, lifeVariance = 0;
    float angle = 0, angleVariance = 0;
    Vec2 sourcePosition, sourcePositionVariance;  // the editor's stage position is not used
    float startSize = 0, startSizeVariance = 0;
    float finishSize = 0, finishSizeVariance = 0;  // -1: keep the start size
    Color4F startColor{0, 0, 0, 0}, startColorVariance{0, 0, 0, 0};
    Color4F finishColor{0, 0, 0, 0}, finishColorVariance{0, 0, 0, 0};
    float startSpin = 0, startSpinVariance = 0;
    float endSpin = 0, endSpinVariance = 0;

    struct Gravity {
        float speed = 0, speedVariance = 0;
        Vec2 gravity;
        float radialAccel = 0, radialAccelVariance = 0;
        float tangentialAccel = 0, tangentialAccelVariance = 0;
    } gravity;
    struct Radius {
        float maxRadius = 0, maxRadiusVariance = 0;
        float minRadius = 0, minRadiusVariance = 0;
        float rotatePerSecond = 0, rotatePerSecondVariance = 0;
    } radius;

    BlendFunc blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    std::string textureFileName;
    std::string textureImageData;  // base64 as found in the file

    // Particles per second: the pool turned over once per mean life.
    float emissionRate() const;
};

struct ParticleConfigResult {
    std::optional<ParticleConfig> config;  // empty when the list cannot be used
    std::string error;                     // why, when config is empty
    std::vector<std::string> missingKeys;  // and unknown blend factors
    std::vector<std::string> adjustments;  // values refused or capped, each a sentence to log
};

// Reads an XML property list. Numbers may come as <real> or <integer>; an empty element is 0;
// key order does not matter and unknown keys are ignored. A missing key is listed and reads as
// 0, except that a missing duration runs forever and a missing blend factor blends normally.
// maxParticles above kMaxParticlePool is capped, and a particleLifespan that is not a positive
// finite number reads as 0 (no emission), each with a line in `adjustments`.
ParticleConfigResult parseParticleConfig(std::string_view xml);

// base64 (whitespace ignored), then gzip or zlib inflated when the bytes are compressed:
// the bytes of an image file. Nothing for corrupt base64 or a broken stream.
std::optional<std::vector<std::uint8_t>> decodeTextureImageData(std::string_view base64);

}  // namespace eng
