#pragma once
// The one way the game calls the Android side: a static method by class path, name and JNI
// signature. On the desktop a stand-in answers (eng/DesktopNativeBridge.h); on Android the
// JNI implementation in jni/ is installed by the library's load hook.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "eng/BridgeValue.h"

namespace eng {

class NativeBridge {
public:
    virtual ~NativeBridge() = default;

    // Main thread only. Returns nullopt when the class or method cannot be found, or the
    // arguments do not fit the signature (logged); otherwise the method's result, with
    // std::monostate for void and for objects.
    virtual std::optional<BridgeValue> callStatic(const std::string& className, const std::string& method,
                                                  const std::string& signature,
                                                  const std::vector<BridgeValue>& args) = 0;

    // The installed bridge; the desktop stand-in until another is installed.
    static NativeBridge* getInstance();
    static void setInstance(std::unique_ptr<NativeBridge> bridge);
    // Back to a fresh desktop stand-in. Tests call it between cases.
    static void resetInstance();
};

}  // namespace eng
