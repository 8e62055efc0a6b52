package com.quillmere.test;

// Test-only natives of the library under test.
final class NativeProbe {
    static native void install();
    static native void stepFrame();
    static native String[] takeRecord();
    static native String callStatic(String cls, String method, String signature, Object[] args);
    static native int callStaticRepeatedly(int times, String cls, String method, String signature, Object[] args);
    static native String callStaticFromNewThread(String cls, String method, String signature, String arg);
    static native void messageBox(String text, String title);

    private NativeProbe() {}
}
