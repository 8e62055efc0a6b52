/*
 * Passes each traced bridge call to one replaceable observer, or drops it when none is set.
 */
#include "eng/BridgeTrace.h"

namespace eng {
namespace {

BridgeTraceObserver& observer() {
    static BridgeTraceObserver current;
    return current;
}

}  // namespace

void traceBridgeCall(const std::string& className, const std::string& method, const std::vector<BridgeValue>& args) {
    if (observer()) observer()({className, method, args});
}

// Returns the old observer so that a caller can put it back later.
BridgeTraceObserver setBridgeTraceObserver(BridgeTraceObserver next) {
    BridgeTraceObserver previous = std::move(observer());
    observer() = std::move(next);
    return previous;
}

}  // namespace eng
