#pragma once
// The native-call bridge on Android: static methods of the Java side through JNI.
#include "eng/NativeBridge.h"

namespace eng::jni {

class JniNativeBridge : public NativeBridge {
public:
    // A class or method that cannot be found clears the pending Java exception (logged) and
    // gives nullopt; an exception thrown by the method is cleared too, and the call gives the
    // result type's default. Every local reference made here is deleted on every path.
    std::optional<BridgeValue> callStatic(const std::string& className, const std::string& method,
                                          const std::string& signature,
                                          const std::vector<BridgeValue>& args) override;
};

}  // namespace eng::jni
