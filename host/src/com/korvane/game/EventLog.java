// events.log in the writable directory: every analytics and attribution event of the
// game, one a line, its name and then tab-separated key=value pairs. Nothing leaves the
// machine. A link or anything but a regular file at its name is replaced, never written
// through (PlainFiles). A write the disk refuses drops its event; of the failures in a row
// only the first is logged, so that a read-only folder does not flood the log at every
// event, and the next write that succeeds ends the row (the native writers' own policy).
package com.korvane.game;

import java.io.IOException;
import java.io.Writer;
import java.util.List;
import java.util.Map;

public final class EventLog {
    public static final String FILE = "events.log";
    public static final String ATTRIBUTION = "attribution";

    // The last write failed; guarded by the class's lock, as the writes are.
    private static boolean failing;

    private EventLog() {}

    public static void write(String name, List<Map.Entry<String, String>> pairs) {
        StringBuilder line = new StringBuilder(clean(name));
        for (Map.Entry<String, String> pair : pairs) {
            line.append('\t').append(clean(pair.getKey())).append('=').append(clean(pair.getValue()));
        }
        line.append('\n');
        synchronized (EventLog.class) {
            try (Writer out = PlainFiles.append(AppSettings.dataDir().resolve(FILE))) {
                out.write(line.toString());
            } catch (IOException e) {
                if (!failing) {
                    System.err.println("korvane-host: cannot write " + FILE + ": " + e);
                }
                failing = true;
                return;
            }
            failing = false;
        }
    }

    public static void write(String name) {
        write(name, List.of());
    }

    // Keys and values split at '&', in the same order; a missing value is empty.
    public static void writeJoined(String name, String keys, String values) {
        String[] k = keys.isEmpty() ? new String[0] : keys.split("&", -1);
        String[] v = values.split("&", -1);
        java.util.ArrayList<Map.Entry<String, String>> pairs = new java.util.ArrayList<>();
        for (int i = 0; i < k.length; ++i) {
            pairs.add(Map.entry(k[i], i < v.length ? v[i] : ""));
        }
        write(name, pairs);
    }

    // One line stays one line: tabs and line breaks inside a field become spaces.
    private static String clean(String text) {
        return text == null ? "" : text.replace('\t', ' ').replace('\n', ' ').replace('\r', ' ');
    }
}
