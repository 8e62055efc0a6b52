package com.quillmere.game;

// The GL surface view: tells the native side when the activity pauses and resumes.
public class GameSurfaceView {
    public static native void nativeOnPause();
    public static native void nativeOnResume();
}
