#pragma once
// Room for a banner ad at the bottom of the window: the Android side reports the height share
// the game may use, the running scene shrinks toward its top edge, and every later scene
// change gives the new scene the same vertical factor ("Scale_Ratio").
#include <optional>
#include <string>

namespace eng {
class Scene;
}

// The native banner-room report, run on the main thread. A report must start with a digit
// (after blanks and a '+') and lie in 0..99; anything else is logged and ignored.
void ScaleMyView(const std::string& text);
// The number a report carries, or nothing for a report to ignore.
std::optional<int> parseBannerRoomReport(const std::string& text);

// The rule every scene change follows, installed on the director at launch. `running` is null
// when the first scene starts.
void applySceneScaleRule(eng::Scene* running, eng::Scene* incoming);
void installSceneScaleRule();
