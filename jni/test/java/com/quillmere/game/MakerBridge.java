package com.quillmere.game;

import com.quillmere.test.demoClass;

// The maker's bridge class: the native methods the Android side calls, and its static methods.
public class MakerBridge {
    public static native void ScaleMyView(String room);
    public static native void isAdColonyAdAvailable();
    public static native void AdColonyVideoShown();
    public static native void saveShareCallback();

    public static void SaveImageAndroidJNI(String name) { demoClass.record("MakerBridge.SaveImageAndroidJNI(" + name + ")"); }
    public static void SaveImageToGallery(String name) { demoClass.record("MakerBridge.SaveImageToGallery(" + name + ")"); }
    public static void taskbarRemoveCallback() { demoClass.record("MakerBridge.taskbarRemoveCallback()"); }
}
