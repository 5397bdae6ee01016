// Messages in the game's window: the desktop's stand-in for the phone's dialogs,
// activities and toasts. The engine draws the message over everything with its buttons
// and reports the button pressed (or -1 when a timed message ran out) to onClosed, on
// the game thread. A message that puts the game in the background pauses it while it shows.
package com.korvane.game;

import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.function.IntConsumer;

public final class Overlay {
    public static final int TIMED_OUT = -1;

    private static final AtomicInteger NEXT = new AtomicInteger();
    private static final Map<Integer, IntConsumer> WAITING = new ConcurrentHashMap<>();

    private Overlay() {}

    // Shows `text` with the buttons (none for a timed message); `seconds` above 0 closes it
    // by itself. Without a window the answer comes at once: a timed message runs out (-1),
    // another takes its first button.
    public static void show(String text, String[] buttons, float seconds, boolean background, IntConsumer answer) {
        int id = NEXT.incrementAndGet();
        WAITING.put(id, answer);
        boolean shown;
        try {
            shown = nativeShow(id, text, String.join("\n", buttons), seconds, background);
        } catch (UnsatisfiedLinkError e) {
            shown = false;
        }
        if (!shown) {
            System.err.println("korvane-host: " + text.replace('\n', ' '));
            onClosed(id, seconds > 0f || buttons.length == 0 ? TIMED_OUT : 0);
        }
    }

    static void onClosed(int id, int button) {
        IntConsumer answer = WAITING.remove(id);
        if (answer != null) {
            answer.accept(button);
        }
    }

    private static native boolean nativeShow(int id, String text, String buttons, float seconds,
            boolean background);
}
