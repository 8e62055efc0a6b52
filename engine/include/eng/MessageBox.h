#pragma once
// A message box, shown by the Android side (its activity base's static showDialog(title, text)).
#include <string>

namespace eng {

void MessageBox(const std::string& text, const std::string& title);

}  // namespace eng
