#pragma once
// The class paths of the game's Android classes, as its bridge calls and message boxes use them.
namespace android {

inline constexpr const char* kAppActivity = "com/quillmere/game/AppActivity";
inline constexpr const char* kActivityBase = "com/quillmere/game/GameActivity";
inline constexpr const char* kSurfaceView = "com/quillmere/game/GameSurfaceView";
inline constexpr const char* kMakerBridge = "com/quillmere/game/MakerBridge";
inline constexpr const char* kAnalytics = "com/quillmere/game/Analytics";

}  // namespace android
