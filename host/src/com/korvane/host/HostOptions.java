// The launcher's command line: --package DIR, --data-dir DIR, --size WxH and any number
// of --set key=value. A value may also follow its option after '='.
package com.korvane.host;

import java.nio.file.Path;
import java.util.LinkedHashMap;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

public record HostOptions(Path packageDir, Path dataDir, int width, int height, Map<String, String> settings) {
    public static final String USAGE =
            "usage: korvane-host --package DIR --data-dir DIR [--size WxH] [--set key=value]...";

    private static final Pattern SIZE = Pattern.compile("([1-9][0-9]{1,4})x([1-9][0-9]{1,4})");
    private static final Pattern SETTING = Pattern.compile("([A-Za-z0-9_.-]+)=(.*)", Pattern.DOTALL);

    public static HostOptions parse(String[] args) {
        Path packageDir = null;
        Path dataDir = null;
        int width = 432;
        int height = 768;
        Map<String, String> settings = new LinkedHashMap<>();
        for (int i = 0; i < args.length; ++i) {
            String name = args[i];
            String value;
            int equals = name.indexOf('=');
            if (name.startsWith("--") && equals > 0) {
                value = name.substring(equals + 1);
                name = name.substring(0, equals);
            } else if (i + 1 < args.length) {
                value = args[++i];
            } else {
                throw new IllegalArgumentException(name + " needs a value");
            }
            switch (name) {
                case "--package" -> packageDir = Path.of(value);
                case "--data-dir" -> dataDir = Path.of(value);
                case "--size" -> {
                    Matcher size = SIZE.matcher(value);
                    if (!size.matches()) {
                        throw new IllegalArgumentException("--size takes WxH, not '" + value + "'");
                    }
                    width = Integer.parseInt(size.group(1));
                    height = Integer.parseInt(size.group(2));
                }
                case "--set" -> {
                    Matcher setting = SETTING.matcher(value);
                    if (!setting.matches()) {
                        throw new IllegalArgumentException("--set takes key=value, not '" + value + "'");
                    }
                    settings.put(setting.group(1), setting.group(2));
                }
                default -> throw new IllegalArgumentException("unknown option '" + name + "'");
            }
        }
        if (packageDir == null || dataDir == null) {
            throw new IllegalArgumentException("--package and --data-dir are required");
        }
        return new HostOptions(packageDir, dataDir, width, height, Map.copyOf(settings));
    }
}
