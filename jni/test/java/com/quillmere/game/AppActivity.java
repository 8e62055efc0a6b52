package com.quillmere.game;

import com.quillmere.test.demoClass;

// The app activity's static methods the game calls, as the Android side declares them.
public class AppActivity extends GameActivity {
    private static final AppActivity instance = new AppActivity();

    // Each returns the activity object, which the game does not use.

    public static AppActivity showMore() { demoClass.record("AppActivity.showMore()"); return instance; }
    public static AppActivity hideMore() { demoClass.record("AppActivity.hideMore()"); return instance; }
    public static AppActivity mainScreenTrue() { demoClass.record("AppActivity.mainScreenTrue()"); return instance; }
    public static AppActivity mainScreenFalse() { demoClass.record("AppActivity.mainScreenFalse()"); return instance; }
    public static AppActivity getInstance() { demoClass.record("AppActivity.getInstance()"); return instance; }
    public static void call_multilang(String id) { demoClass.record("AppActivity.call_multilang(" + id + ")"); }
}
