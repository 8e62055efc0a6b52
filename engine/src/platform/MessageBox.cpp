#include "eng/MessageBox.h"

#include "eng/AndroidClasses.h"
#include "eng/NativeBridge.h"

namespace eng {

void MessageBox(const std::string& text, const std::string& title) {
    NativeBridge::getInstance().callStatic(android::kActivityBase, "showDialog",
                                           "(Ljava/lang/String;Ljava/lang/String;)V", {title, text});
}

}  // namespace eng
