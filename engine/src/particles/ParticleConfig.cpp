// Property-list reading into an emitter's settings.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <pugixml.hpp>

#include "eng/Excerpt.h"
#include "eng/ParticleData.h"

namespace eng {

// A linear search through the ten accepted factors. The parameter is a long so that readBlend can
// pass -1 for a number out of range and have it refused like any other unknown value.
bool isBlendFactor(long value) {
    static constexpr std::uint32_t kFactors[] = {
        blend::ZERO,      blend::ONE,       blend::SRC_COLOR,           blend::ONE_MINUS_SRC_COLOR,
        blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA, blend::DST_ALPHA, blend::ONE_MINUS_DST_ALPHA,
        blend::DST_COLOR, blend::ONE_MINUS_DST_COLOR,
    };
    return std::find(std::begin(kFactors), std::end(kFactors), value) != std::end(kFactors);
}

// The rate that keeps the pool just full when particles live their mean lifespan: 100 particles
// living 2 seconds give 50 a second. Written as !(life > 0), the test turns away NaN as well as
// zero and negatives.
float ParticleConfig::emissionRate() const {
    if (!(life > 0) || maxParticles <= 0) return 0;
    // A lifespan near the smallest float would give infinity.
    return static_cast<float>(std::min(static_cast<double>(maxParticles) / life,
                                       static_cast<double>(std::numeric_limits<float>::max())));
}

namespace {

// Above this many particles a second a list is told that the pool, not the rate, decides.
constexpr float kBoundedEmissionRate = 1e6f;

// Values of the top dict by key; an empty element reads as an empty string.
struct PlistValue {
    std::string kind;  // "real", "integer", "string", ...
    std::string text;
};

// A value as quoted in a log line: a hostile list may hold megabytes in one element.
std::string shortText(const std::string& text) { return excerpt(text, 24); }

// Text that is no finite number reads as 0.
float toNumber(const PlistValue& v) {
    if (v.text.empty()) return 0;
    // strtof reads the longest leading number and ignores the rest, so "12px" reads as 12 and
    // "abc" as 0. Text too large for a float, such as "1e99", comes back infinite and becomes 0 on
    // the next line.
    const float value = std::strtof(v.text.c_str(), nullptr);
    return std::isfinite(value) ? value : 0.0f;
}

// Which key feeds which number field.
struct NumberKey {
    const char* key;
    // Returns an address inside the config it is given, so the pointer is good only as long as
    // that config lives.
    float* (*field)(ParticleConfig&);
};

// A lambda without captures converts to the plain function pointer NumberKey holds. One pointer to
// member could not name a nested path such as gravity.gravity.x.
#define ENG_FIELD(member) [](ParticleConfig& c) { return &c.member; }

const std::vector<NumberKey>& numberKeys() {
    // Built once, on the first call. Keys must match the list's spelling exactly, and the
    // spellings are uneven: "radialAcceleration" goes with "radialAccelVariance". The order here
    // is also the order in which absent keys are reported.
    static const std::vector<NumberKey> keys = {
        {"duration", ENG_FIELD(duration)},
        {"particleLifespan", ENG_FIELD(life)},
        {"particleLifespanVariance", ENG_FIELD(lifeVariance)},
        {"angle", ENG_FIELD(angle)},
        {"angleVariance", ENG_FIELD(angleVariance)},
        {"sourcePositionx", ENG_FIELD(sourcePosition.x)},
        {"sourcePositiony", ENG_FIELD(sourcePosition.y)},
        {"sourcePositionVariancex", ENG_FIELD(sourcePositionVariance.x)},
        {"sourcePositionVariancey", ENG_FIELD(sourcePositionVariance.y)},
        {"startParticleSize", ENG_FIELD(startSize)},
        {"startParticleSizeVariance", ENG_FIELD(startSizeVariance)},
        {"finishParticleSize", ENG_FIELD(finishSize)},
        {"finishParticleSizeVariance", ENG_FIELD(finishSizeVariance)},
        {"startColorRed", ENG_FIELD(startColor.r)},
        {"startColorGreen", ENG_FIELD(startColor.g)},
        {"startColorBlue", ENG_FIELD(startColor.b)},
        {"startColorAlpha", ENG_FIELD(startColor.a)},
        {"startColorVarianceRed", ENG_FIELD(startColorVariance.r)},
        {"startColorVarianceGreen", ENG_FIELD(startColorVariance.g)},
        {"startColorVarianceBlue", ENG_FIELD(startColorVariance.b)},
        {"startColorVarianceAlpha", ENG_FIELD(startColorVariance.a)},
        {"finishColorRed", ENG_FIELD(finishColor.r)},
        {"finishColorGreen", ENG_FIELD(finishColor.g)},
        {"finishColorBlue", ENG_FIELD(finishColor.b)},
        {"finishColorAlpha", ENG_FIELD(finishColor.a)},
        {"finishColorVarianceRed", ENG_FIELD(finishColorVariance.r)},
        {"finishColorVarianceGreen", ENG_FIELD(finishColorVariance.g)},
        {"finishColorVarianceBlue", ENG_FIELD(finishColorVariance.b)},
        {"finishColorVarianceAlpha", ENG_FIELD(finishColorVariance.a)},
        {"rotationStart", ENG_FIELD(startSpin)},
        {"rotationStartVariance", ENG_FIELD(startSpinVariance)},
        {"rotationEnd", ENG_FIELD(endSpin)},
        {"rotationEndVariance", ENG_FIELD(endSpinVariance)},
        {"speed", ENG_FIELD(gravity.speed)},
        {"speedVariance", ENG_FIELD(gravity.speedVariance)},
        {"gravityx", ENG_FIELD(gravity.gravity.x)},
        {"gravityy", ENG_FIELD(gravity.gravity.y)},
        {"radialAcceleration", ENG_FIELD(gravity.radialAccel)},
        {"radialAccelVariance", ENG_FIELD(gravity.radialAccelVariance)},
        {"tangentialAcceleration", ENG_FIELD(gravity.tangentialAccel)},
        {"tangentialAccelVariance", ENG_FIELD(gravity.tangentialAccelVariance)},
        {"maxRadius", ENG_FIELD(radius.maxRadius)},
        {"maxRadiusVariance", ENG_FIELD(radius.maxRadiusVariance)},
        {"minRadius", ENG_FIELD(radius.minRadius)},
        {"minRadiusVariance", ENG_FIELD(radius.minRadiusVariance)},
        {"rotatePerSecond", ENG_FIELD(radius.rotatePerSecond)},
        {"rotatePerSecondVariance", ENG_FIELD(radius.rotatePerSecondVariance)},
    };
    return keys;
}

#undef ENG_FIELD

}  // namespace

// Works in two passes: the dict is first gathered into a map, then the fields are filled from it.
// Only the last step sets result.config, so every early return leaves an error and no config,
// while missing keys and adjustments are notes on a list that is still usable.
ParticleConfigResult parseParticleConfig(std::string_view xml) {
    ParticleConfigResult result;
    // Tested before the parser runs, which could only say that the data is not XML. Input shorter
    // than eight bytes gives a shorter substr and no match.
    if (xml.substr(0, 8) == "bplist00") {
        result.error = "binary property lists are not supported";
        return result;
    }
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        result.error = std::string("not XML: ") + parsed.description();
        return result;
    }
    // A pugixml lookup that fails gives a null node, and asking that for a child gives another, so
    // a document without a plist falls through to the check below.
    const pugi::xml_node plist = doc.child("plist");
    pugi::xml_node dict = plist.first_child();
    while (dict && dict.type() != pugi::node_element) dict = dict.next_sibling();
    if (!plist || !dict || std::string_view(dict.name()) != "dict") {
        result.error = "the root of the property list is not a dict";
        return result;
    }

    // The transparent comparator lets find look up a string_view without building a std::string.
    std::map<std::string, PlistValue, std::less<>> values;
    // Keys and values are siblings, so each round takes a pair: n stands on the key, v on the next
    // element, and n = v lets the loop's step move on to the next key. Comments and other
    // non-element nodes are skipped in both places.
    for (pugi::xml_node n = dict.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        if (std::string_view(n.name()) != "key") {
            result.error = "a <" + excerpt(n.name()) + "> without a key";
            return result;
        }
        pugi::xml_node v = n.next_sibling();
        while (v && v.type() != pugi::node_element) v = v.next_sibling();
        // Two keys in a row mean the first has no value. Taking the second key as that value would
        // shift every later pair by one.
        if (!v || std::string_view(v.name()) == "key") {
            result.error = "key " + quoted(n.child_value()) + " has no value";
            return result;
        }
        // A repeated key keeps its last value. An element without direct text, such as <true/> or
        // a nested dict, is stored with empty text.
        values[n.child_value()] = {v.name(), v.child_value()};
        n = v;
    }

    ParticleConfig c;
    // Notes each absent key as it looks, so a key should be asked for through this only once. The
    // pointers stay valid because the map is not changed after the loop above.
    auto find = [&](std::string_view key) -> const PlistValue* {
        auto it = values.find(key);
        if (it == values.end()) {
            result.missingKeys.emplace_back(key);
            return nullptr;
        }
        return &it->second;
    };
    // A key that is present replaces the field's default even when its text is no number, since
    // toNumber then gives 0; an absent key leaves the default.
    for (const NumberKey& k : numberKeys())
        if (const PlistValue* v = find(k.key)) *k.field(c) = toNumber(*v);
    // Only exactly 1 selects Radius; every other value, unreadable text included, gives Gravity.
    if (const PlistValue* v = find("emitterType"))
        c.mode = toNumber(*v) == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    if (const PlistValue* v = find("maxParticles")) {
        const float asked = toNumber(*v);
        if (asked > kMaxParticlePool)
            result.adjustments.push_back("asks for " + shortText(v->text) + " particles; the pool is capped at " +
                                         std::to_string(kMaxParticlePool));
        // Clamped while still a float, because converting a float beyond the range of int is
        // undefined. Fractions are cut off (2.7 gives 2) and negatives become 0. This must be set
        // before emissionRate is called below.
        c.maxParticles = static_cast<int>(std::clamp(asked, 0.0f, static_cast<float>(kMaxParticlePool)));
    }
    // Read again from its text: toNumber has already turned infinity into 0.
    if (const auto it = values.find("particleLifespan"); it != values.end()) {
        // Looked up in the map directly: the loop over numberKeys has already reported this key if
        // it is absent.
        const PlistValue* v = &it->second;
        const float life = std::strtof(v->text.c_str(), nullptr);
        if (!(life > 0) || !std::isfinite(life)) {
            result.adjustments.push_back("has particleLifespan \"" + shortText(v->text) +
                                         "\", not a positive finite time; reading it as 0 (no emission)");
            c.life = 0;
        } else if (const float rate = c.emissionRate(); rate > kBoundedEmissionRate) {
            // For example, 100 particles living 0.00001 seconds make about 1e+07 a second, above
            // the limit of 1e6. Only a note is added; the lifespan itself stays as read.
            char perSecond[32];
            std::snprintf(perSecond, sizeof perSecond, "%g", static_cast<double>(rate));
            result.adjustments.push_back("has particleLifespan " + shortText(v->text) + ": " + perSecond +
                                         " particles a second; emission is bounded by the free pool");
        }
    }
    if (const PlistValue* v = find("configName")) c.configName = v->text;
    if (const PlistValue* v = find("textureFileName")) c.textureFileName = v->text;
    if (const PlistValue* v = find("textureImageData")) c.textureImageData = v->text;

    // A missing or unknown factor keeps normal alpha blending.
    auto readBlend = [&](const char* key, std::uint32_t& out) {
        if (const PlistValue* v = find(key)) {
            // Checked before the conversion: lround has no result for a value beyond long.
            const float number = toNumber(*v);
            // The value -1 stands for a number out of range. NaN cannot arrive here, as toNumber
            // has made it 0.
            const long value = std::abs(number) < 65536.0f ? std::lround(number) : -1;
            // An unknown factor is listed with the missing keys, and out keeps what it held. An
            // absent key was already listed by find, so no factor is listed twice.
            if (isBlendFactor(value)) out = static_cast<std::uint32_t>(value);
            else result.missingKeys.emplace_back(key);
        }
    };
    readBlend("blendFuncSource", c.blend.src);
    readBlend("blendFuncDestination", c.blend.dst);

    result.config = std::move(c);
    return result;
}

}  // namespace eng
