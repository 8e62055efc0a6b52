#pragma once
// The playtest script: one command a line, times in seconds since launch, positions in window
// coordinates (design units, y up).
#include <string>
#include <variant>
#include <vector>

#include "eng/Types.h"

namespace eng::playtest {

struct TouchDown { int id; Vec2 at; };
struct TouchMove { int id; Vec2 at; };
struct TouchUp { int id; Vec2 at; };
// The system takes the touch away (a call, a gesture of the system): the game sees a cancel.
struct TouchCancel { int id; Vec2 at; };
struct Tap { Vec2 at; };
struct Drag { Vec2 from, to; double seconds; };
struct BackKey {};
struct Background {};
struct Foreground {};
struct Dump {};
struct Capture { std::string file; };

using Action =
    std::variant<TouchDown, TouchMove, TouchUp, TouchCancel, Tap, Drag, BackKey, Background, Foreground, Dump, Capture>;

struct Command {
    double at = 0;
    Action action;
    int line = 0;
    std::string source;  // the line as written, without its comment, for messages
};

// The longest run a script or the runner may ask for: a day of game time.
inline constexpr double kMaxRunSeconds = 24 * 60 * 60;

struct Script {
    std::vector<Command> commands;  // in time order: each line is timed no earlier than the one before
    double end = -1;                // -1 when the script has no `end`
};

// Parses a whole script. On a bad line (a line timed earlier than the one before it, or later
// than a day included) returns false and sets `error` to a message naming it.
bool parseScript(const std::string& text, Script& out, std::string& error);

}  // namespace eng::playtest
