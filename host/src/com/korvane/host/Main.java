// The desktop Java side's launcher: reads the options that ./play passes, keeps the
// settings for the Java side, loads the game's library and runs it in a window on this
// thread, which becomes the game's GL thread. Its exit status is the game's.
package com.korvane.host;

public final class Main {
    private Main() {}

    public static void main(String[] args) {
        final HostOptions options;
        try {
            options = HostOptions.parse(args);
        } catch (IllegalArgumentException e) {
            System.err.println("korvane-host: " + e.getMessage());
            System.err.println(HostOptions.USAGE);
            System.exit(2);
            return;
        }
        HostSettings.putAll(options.settings());
        System.exit(GameHost.run(options));
    }
}
