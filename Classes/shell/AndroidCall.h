#pragma once
// One call to an Android-side static method, recorded under the game's own class and
// function name first.
#include <string>
#include <vector>

#include "eng/BridgeValue.h"

struct AndroidMethod {
    const char* className;
    const char* name;
    std::string signature;
};

// Returns whether the Android side had the method.
bool callAndroid(const char* gameClass, const char* gameFunction, const AndroidMethod& method,
                 const std::vector<eng::BridgeValue>& args = {});
