/*
 * Answers static Java-style calls without running anything. A call must pass the signature parse,
 * the missing-method set and the argument check; then it is recorded, handed to the listener and
 * answered with a default for the result type.
 */
#include "eng/DesktopNativeBridge.h"

#include "eng/Log.h"

namespace eng {

std::optional<BridgeValue> DesktopNativeBridge::callStatic(const std::string& className, const std::string& method,
                                                           const std::string& signature,
                                                           const std::vector<BridgeValue>& args) {
    const auto sig = parseBridgeSignature(signature);
    if (!sig) {
        log("bridge: bad signature %s for %s.%s", signature.c_str(), className.c_str(), method.c_str());
        return std::nullopt;
    }
    if (missing_.contains({className, method})) return std::nullopt;
    bool fits = sig->params.size() == args.size();
    // Testing `fits` first keeps sig->params[i] in range when the counts differ.
    for (std::size_t i = 0; fits && i < args.size(); ++i) fits = bridgeValueFits(args[i], sig->params[i]);
    if (!fits) {
        log("bridge: arguments do not fit %s for %s.%s", signature.c_str(), className.c_str(), method.c_str());
        return std::nullopt;
    }
    calls_.push_back({className, method, signature, args});
    // The listener gets the stored record, so it runs after the push.
    if (listener_) listener_(calls_.back());
    return defaultBridgeValue(sig->result);
}

}  // namespace eng
