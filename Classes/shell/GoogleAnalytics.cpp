/*
 * Forwards analytics calls to the Android class through callAndroid and turns a false result into
 * a debug log line, so callers get no error back.
 */
#include "shell/GoogleAnalytics.h"

#include <cstdlib>

#include "eng/Log.h"
#include "shell/AndroidCall.h"
#include "shell/AndroidClasses.h"

namespace {

constexpr const char* kTag = "GoogleAnalyticsJni";
// The descriptor means one String argument and a void return; it must match the Java method
// exactly to be found.
const AndroidMethod kSetTracker{android::kAnalytics, "setTrackerWithTrackingId", "(Ljava/lang/String;)V"};
const AndroidMethod kSendScreen{android::kAnalytics, "sendScreen", "(Ljava/lang/String;)V"};

}  // namespace

void GoogleAnalytics::setTrackerWithTrackingId(const std::string& id) {
    if (!callAndroid("GoogleAnalytics", "setTrackerWithTrackingId", kSetTracker, {id}))
        eng::logTagged(kTag, eng::LogPriority::Debug, "Failed to find static method of setTrackerWithTrackingId");
}

void GoogleAnalytics::sendScreen(const std::string& name) {
    eng::logTagged(kTag, eng::LogPriority::Debug, "called");
    if (!callAndroid("GoogleAnalytics", "sendScreen", kSendScreen, {name}))
        eng::logTagged(kTag, eng::LogPriority::Debug, "Failed to find static method of sendScreen");
}

std::string GoogleAnalytics::trackerIdSetting() {
    const char* configured = std::getenv("QUILLMERE_ANALYTICS_ID");
    // An unset variable gives null and an empty one fails the second test; both fall back, and the
    // null test must come first.
    return configured && *configured ? configured : "UA-00000000-0";
}
