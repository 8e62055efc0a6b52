/*
 * Carries events from native callers to registered handlers. Each post function queues a call on
 * the main thread through the Director, and an event without a handler is dropped. runAppInit is
 * the exception: it runs at once, on the caller's thread.
 */
#include "eng/NativeEntries.h"

#include "eng/Director.h"

namespace eng {
namespace {

NativeEntryHandlers& handlers() {
    static NativeEntryHandlers h;
    return h;
}

// The handler is looked up when the posted call runs, so one registered later still counts.
template <class Member, class... Args>
void post(Member member, Args... args) {
    Director::getInstance()->performOnMainThread([member, args...] {
        // A copy, so a handler that resets or replaces the handlers does not destroy itself while
        // running.
        const auto handler = handlers().*member;
        if (handler) handler(args...);
    });
}

}  // namespace

NativeEntryHandlers* NativeEntryHandlers::get() { return &handlers(); }

void NativeEntryHandlers::reset() { handlers() = NativeEntryHandlers{}; }

void postScaleMyView(std::string text) { post(&NativeEntryHandlers::scaleMyView, std::move(text)); }
void postAdColonyAdAvailable() { post(&NativeEntryHandlers::adColonyAdAvailable); }
void postAdColonyVideoShown() { post(&NativeEntryHandlers::adColonyVideoShown); }
void postSaveShareCallback() { post(&NativeEntryHandlers::saveShareCallback); }

void runAppInit() {
    if (handlers().appInit) handlers().appInit();
}

}  // namespace eng
