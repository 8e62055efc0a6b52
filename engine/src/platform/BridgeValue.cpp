/*
 * Parses JNI method signatures into bridge types and checks, defaults and prints the values that
 * go with them. A signature is read from left to right by readType, which moves a shared position
 * along, so each call starts where the last one ended. Any malformed or unsupported part makes the
 * whole signature fail.
 */
#include "eng/BridgeValue.h"

#include <cstdio>
#include <string_view>

namespace eng {
namespace {

// Reads one type at `pos` and moves past it. Object is any class but String, or an array.
// Primitive types the bridge does not pass (long, double, ...) give nullopt.
std::optional<BridgeType> readType(const std::string& s, std::size_t& pos) {
    if (pos >= s.size()) return std::nullopt;
    const char c = s[pos];
    if (c == 'L') {
        const std::size_t end = s.find(';', pos);
        if (end == std::string::npos || end == pos + 1) return std::nullopt;
        const bool isString = s.compare(pos + 1, end - pos - 1, "java/lang/String") == 0;
        pos = end + 1;
        return isString ? BridgeType::String : BridgeType::Object;
    }
    if (c == '[') {
        while (pos < s.size() && s[pos] == '[') ++pos;
        // An array of primitives ends here, long and double included, though those two are refused
        // on their own.
        if (pos < s.size() && std::string_view("ZBCSIJFD").find(s[pos]) != std::string_view::npos) {
            ++pos;
            return BridgeType::Object;
        }
        // An array of classes: the brackets are already consumed, so this reads just the element's
        // name and goes no deeper.
        if (!readType(s, pos)) return std::nullopt;
        return BridgeType::Object;
    }
    ++pos;
    switch (c) {
    case 'Z': return BridgeType::Bool;
    case 'I': return BridgeType::Int;
    case 'F': return BridgeType::Float;
    case 'V': return BridgeType::Void;
    default: return std::nullopt;
    }
}

}  // namespace

// "(ILjava/lang/String;)V" gives the parameters Int and String and the result Void. Objects and
// arrays are accepted as a result but not as a parameter.
std::optional<BridgeSignature> parseBridgeSignature(const std::string& s) {
    if (s.empty() || s[0] != '(') return std::nullopt;
    BridgeSignature sig;
    std::size_t pos = 1;
    while (pos < s.size() && s[pos] != ')') {
        auto type = readType(s, pos);
        if (!type || *type == BridgeType::Void || *type == BridgeType::Object) return std::nullopt;
        sig.params.push_back(*type);
    }
    if (pos >= s.size()) return std::nullopt;
    ++pos;
    auto result = readType(s, pos);
    // Text left after the result type makes the signature invalid.
    if (!result || pos != s.size()) return std::nullopt;
    sig.result = *result;
    return sig;
}

// The held type must match exactly, with no conversion: an int does not fit Float.
bool bridgeValueFits(const BridgeValue& value, BridgeType type) {
    switch (type) {
    case BridgeType::Bool: return std::holds_alternative<bool>(value);
    case BridgeType::Int: return std::holds_alternative<int>(value);
    case BridgeType::Float: return std::holds_alternative<float>(value);
    case BridgeType::String: return std::holds_alternative<std::string>(value);
    case BridgeType::Void:
    case BridgeType::Object: return false;
    }
    return false;
}

// For Bool, Int, Float and String the default passes bridgeValueFits; the monostate given for Void
// and Object fits no type.
BridgeValue defaultBridgeValue(BridgeType type) {
    switch (type) {
    case BridgeType::Bool: return false;
    case BridgeType::Int: return 0;
    case BridgeType::Float: return 0.0f;
    case BridgeType::String: return std::string();
    case BridgeType::Void:
    case BridgeType::Object: return std::monostate{};
    }
    return std::monostate{};
}

std::string describeBridgeValue(const BridgeValue& value) {
    struct Describe {
        std::string operator()(std::monostate) const { return "void"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
            return buf;
        }
        // The quotes tell the string "1" from the number 1; quotes inside the text are not
        // escaped.
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    };
    return std::visit(Describe{}, value);
}

}  // namespace eng
