#pragma once
// What the game does when the Android side calls the bridge class's native methods. The
// engine posts each call to the main thread first.

// Registers the four handlers (the launch does it) and the app-init entry.
void registerNativeEntryHandlers();

void onAdColonyAdAvailable();
void onAdColonyVideoShown();
void onSaveShareCallback();
