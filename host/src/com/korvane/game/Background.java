// The Java side's own thread: the platform's results reach the game's native callbacks
// from here, in the order they were posted, as a phone's services answer from theirs.
package com.korvane.game;

import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;

public final class Background {
    private static final ScheduledExecutorService THREAD = Executors.newSingleThreadScheduledExecutor(task -> {
        Thread thread = new Thread(task, "korvane-platform");
        thread.setDaemon(true);
        return thread;
    });

    private Background() {}

    public static void post(Runnable task) {
        later(0, task);
    }

    public static void later(long millis, Runnable task) {
        THREAD.schedule(() -> {
            try {
                task.run();
            } catch (RuntimeException | LinkageError e) {
                System.err.println("korvane-host: a platform task failed: " + e);
            }
        }, millis, TimeUnit.MILLISECONDS);
    }
}
