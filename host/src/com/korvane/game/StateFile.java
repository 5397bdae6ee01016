// A small file of keys and values in the writable directory that the Java side keeps
// across runs (the consent answer, local scores and achievements, the first launch).
// Written whole to a new temporary file (never through a link), synced, and moved into
// place, which replaces whatever stood at the name without following it; the folder is synced
// after the move, so that a power cut leaves the old file or the new one, never an empty one.
package com.korvane.game;

import java.io.IOException;
import java.io.OutputStreamWriter;
import java.io.Reader;
import java.io.Writer;
import java.nio.channels.Channels;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.nio.file.StandardOpenOption;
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
        try (FileChannel channel = PlainFiles.freshChannel(temporary)) {
            Writer out = new OutputStreamWriter(Channels.newOutputStream(channel), StandardCharsets.UTF_8);
            values.store(out, null);
            out.flush();
            channel.force(true);
        } catch (IOException e) {
            System.err.println("korvane-host: cannot write " + temporary + ": " + e);
            return;
        }
        try {
            Files.move(temporary, file, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
        } catch (IOException e) {
            System.err.println("korvane-host: cannot replace " + file + ": " + e);
            return;
        }
        syncFolder(file.getParent());
    }

    // The move is durable once the folder's entry is on disk too.
    private static void syncFolder(Path folder) {
        try (FileChannel channel = FileChannel.open(folder, StandardOpenOption.READ)) {
            channel.force(true);
        } catch (IOException e) {
            System.err.println("korvane-host: cannot sync " + folder + ": " + e);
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
