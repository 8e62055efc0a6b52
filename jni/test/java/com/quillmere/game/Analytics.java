package com.quillmere.game;

import com.quillmere.test.demoClass;

// The analytics class.
public class Analytics {
    public static void setTrackerWithTrackingId(String id) { demoClass.record("Analytics.setTrackerWithTrackingId(" + id + ")"); }
    public static void sendScreen(String name) { demoClass.record("Analytics.sendScreen(" + name + ")"); }
}
