// The app's delegate: what the game asks of the platform through its facade
// (PlatformHelper): analytics and attribution events (to events.log), remote
// configuration (the "remote." settings), messages in the window, rating, web pages,
// sharing and a few device questions.
package com.korvane.game.sdk;

import com.korvane.game.AppSettings;
import com.korvane.game.EventLog;
import com.korvane.game.EventSchedule;
import com.korvane.game.Overlay;
import com.korvane.game.StateFile;
import java.awt.Desktop;
import java.awt.GraphicsEnvironment;
import java.awt.Toolkit;
import java.awt.datatransfer.StringSelection;
import java.io.IOException;
import java.net.URI;
import java.net.URISyntaxException;
import java.time.Duration;
import java.time.Instant;
import java.util.List;
import java.util.Locale;
import java.util.Map;

public final class OrvelloDelegate {
    static final String[] OK = {"OK"};
    private static final StateFile INSTALL = new StateFile("install.properties");
    private static final String FIRST_LAUNCH = "first_launch";

    private OrvelloDelegate() {}

    public static boolean isAppDebug() { return AppSettings.flag("app.debug"); }
    public static String getVersionName() { return AppSettings.get("app.version_name"); }
    public static int getVersionCode() { return (int) AppSettings.number("app.version_code", 0); }
    public static boolean isNetworkConnected() { return AppSettings.flag("device.network"); }
    public static boolean isChromeBook() { return AppSettings.flag("device.chromebook"); }
    public static boolean isSupportAdmob() { return !"unsupported".equals(AppSettings.get("ads")); }
    public static void clearFirebaseCache() {}
    public static void updateRemoteConfig() {}

    // The first week after the first launch on this machine.
    public static boolean contain7Days() {
        long first = INSTALL.number(FIRST_LAUNCH, -1);
        long now = Instant.now().getEpochSecond();
        if (first < 0) {
            INSTALL.put(FIRST_LAUNCH, Long.toString(now));
            first = now;
        }
        return now - first < Duration.ofDays(7).getSeconds();
    }

    public static void alert(String text) {
        Overlay.show(text, OK, 0f, false, button -> {});
    }

    public static void doRate(boolean inApp) {
        Overlay.show("Rating Korvane opens the store on a phone.\nThank you for playing!", OK, 0f, false,
                button -> {});
    }

    // Only web addresses are opened, as one argument of the opener: never through a shell.
    public static void openWebUrl(String url) {
        final URI address;
        try {
            address = new URI(url);
        } catch (URISyntaxException e) {
            System.err.println("korvane-host: not a web address, not opened: " + url);
            return;
        }
        String scheme = address.getScheme() == null ? "" : address.getScheme().toLowerCase(Locale.ROOT);
        if (!scheme.equals("http") && !scheme.equals("https") || address.getHost() == null) {
            System.err.println("korvane-host: only http and https pages are opened, not " + url);
            return;
        }
        String opener = AppSettings.get("web.opener");
        System.err.println("korvane-host: opening " + address);
        try {
            if (opener.isEmpty() && !GraphicsEnvironment.isHeadless() && Desktop.isDesktopSupported()
                    && Desktop.getDesktop().isSupported(Desktop.Action.BROWSE)) {
                Desktop.getDesktop().browse(address);
            } else if (!opener.isEmpty()) {
                new ProcessBuilder(opener, address.toString()).inheritIO().start();
            }
        } catch (IOException | UnsupportedOperationException | SecurityException e) {
            System.err.println("korvane-host: cannot open " + address + ": " + e);
        }
    }

    // Sharing copies the text to the clipboard.
    public static void doShareText(String text) {
        try {
            Toolkit.getDefaultToolkit().getSystemClipboard().setContents(new StringSelection(text), null);
            alert("Copied to the clipboard:\n" + text);
        } catch (java.awt.HeadlessException | IllegalStateException e) {
            alert("Sharing copies to the clipboard, which this session does not have:\n" + text);
        }
    }

    public static void doSendEmail(String subject, String body) {
        alert("An e-mail would be written here:\n" + subject);
    }

    public static void doEventByName(String name) { EventLog.write(name); }

    public static void doEventByValue(String name, String key, String value) {
        EventLog.write(name, List.of(Map.entry(key, value)));
    }

    public static void doEventByParam(String name, String keys, String values) {
        EventLog.writeJoined(name, keys, values);
    }

    public static void doEventAdjust(String token) {
        EventLog.write(EventLog.ATTRIBUTION, List.of(Map.entry("token", token)));
    }

    public static void doEventFacebook(String name) {
        EventLog.write(name, List.of(Map.entry("via", "social")));
    }

    public static int getRemoteIntValue(String name) {
        return (int) AppSettings.number(AppSettings.REMOTE_PREFIX + name, 0);
    }

    public static boolean getRemoteBoolValue(String name) {
        return AppSettings.flag(AppSettings.REMOTE_PREFIX + name);
    }

    public static String getRemoteStringValue(String name) {
        return EventSchedule.resolve(name, AppSettings.get(AppSettings.REMOTE_PREFIX + name));
    }

    public static float getRemoteFloatValue(String name) {
        try {
            return Float.parseFloat(AppSettings.get(AppSettings.REMOTE_PREFIX + name).trim());
        } catch (NumberFormatException e) {
            return 0f;
        }
    }
}
