/*
 * Both overloads end in one path that traces the call first and then hands it to the bridge, so a
 * call that fails there still leaves its trace.
 */
#include "shell/AndroidCall.h"

#include "eng/BridgeTrace.h"
#include "eng/NativeBridge.h"

bool callAndroid(const char* gameClass, const char* gameFunction, const AndroidMethod& method,
                 const std::vector<eng::BridgeValue>& args) {
    return callAndroid(gameClass, gameFunction, args, method, args);
}

bool callAndroid(const char* gameClass, const char* gameFunction, const std::vector<eng::BridgeValue>& gameArgs,
                 const AndroidMethod& method, const std::vector<eng::BridgeValue>& args) {
    eng::traceBridgeCall(gameClass, gameFunction, gameArgs);
    // Only the presence of a result counts; a value the method returns is dropped.
    return eng::NativeBridge::getInstance()->callStatic(method.className, method.name, method.signature, args).has_value();
}
