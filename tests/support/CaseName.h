#pragma once
// Names of parameterised test instances, from the case's own label: letters and digits kept,
// everything else '_' (gtest takes nothing else in a name).
#include <cctype>
#include <string>
#include <string_view>

namespace test {

inline std::string caseName(std::string_view label) {
    std::string name(label);
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

}  // namespace test
