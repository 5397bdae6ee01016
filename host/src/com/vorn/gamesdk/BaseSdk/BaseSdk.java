// The SDK's door to the game thread: a Runnable handed over here runs once on it.
package com.vorn.gamesdk.BaseSdk;

public final class BaseSdk {
    private BaseSdk() {}

    public static void runOnGLThread(Runnable task) {
        nativeRunOnGLThread(task);
    }

    static native void nativeRunOnGLThread(Runnable task);
}
