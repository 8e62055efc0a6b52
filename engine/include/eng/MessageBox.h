#pragma once
// A message box, shown by the Android side: the static showDialog(title, text) of the given
// activity class (a JNI class path; the game names its own).
#include <string>

namespace eng {

void MessageBox(const std::string& activityClass, const std::string& text, const std::string& title);

}  // namespace eng
