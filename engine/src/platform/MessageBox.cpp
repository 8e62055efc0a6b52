/*
 * Shows a dialog through the installed bridge; the Java side takes the title before the text.
 */
#include "eng/MessageBox.h"

#include "eng/NativeBridge.h"

namespace eng {

void MessageBox(const std::string& activityClass, const std::string& text, const std::string& title) {
    NativeBridge::getInstance()->callStatic(activityClass, "showDialog", "(Ljava/lang/String;Ljava/lang/String;)V",
                                           {title, text});
}

}  // namespace eng
