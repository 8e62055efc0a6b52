#pragma once
// The game's own record of its calls to the Android side, under the game's names ("demoClass",
// "ZelPromotion_ShowMoreButton"), for the test harness and the playtest trace.
#include <functional>
#include <string>
#include <vector>

#include "eng/BridgeValue.h"

namespace eng {

struct BridgeTraceCall {
    std::string className;
    std::string method;
    std::vector<BridgeValue> args;
};

using BridgeTraceObserver = std::function<void(const BridgeTraceCall&)>;

void traceBridgeCall(const std::string& className, const std::string& method, const std::vector<BridgeValue>& args);
// Returns the observer it replaced; an empty one switches tracing off.
BridgeTraceObserver setBridgeTraceObserver(BridgeTraceObserver observer);

}  // namespace eng
