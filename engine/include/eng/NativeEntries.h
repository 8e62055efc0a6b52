#pragma once
// The native entry points the Android side calls, and the handlers the game registers for
// them. The entries may be called from any thread: each copies its arguments and posts the
// handler call to the main-thread queue, so handlers run at the start of the next frame.
#include <functional>
#include <string>

namespace eng {

struct NativeEntryHandlers {
    // The library's load hook, with the JavaVM kept (runs on the loading thread, at once).
    std::function<void()> appInit;
    // The banner room, as the decimal text the Android side sent.
    std::function<void(const std::string& text)> scaleMyView;
    std::function<void()> adColonyAdAvailable;
    std::function<void()> adColonyVideoShown;
    std::function<void()> saveShareCallback;

    // Register and reset on the main thread, before the entries can arrive.
    static NativeEntryHandlers* get();
    static void reset();
};

void postScaleMyView(std::string text);
void postAdColonyAdAvailable();
void postAdColonyVideoShown();
void postSaveShareCallback();
// Runs appInit now, if registered.
void runAppInit();

}  // namespace eng
