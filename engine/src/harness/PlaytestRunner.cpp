/*
 * Plays a parsed script against a harness, one frame per pass of the main loop. Each pass first
 * carries out the commands that are due, then steps the harness, then moves the drags in progress.
 * The run fails with a message if a capture fails or if commands are left over at the end.
 */
#include "eng/PlaytestRunner.h"

#include <cstdio>
#include <type_traits>

#include "eng/Excerpt.h"

namespace eng::playtest {

namespace {

// A drag in progress: down already sent, a move every frame, then up.
struct ActiveDrag {
    Drag drag;
    // Game time at which the touch went down.
    double start = 0;
    bool active = false;
};

// Seconds as a reader writes them: 10, 13.9.
std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", s);
    return text;
}

// A script that did not run to its end has not shown what it was written to show.
std::string leftCommand(const Command& cmd, const Script& script, double end) {
    // A negative script.end means the script set none, so the message names the limit that really
    // stopped the run.
    const std::string why = script.end >= 0 ? "the script's 'end' stops the run at " + seconds(end) + " s"
                                            : "the run stopped at " + seconds(end) + " s (--until; the script has no 'end')";
    return "line " + std::to_string(cmd.line) + ": '" + cmd.source + "' was not run: " + why;
}

}  // namespace

bool runScript(harness::Harness& h, const Script& script, const RunOptions& options, std::string& error) {
    // The script's own end wins over the option, even when it is later.
    const double end = script.end >= 0 ? script.end : options.until;
    std::size_t next = 0;
    std::vector<ActiveDrag> drags;
    constexpr int kDragTouchId = 0;

    // Game time is a product of floating-point numbers, so the small margin keeps a rounding error
    // from adding a frame at the end.
    while (h.now() + 1e-9 < end) {
        // Commands due now are queued before this frame runs, so the frame delivers them.
        while (next < script.commands.size() && script.commands[next].at <= h.now() + 1e-9) {
            const Command& cmd = script.commands[next++];
            bool ok = true;
            std::visit(
                [&](const auto& a) {
                    using T = std::decay_t<decltype(a)>;
                    if constexpr (std::is_same_v<T, TouchDown>) h.touchDown(a.id, a.at);
                    else if constexpr (std::is_same_v<T, TouchMove>) h.touchMove(a.id, a.at);
                    else if constexpr (std::is_same_v<T, TouchUp>) h.touchUp(a.id, a.at);
                    else if constexpr (std::is_same_v<T, TouchCancel>) h.touchCancel(a.id, a.at);
                    else if constexpr (std::is_same_v<T, Tap>) {
                        h.touchDown(kDragTouchId, a.at);
                        // A tap is a drag of no length that stays in place. It goes down before
                        // the frame and lifts right after it.
                        drags.push_back({Drag{a.at, a.at, 0}, h.now(), true});
                    } else if constexpr (std::is_same_v<T, Drag>) {
                        h.touchDown(kDragTouchId, a.from);
                        drags.push_back({a, h.now(), true});
                    } else if constexpr (std::is_same_v<T, BackKey>) h.keyBack();
                    else if constexpr (std::is_same_v<T, Background>) h.background();
                    else if constexpr (std::is_same_v<T, Foreground>) h.foreground();
                    else if constexpr (std::is_same_v<T, Dump>) h.recordDump();
                    else if constexpr (std::is_same_v<T, Capture>) {
                        if (!h.capture(a.file)) {
                            error = "line " + std::to_string(cmd.line) + ": could not capture '" + excerpt(a.file) + "'";
                            ok = false;
                        }
                    }
                },
                cmd.action);
            if (!ok) return false;
        }
        h.step();
        // Drags move once per frame and lift on the frame after they reach their end.
        for (ActiveDrag& d : drags) {
            if (!d.active) continue;
            // The step above has already moved the clock, so this is at least about one frame,
            // even for a drag started in this pass.
            const double elapsed = h.now() - d.start;
            // With frames of 0.05 s, a drag of 0.1 s moves to the halfway point at 0.05, to its
            // end at 0.1, and lifts at 0.15.
            if (elapsed + 1e-9 >= d.drag.seconds + h.options().frameSeconds) {
                h.touchUp(kDragTouchId, d.drag.to);
                d.active = false;
            } else {
                // Capped at 1 so that rounding cannot push the touch past its end. A zero length
                // would divide by zero and goes straight to the end.
                const double f = d.drag.seconds > 0 ? std::min(1.0, elapsed / d.drag.seconds) : 1.0;
                h.touchMove(kDragTouchId, d.drag.from + (d.drag.to - d.drag.from) * static_cast<float>(f));
            }
        }
        std::erase_if(drags, [](const ActiveDrag& d) { return !d.active; });
    }
    // Commands start only on frames that begin before the end. With an end of 10 s at 60 frames
    // per second the last pass begins at 9.983 s, so a command at 9.99 s is left over and fails
    // the run.
    if (next < script.commands.size()) {
        error = leftCommand(script.commands[next], script, end);
        return false;
    }
    return true;
}

}  // namespace eng::playtest
