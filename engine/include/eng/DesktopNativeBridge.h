#pragma once
// The Android side's stand-in on the desktop and in tests: keeps every call (class, method,
// signature, arguments) in order and answers with the result type's default (false, 0, "",
// nothing), which is all the game expects.
#include <functional>
#include <set>
#include <utility>

#include "eng/NativeBridge.h"

namespace eng {

struct BridgeCall {
    std::string className;
    std::string method;
    std::string signature;
    std::vector<BridgeValue> args;
    bool operator==(const BridgeCall&) const = default;
};

class DesktopNativeBridge : public NativeBridge {
public:
    std::optional<BridgeValue> callStatic(const std::string& className, const std::string& method,
                                          const std::string& signature,
                                          const std::vector<BridgeValue>& args) override;

    // Calls that reached the Android side (a failed lookup is not one of them).
    const std::vector<BridgeCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    void setListener(std::function<void(const BridgeCall&)> listener) { listener_ = std::move(listener); }
    // Makes the lookup of this method fail, as on an Android side that lacks it.
    void setMissing(const std::string& className, const std::string& method) {
        missing_.insert({className, method});
    }

private:
    std::vector<BridgeCall> calls_;
    std::function<void(const BridgeCall&)> listener_;
    std::set<std::pair<std::string, std::string>> missing_;
};

// The installed bridge if it is the stand-in, else null.
DesktopNativeBridge* desktopNativeBridge();

}  // namespace eng
