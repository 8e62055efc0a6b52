package com.quillmere.test;

import java.util.ArrayList;
import java.util.List;

// What reached the Java side's static methods, in order ("Class.method(args)").
public final class demoClass {
    private static final List<String> calls = new ArrayList<>();

    public static synchronized void record(String call) { calls.add(call); }

    public static synchronized List<String> take() {
        List<String> out = new ArrayList<>(calls);
        calls.clear();
        return out;
    }

    // Throws, for the bridge's handling of an exception raised by the called method.
    public static void fail() { throw new IllegalStateException("thrown on purpose"); }

    public static boolean yes() { return true; }
    public static int thirteen() { return 13; }
    public static float half() { return 0.5f; }
    public static String echo(String s, int n, boolean b, float f) { return s + "|" + n + "|" + b + "|" + f; }

    private demoClass() {}
}
