// BareWindow: the yardstick of the game's launch time. A JVM loads a library and opens
// the same window the game opens, with nothing in it, for one frame, and leaves.
package com.korvane.launchtest;

public final class BareWindow {
    private BareWindow() {}

    private static native int run(int width, int height);

    public static void main(String[] args) {
        System.load(args[0]);
        System.exit(run(Integer.parseInt(args[1]), Integer.parseInt(args[2])));
    }
}
