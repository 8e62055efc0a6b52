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

// Returns whether the Android side had the method. The record shows the game's own arguments,
// which are the Android method's unless `gameArgs` says otherwise.
bool callAndroid(const char* gameClass, const char* gameFunction, const AndroidMethod& method,
                 const std::vector<eng::BridgeValue>& args = {});
bool callAndroid(const char* gameClass, const char* gameFunction, const std::vector<eng::BridgeValue>& gameArgs,
                 const AndroidMethod& method, const std::vector<eng::BridgeValue>& args);
