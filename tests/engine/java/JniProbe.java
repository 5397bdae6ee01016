// The Java end of the JNI bridge tests: a static method for every signature the bridge
// builds, each echoing what arrived so the test can check it from the native side.
package com.korvane.jnitest;

import java.util.Arrays;

public final class JniProbe {
    private static int pings;
    private static String stored = "";

    private JniProbe() {}

    public static void ping() { ++pings; }
    public static int pings() { return pings; }
    public static void store(String text) { stored = text; }
    public static String stored() { return stored; }

    public static boolean truth() { return true; }
    public static boolean not(boolean value) { return !value; }
    public static int add(int a, int b) { return a + b; }
    public static long twice(long value) { return value * 2; }
    public static float half(float value) { return value / 2; }
    public static double sum(double a, double b) { return a + b; }
    public static String echo(String text) { return text; }
    public static String join(String text, int number, boolean flag, long big, double real) {
        return text + "|" + number + "|" + flag + "|" + big + "|" + real;
    }
    public static boolean isNull(String text) { return text == null; }
    public static String none() { return null; }
    public static byte[] reversed(byte[] bytes) {
        byte[] out = new byte[bytes.length];
        for (int i = 0; i < bytes.length; ++i) {
            out[i] = bytes[bytes.length - 1 - i];
        }
        return out;
    }

    // The text as Java sees it: its UTF-16 units in hex, so the native side can check
    // that characters beyond the BMP arrived as one surrogate pair.
    public static String units(String text) {
        StringBuilder out = new StringBuilder();
        for (char c : text.toCharArray()) {
            if (out.length() > 0) {
                out.append(' ');
            }
            out.append(String.format("%04X", (int) c));
        }
        return out.toString();
    }
    public static String fromUnits(String hex) {
        if (hex.isEmpty()) {
            return "";
        }
        return Arrays.stream(hex.split(" "))
                .map(unit -> String.valueOf((char) Integer.parseInt(unit, 16)))
                .reduce("", String::concat);
    }

    public static void fail() { throw new IllegalStateException("probe failure"); }
    public static int failInt() { throw new IllegalStateException("probe failure"); }
    public static String failString() { throw new IllegalStateException("probe failure"); }

    public static String threadName() { return Thread.currentThread().getName(); }
    public static int threadsNamed(String name) {
        int count = 0;
        for (Thread thread : Thread.getAllStackTraces().keySet()) {
            if (thread.getName().equals(name)) {
                ++count;
            }
        }
        return count;
    }
}
