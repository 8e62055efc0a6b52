#pragma once
// The class paths of the Android side's classes, as the bridge's static calls and the native
// entry points use them.
namespace eng::android {

inline constexpr const char* kAppActivity = "com/quillmere/game/AppActivity";
inline constexpr const char* kActivityBase = "com/quillmere/game/GameActivity";
inline constexpr const char* kSurfaceView = "com/quillmere/game/GameSurfaceView";
inline constexpr const char* kMakerBridge = "com/quillmere/game/MakerBridge";
inline constexpr const char* kAnalytics = "com/quillmere/game/Analytics";

}  // namespace eng::android
