package com.quillmere.game;

import com.quillmere.test.demoClass;

// The activity's base class.
public class GameActivity {
    public static void showInterstitialAd() { demoClass.record("GameActivity.showInterstitialAd()"); }
    public static void showDialog(String title, String text) {
        demoClass.record("GameActivity.showDialog(" + title + "," + text + ")");
    }
}
