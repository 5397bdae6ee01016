// The bridge into the game's library: loads libkorvane.so from the package and calls its
// entry, which builds the game, opens the window and returns when the window is closed.
// The library caches this class's loader at load, so its threads find the host's classes.
package com.korvane.host;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;

public final class GameHost {
    // Host settings (--set) for unattended runs: tests and screenshots.
    static final String FRAMES = "frames";
    static final String SCREENSHOT = "screenshot";

    private GameHost() {}

    static int run(HostOptions options) {
        Path library = options.packageDir().resolve("lib").resolve("libkorvane.so").toAbsolutePath();
        Path assets = options.packageDir().resolve("assets").toAbsolutePath();
        if (!Files.isRegularFile(library)) {
            System.err.println("korvane-host: no game library at " + library);
            return 1;
        }
        try {
            Files.createDirectories(options.dataDir());
            HostSettings.setDataDir(options.dataDir());
        } catch (IOException e) {
            System.err.println("korvane-host: cannot make the data folder " + options.dataDir() + ": " + e);
            return 1;
        }
        final int frames;
        try {
            frames = Integer.parseInt(HostSettings.get(FRAMES, "0"));
        } catch (NumberFormatException e) {
            System.err.println("korvane-host: the setting " + FRAMES + " takes a number of frames");
            return 2;
        }
        System.load(library.toString());
        return nativeRun(assets.toString(), options.dataDir().toAbsolutePath().toString(), options.width(),
                options.height(), frames, HostSettings.get(SCREENSHOT, ""));
    }

    // Runs the game on the calling thread until its window closes, or for `frames` frames
    // when above 0 (then saving the last one as a PNG at `screenshot` when it is given).
    // The exit status.
    private static native int nativeRun(String assetsDir, String dataDir, int width, int height, int frames,
            String screenshot);
}
