#pragma once
// Values passed to and returned from the Android side's static methods, and the JNI method
// signatures that say their types ("(Ljava/lang/String;)V").
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

// std::monostate is "no value" (a void method, or an object the caller does not use).
using BridgeValue = std::variant<std::monostate, bool, int, float, std::string>;

enum class BridgeType { Void, Bool, Int, Float, String, Object };

struct BridgeSignature {
    std::vector<BridgeType> params;
    BridgeType result = BridgeType::Void;
};

// Parses a method signature. Parameters may be boolean, int, float or String; the result may
// also be void or any object (arrays included). Anything else gives nullopt.
std::optional<BridgeSignature> parseBridgeSignature(const std::string& signature);

// Whether a value fits a parameter type.
bool bridgeValueFits(const BridgeValue& value, BridgeType type);

// The answer a method gives when nothing is there to answer: false, 0, 0.0, "" or no value.
BridgeValue defaultBridgeValue(BridgeType type);

// For logs and records: true, 13, 1.5, "Image_Save.png", void.
std::string describeBridgeValue(const BridgeValue& value);

}  // namespace eng
