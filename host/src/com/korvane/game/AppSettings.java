// The settings of the app's Java side, in layers: the packaged defaults
// (host-defaults.properties in the jar), then host.properties in the writable directory,
// then the launcher's --set values, then values a test sets. A remote-configuration value
// is the setting "remote.<name>". docs/host-settings.md lists them all.
package com.korvane.game;

import com.korvane.host.HostSettings;
import java.io.IOException;
import java.io.InputStream;
import java.io.Reader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Map;
import java.util.Properties;
import java.util.concurrent.ConcurrentHashMap;

public final class AppSettings {
    public static final String REMOTE_PREFIX = "remote.";
    static final String DEFAULTS = "host-defaults.properties";
    static final String USER_FILE = "host.properties";

    private static final Map<String, String> OVERRIDES = new ConcurrentHashMap<>();
    private static volatile Properties files;

    private AppSettings() {}

    public static String get(String key) {
        String value = OVERRIDES.get(key);
        if (value == null) {
            value = HostSettings.get(key, null);
        }
        return value != null ? value : files().getProperty(key, "");
    }

    public static boolean flag(String key) {
        return Boolean.parseBoolean(get(key).trim());
    }

    // A whole number, or `fallback` for anything else.
    public static long number(String key, long fallback) {
        try {
            return Long.parseLong(get(key).trim());
        } catch (NumberFormatException e) {
            return fallback;
        }
    }

    // For tests and tools: a value above every other layer, and its removal.
    public static void set(String key, String value) {
        OVERRIDES.put(key, value);
    }

    public static void unset(String key) {
        OVERRIDES.remove(key);
    }

    // Reads the files again (a test that changed the writable directory).
    public static void reload() {
        files = null;
        OVERRIDES.clear();
    }

    public static Path dataDir() {
        return HostSettings.dataDir();
    }

    private static Properties files() {
        Properties loaded = files;
        if (loaded != null) {
            return loaded;
        }
        loaded = new Properties();
        try (InputStream in = AppSettings.class.getResourceAsStream(DEFAULTS)) {
            if (in != null) {
                loaded.load(new java.io.InputStreamReader(in, StandardCharsets.UTF_8));
            }
        } catch (IOException e) {
            System.err.println("korvane-host: cannot read the packaged defaults: " + e);
        }
        Path user = dataDir().resolve(USER_FILE);
        if (Files.isRegularFile(user)) {
            Properties mine = new Properties();
            try (Reader in = Files.newBufferedReader(user, StandardCharsets.UTF_8)) {
                mine.load(in);
                loaded.putAll(mine);
            } catch (IOException | IllegalArgumentException e) {
                System.err.println("korvane-host: " + user + " is not readable, ignored: " + e);
            }
        }
        files = loaded;
        return loaded;
    }
}
