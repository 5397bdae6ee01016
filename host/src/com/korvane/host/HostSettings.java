// The settings of the desktop Java side, given with --set key=value. The Java services
// that answer the game's platform calls read their values and defaults here.
package com.korvane.host;

import java.nio.file.Path;
import java.util.Map;
import java.util.concurrent.ConcurrentHashMap;

public final class HostSettings {
    private static final Map<String, String> VALUES = new ConcurrentHashMap<>();

    private HostSettings() {}

    static void putAll(Map<String, String> values) {
        VALUES.putAll(values);
    }

    public static String get(String key, String fallback) {
        return VALUES.getOrDefault(key, fallback);
    }

    // The writable directory (--data-dir), where the Java side keeps its files too.
    private static volatile Path dataDir = Path.of(".").toAbsolutePath();

    public static void setDataDir(Path dir) {
        dataDir = dir.toAbsolutePath();
    }

    public static Path dataDir() {
        return dataDir;
    }
}
