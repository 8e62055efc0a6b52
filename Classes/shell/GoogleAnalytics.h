#pragma once
// Analytics screen names, through the Android side's analytics class.
#include <string>

class GoogleAnalytics {
public:
    static void setTrackerWithTrackingId(const std::string& id);
    static void sendScreen(const std::string& name);
    // The tracker id setting: $QUILLMERE_ANALYTICS_ID, else the project's placeholder id.
    static std::string trackerIdSetting();
};
