package com.quillmere.test;

import com.quillmere.game.GameSurfaceView;
import com.quillmere.game.MakerBridge;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

// Loads the native library, calls its entry points as the Android side does and checks what
// the native side did; calls the Java side through the native bridge and checks what reached it.
public final class JniHarness {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAILED: " + what);
        } else {
            System.out.println("ok: " + what);
        }
    }

    private static List<String> record() { return new ArrayList<>(Arrays.asList(NativeProbe.takeRecord())); }

    // The record without log lines.
    private static List<String> handlers() {
        List<String> out = record();
        out.removeIf(line -> line.startsWith("log "));
        return out;
    }

    private static boolean logged(List<String> lines, String text) {
        for (String line : lines)
            if (line.startsWith("log ") && line.contains(text)) return true;
        return false;
    }

    private static final String APP = "com/quillmere/game/AppActivity";
    private static final String BASE = "com/quillmere/game/GameActivity";
    private static final String BRIDGE = "com/quillmere/game/MakerBridge";
    private static final String ANALYTICS = "com/quillmere/game/Analytics";
    private static final String DEMO = "com/quillmere/test/demoClass";
    private static final String ACTIVITY_RESULT = "()Lcom/quillmere/game/AppActivity;";
    private static final String TEXT_ARG = "(Ljava/lang/String;)V";

    private static void entryPointsRunAtTheNextFrame() throws InterruptedException {
        // From a thread of the Android side's choosing.
        Thread caller = new Thread(() -> MakerBridge.ScaleMyView("90"));
        caller.start();
        caller.join();
        MakerBridge.isAdColonyAdAvailable();
        MakerBridge.AdColonyVideoShown();
        MakerBridge.saveShareCallback();
        MakerBridge.ScaleMyView(null);
        check(handlers().isEmpty(), "entry points wait for the main thread");
        NativeProbe.stepFrame();
        check(handlers().equals(List.of("ScaleMyView 90", "isAdColonyAdAvailable", "AdColonyVideoShown",
                                        "saveShareCallback", "ScaleMyView ")),
              "handlers run in order at the next frame's queue drain");
        NativeProbe.stepFrame();
        check(handlers().isEmpty(), "each entry runs its handler once");
    }

    private static void lifeCycleIsPosted() {
        GameSurfaceView.nativeOnPause();
        check(handlers().isEmpty(), "pause waits for the main thread");
        NativeProbe.stepFrame();
        check(handlers().equals(List.of("background")), "pause reaches the background handler");
        GameSurfaceView.nativeOnResume();
        NativeProbe.stepFrame();
        check(handlers().equals(List.of("foreground")), "resume reaches the foreground handler");
    }

    private static void staticCallsReachTheJavaSide() {
        Object[][] calls = {
            {APP, "showMore", ACTIVITY_RESULT, null, "void", "AppActivity.showMore()"},
            {APP, "hideMore", ACTIVITY_RESULT, null, "void", "AppActivity.hideMore()"},
            {APP, "mainScreenTrue", ACTIVITY_RESULT, null, "void", "AppActivity.mainScreenTrue()"},
            {APP, "mainScreenFalse", ACTIVITY_RESULT, null, "void", "AppActivity.mainScreenFalse()"},
            {APP, "getInstance", ACTIVITY_RESULT, null, "void", "AppActivity.getInstance()"},
            {APP, "call_multilang", TEXT_ARG, "13", "void", "AppActivity.call_multilang(13)"},
            {BASE, "showInterstitialAd", "()V", null, "void", "GameActivity.showInterstitialAd()"},
            {BRIDGE, "SaveImageAndroidJNI", TEXT_ARG, "Image_Save.png", "void", "MakerBridge.SaveImageAndroidJNI(Image_Save.png)"},
            {BRIDGE, "SaveImageToGallery", TEXT_ARG, "Image_Save.png", "void", "MakerBridge.SaveImageToGallery(Image_Save.png)"},
            {BRIDGE, "taskbarRemoveCallback", "()V", null, "void", "MakerBridge.taskbarRemoveCallback()"},
            {ANALYTICS, "setTrackerWithTrackingId", TEXT_ARG, "UA-0000-1", "void", "Analytics.setTrackerWithTrackingId(UA-0000-1)"},
            {ANALYTICS, "sendScreen", TEXT_ARG, "Quillmere : MainScreen", "void", "Analytics.sendScreen(Quillmere : MainScreen)"},
        };
        for (Object[] c : calls) {
            Object[] args = c[3] == null ? new Object[0] : new Object[] {c[3]};
            String result = NativeProbe.callStatic((String) c[0], (String) c[1], (String) c[2], args);
            check(result.equals(c[4]), c[1] + " answers " + c[4] + " (got " + result + ")");
            check(demoClass.take().equals(List.of((String) c[5])), c[1] + " reaches the Java side as " + c[5]);
        }
        String fromThread = NativeProbe.callStaticFromNewThread(ANALYTICS, "sendScreen", TEXT_ARG, "Quillmere : LevelScreen");
        check(fromThread.equals("void") && demoClass.take().equals(List.of("Analytics.sendScreen(Quillmere : LevelScreen)")),
              "a thread the JVM has not seen is attached for the call (got " + fromThread + ")");
        NativeProbe.messageBox("AdColony Video Compelte", "AdColony Video Compelte");
        check(demoClass.take().equals(List.of("GameActivity.showDialog(AdColony Video Compelte,AdColony Video Compelte)")),
              "the message box is shown by the activity");
    }

    private static void resultsComeBack() {
        Object[][] calls = {
            {"yes", "()Z", new Object[0], "true"},
            {"thirteen", "()I", new Object[0], "13"},
            {"half", "()F", new Object[0], "0.5"},
            {"echo", "(Ljava/lang/String;IZF)Ljava/lang/String;", new Object[] {"a", 7, true, 1.5f}, "\"a|7|true|1.5\""},
        };
        for (Object[] c : calls) {
            String result = NativeProbe.callStatic(DEMO, (String) c[0], (String) c[1], (Object[]) c[2]);
            check(result.equals(c[3]), c[0] + " returns " + c[3] + " (got " + result + ")");
        }
        String misfit = NativeProbe.callStatic(DEMO, "echo", "(Ljava/lang/String;IZF)Ljava/lang/String;", new Object[] {"a"});
        check(misfit.equals("missing"), "arguments that do not fit the signature are refused");
    }

    private static void failedLookupsLeaveNoPendingException() {
        record();
        String[][] lookups = {
            {ANALYTICS, "sendScreenNow", TEXT_ARG},
            {ANALYTICS, "sendScreen", "()V"},
            {"com/quillmere/game/NoSuchClass", "sendScreen", TEXT_ARG},
        };
        for (String[] l : lookups) {
            String result;
            try {
                result = NativeProbe.callStatic(l[0], l[1], l[2], l[2].equals("()V") ? new Object[0] : new Object[] {"x"});
            } catch (Throwable t) {
                result = "threw " + t;
            }
            check(result.equals("missing"), l[0] + "." + l[1] + l[2] + " is missing without an exception (got " + result + ")");
            check(logged(record(), "exception cleared after looking up"), "the cleared lookup is logged");
        }
        check(NativeProbe.callStatic(BRIDGE, "taskbarRemoveCallback", "()V", new Object[0]).equals("void")
                  && demoClass.take().equals(List.of("MakerBridge.taskbarRemoveCallback()")),
              "the next call after a failed lookup works");

        String thrown;
        try {
            thrown = NativeProbe.callStatic(DEMO, "fail", "()V", new Object[0]);
        } catch (Throwable t) {
            thrown = "threw " + t;
        }
        check(thrown.equals("void"), "an exception thrown by the method is cleared (got " + thrown + ")");
        check(logged(record(), "exception cleared after calling"), "the thrown exception is logged");
    }

    private static void localReferencesAreDeleted() {
        int n = 5000;
        check(NativeProbe.callStaticRepeatedly(n, BRIDGE, "SaveImageToGallery", TEXT_ARG, new Object[] {"Image_Save.png"}) == n,
              "many calls in one native frame");
        demoClass.take();
        check(NativeProbe.callStaticRepeatedly(n, BRIDGE, "NoSuchMethod", TEXT_ARG, new Object[] {"x"}) == 0,
              "many failed lookups in one native frame");
        check(NativeProbe.callStaticRepeatedly(n, DEMO, "echo", "(Ljava/lang/String;IZF)Ljava/lang/String;",
                                               new Object[] {"a", 1, false, 2f}) == n,
              "many string results in one native frame");
        record();
    }

    public static void main(String[] args) throws Exception {
        System.loadLibrary("quillmere_jni_test");
        NativeProbe.install();
        check(handlers().equals(List.of("launch")), "the application launched");
        entryPointsRunAtTheNextFrame();
        lifeCycleIsPosted();
        staticCallsReachTheJavaSide();
        resultsComeBack();
        failedLookupsLeaveNoPendingException();
        localReferencesAreDeleted();
        System.out.println(failures == 0 ? "all passed" : failures + " failed");
        System.exit(failures == 0 ? 0 : 1);
    }

    private JniHarness() {}
}
