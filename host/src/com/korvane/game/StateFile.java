// A small file of keys and values in the writable directory that the Java side keeps
// across runs (the consent answer, local scores and achievements, the first launch).
// Written whole to a new temporary file (never through a link) and moved into place, which
// replaces whatever stood at the name without following it.
package com.korvane.game;

import java.io.IOException;
import java.io.Reader;
import java.io.Writer;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.Properties;

public final class StateFile {
    private final String name;

    public StateFile(String name) {
        this.name = name;
    }

    public synchronized String get(String key, String fallback) {
        return load().getProperty(key, fallback);
    }

    public synchronized long number(String key, long fallback) {
        try {
            return Long.parseLong(get(key, Long.toString(fallback)));
        } catch (NumberFormatException e) {
            return fallback;
        }
    }

    public synchronized Properties all() {
        return load();
    }

    public synchronized void put(String key, String value) {
        Properties values = load();
        values.setProperty(key, value);
        Path file = path();
        Path temporary = file.resolveSibling(name + ".tmp");
        try (Writer out = PlainFiles.fresh(temporary)) {
            values.store(out, null);
        } catch (IOException e) {
            System.err.println("korvane-host: cannot write " + temporary + ": " + e);
            return;
        }
        try {
            Files.move(temporary, file, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
        } catch (IOException e) {
            System.err.println("korvane-host: cannot replace " + file + ": " + e);
        }
    }

    private Path path() {
        return AppSettings.dataDir().resolve(name);
    }

    private Properties load() {
        Properties values = new Properties();
        Path file = path();
        if (Files.isRegularFile(file)) {
            try (Reader in = Files.newBufferedReader(file, StandardCharsets.UTF_8)) {
                values.load(in);
            } catch (IOException | IllegalArgumentException e) {
                System.err.println("korvane-host: " + file + " is not readable, starting afresh: " + e);
            }
        }
        return values;
    }
}
