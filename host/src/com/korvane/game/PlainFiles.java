// How the Java side writes into the writable directory: never through a link and never
// into anything but a regular file of its own. Whatever else stands at a name (a link, a
// pipe, a device) is removed, not followed, and a new file takes its place; a folder there
// fails the write. The same rule as the native side's writers.
package com.korvane.game;

import java.io.IOException;
import java.io.Writer;
import java.nio.channels.FileChannel;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.LinkOption;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.StandardOpenOption;
import java.nio.file.attribute.BasicFileAttributes;

public final class PlainFiles {
    private PlainFiles() {}

    // A writer that appends to the file, made new when there is none.
    public static Writer append(Path file) throws IOException {
        clear(file);
        return Files.newBufferedWriter(file, StandardCharsets.UTF_8, StandardOpenOption.CREATE,
                StandardOpenOption.APPEND, LinkOption.NOFOLLOW_LINKS);
    }

    // A writer of a new, empty file; whatever stood at the name is gone.
    public static Writer fresh(Path file) throws IOException {
        Files.deleteIfExists(file);
        return Files.newBufferedWriter(file, StandardCharsets.UTF_8, StandardOpenOption.CREATE_NEW,
                StandardOpenOption.WRITE, LinkOption.NOFOLLOW_LINKS);
    }

    // A channel onto a new, empty file, for a writer that syncs before it moves the file.
    public static FileChannel freshChannel(Path file) throws IOException {
        Files.deleteIfExists(file);
        return FileChannel.open(file, StandardOpenOption.CREATE_NEW, StandardOpenOption.WRITE,
                LinkOption.NOFOLLOW_LINKS);
    }

    // Leaves the name empty or holding a regular file; a link is looked at, not through.
    private static void clear(Path file) throws IOException {
        BasicFileAttributes found;
        try {
            found = Files.readAttributes(file, BasicFileAttributes.class, LinkOption.NOFOLLOW_LINKS);
        } catch (NoSuchFileException e) {
            return;
        }
        if (found.isRegularFile()) {
            return;
        }
        if (found.isDirectory()) {
            throw new IOException(file + " is a folder");
        }
        Files.delete(file);
    }
}
