#include "shell/AndroidCall.h"

#include "eng/BridgeTrace.h"
#include "eng/NativeBridge.h"

bool callAndroid(const char* gameClass, const char* gameFunction, const AndroidMethod& method,
                 const std::vector<eng::BridgeValue>& args) {
    eng::traceBridgeCall(gameClass, gameFunction, args);
    return eng::NativeBridge::getInstance().callStatic(method.className, method.name, method.signature, args).has_value();
}
