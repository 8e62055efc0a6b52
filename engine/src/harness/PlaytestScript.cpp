/*
 * Turns the text of a playtest script into a list of timed commands. Each line is stripped of its
 * comment, split into words and checked in full before its command is added. Parsing stops at the
 * first bad line, with a message that gives its number and quotes it. Times may not go backwards
 * from line to line, so the commands come out in the order in which runScript() takes them.
 */
#include "eng/PlaytestScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "eng/Excerpt.h"

namespace eng::playtest {
namespace {

// Splits on blanks; a file name for `capture` is the rest of the line.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Cuts spaces and tabs from both ends. A blank line gives an empty string; otherwise the last
// search is sure to find a character.
std::string trimmed(const std::string& line) {
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

bool toNumber(const std::string& text, double& out) {
    try {
        // stod() stops at the first character it cannot use, so "12px" gives 12 with used at 2,
        // and the length check rejects it. It throws if there is no number or it is out of range,
        // and it accepts "inf" and "nan", which isfinite() turns away.
        std::size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

bool toId(const std::string& text, int& out) {
    double v = 0;
    // Works on the value and not the spelling, so "3.0" is a valid id. The upper limit also keeps
    // the cast to int in range.
    if (!toNumber(text, v) || v != std::floor(v) || v < 0 || v > 1e6) return false;
    out = static_cast<int>(v);
    return true;
}

// Checks the arguments of one line. It only refers to the words and the error text, so it must not
// outlive them.
struct LineParser {
    const std::vector<std::string>& w;
    std::string& error;

    // Needs exactly count numbers from index from to the end of the line. For "at 1 tap 10 20"
    // that is from 3 and count 2, five words in all. The index must be at least 1, since the
    // message quotes the word before it.
    bool numbers(std::size_t from, std::size_t count, std::vector<double>& out) const {
        if (w.size() != from + count) {
            error = "expected " + std::to_string(count) + " numbers after '" + excerpt(w[from - 1]) + "'";
            return false;
        }
        for (std::size_t i = from; i < w.size(); ++i) {
            double v = 0;
            if (!toNumber(w[i], v)) {
                error = "not a number: '" + excerpt(w[i]) + "'";
                return false;
            }
            out.push_back(v);
        }
        return true;
    }

    // Reads an id and a position that must end the line, as in "at 1 down 0 10 20".
    bool touch(std::size_t from, int& id, Vec2& at) const {
        if (w.size() != from + 3) {
            error = "expected ID X Y after '" + excerpt(w[from - 1]) + "'";
            return false;
        }
        if (!toId(w[from], id)) {
            error = "not a touch id: '" + excerpt(w[from]) + "'";
            return false;
        }
        double x = 0, y = 0;
        if (!toNumber(w[from + 1], x) || !toNumber(w[from + 2], y)) {
            error = "not a position: '" + excerpt(w[from + 1] + " " + w[from + 2]) + "'";
            return false;
        }
        at = Vec2(static_cast<float>(x), static_cast<float>(y));
        return true;
    }
};

}  // namespace

bool parseScript(const std::string& text, Script& out, std::string& error) {
    // Clears what an earlier parse left behind. After a failure out holds the lines before the bad
    // one, so it is only to be used when the result is true.
    out = Script{};
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Captures by reference, so the message shows the line being read at the time of the call.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why + " in '" + excerpt(raw, 60) + "'";
        return false;
    };
    double previous = 0;
    // A time of the line: a number from the time of the line before to a day.
    auto timeOf = [&](const std::string& text, double& t, std::string& why) {
        if (!toNumber(text, t) || t < 0) {
            why = "bad time '" + excerpt(text) + "'";
            return false;
        }
        if (t > kMaxRunSeconds) {
            why = "time " + excerpt(text) + " is over a day of game time (86400 s)";
            return false;
        }
        // Equal times are allowed, which lets several commands share one frame.
        if (t < previous) {
            why = "time " + excerpt(text) + " is earlier than the line before";
            return false;
        }
        // Moves on only when the time has passed every check. The 'at' and 'end' lines share this
        // value.
        previous = t;
        return true;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // getline() leaves the carriage return of a Windows line ending in place.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // A # starts a comment anywhere in the line. Without one, find() gives npos and substr()
        // keeps the whole line.
        std::string line = raw.substr(0, raw.find('#'));
        const auto w = words(line);
        if (w.empty()) continue;

        double t = 0;
        std::string why;
        if (w[0] == "end") {
            if (w.size() != 2) return fail("expected 'end SECONDS'");
            if (!timeOf(w[1], t, why)) return fail(why);
            // Lines may follow an 'end', and a later 'end' replaces this one.
            out.end = t;
            continue;
        }
        if (w[0] != "at") return fail("expected 'at' or 'end'");
        if (w.size() < 3) return fail("expected 'at T COMMAND'");
        if (!timeOf(w[1], t, why)) return fail(why);

        // The parser writes its message into why, which fail() then completes with the line.
        const LineParser p{w, why};
        const std::string& verb = w[2];
        Command cmd;
        cmd.at = t;
        cmd.line = lineNo;
        // Kept for the message about a command that was never run, without the comment and
        // shortened if long.
        cmd.source = excerpt(trimmed(line), 80);
        std::vector<double> n;
        int id = 0;
        Vec2 at;
        if (verb == "tap") {
            if (!p.numbers(3, 2, n)) return fail(why);
            cmd.action = Tap{Vec2(static_cast<float>(n[0]), static_cast<float>(n[1]))};
        } else if (verb == "down" || verb == "move" || verb == "up" || verb == "cancel") {
            if (!p.touch(3, id, at)) return fail(why);
            if (verb == "down") cmd.action = TouchDown{id, at};
            else if (verb == "move") cmd.action = TouchMove{id, at};
            else if (verb == "up") cmd.action = TouchUp{id, at};
            else cmd.action = TouchCancel{id, at};
        } else if (verb == "drag") {
            // Five numbers: the start x and y, the end x and y, and the length in seconds.
            if (!p.numbers(3, 5, n)) return fail(why);
            if (n[4] < 0) return fail("drag time must not be negative");
            cmd.action = Drag{Vec2(static_cast<float>(n[0]), static_cast<float>(n[1])),
                              Vec2(static_cast<float>(n[2]), static_cast<float>(n[3])), n[4]};
        } else if (verb == "key") {
            if (w.size() != 4 || w[3] != "back") return fail("only 'key back' is known");
            cmd.action = BackKey{};
        } else if (verb == "background" || verb == "foreground" || verb == "dump") {
            if (w.size() != 3) return fail("'" + excerpt(verb) + "' takes no arguments");
            if (verb == "background") cmd.action = Background{};
            else if (verb == "foreground") cmd.action = Foreground{};
            else cmd.action = Dump{};
        } else if (verb == "capture") {
            // The file name is a single word, so one with a blank in it makes too many words and
            // is refused.
            if (w.size() != 4) return fail("expected 'capture FILE.png'");
            const std::string& file = w[3];
            // The least length of 5 asks for at least one character before the extension, so
            // ".png" alone is refused.
            if (file.size() < 5 || file.substr(file.size() - 4) != ".png") return fail("capture needs a .png file");
            cmd.action = Capture{file};
        } else {
            return fail("unknown command '" + excerpt(verb) + "'");
        }
        out.commands.push_back(std::move(cmd));
    }
    return true;
}

}  // namespace eng::playtest
