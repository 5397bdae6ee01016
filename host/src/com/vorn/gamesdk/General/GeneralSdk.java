// The SDK's general services on the desktop: the delegate's rating, sharing, web pages
// and messages, the clipboard, the JVM's memory and random identifiers.
package com.vorn.gamesdk.General;

import com.korvane.game.sdk.OrvelloDelegate;
import java.awt.Toolkit;
import java.awt.datatransfer.StringSelection;
import java.util.UUID;

public final class GeneralSdk {
    private GeneralSdk() {}

    public static boolean checkChromeBook() { return OrvelloDelegate.isChromeBook(); }
    public static void doRate() { OrvelloDelegate.doRate(false); }
    public static void doShareText(String text) { OrvelloDelegate.doShareText(text); }
    public static void doAlert(String text) { OrvelloDelegate.alert(text); }
    public static void openWebUrl(String url) { OrvelloDelegate.openWebUrl(url); }
    public static void sendEmail(String to, String subject, String body) { OrvelloDelegate.doSendEmail(subject, body); }

    public static void copyToClipboard(String text) {
        try {
            Toolkit.getDefaultToolkit().getSystemClipboard().setContents(new StringSelection(text), null);
        } catch (java.awt.HeadlessException | IllegalStateException e) {
            System.err.println("korvane-host: no clipboard in this session");
        }
    }

    public static int getTotalMemory() { return (int) (Runtime.getRuntime().maxMemory() >> 20); }
    public static int getAvailableMemory() { return (int) (Runtime.getRuntime().freeMemory() >> 20); }

    // Without dashes for 0, the usual form otherwise.
    public static String generateRandomUUIDString(int form) {
        String id = UUID.randomUUID().toString();
        return form == 0 ? id.replace("-", "") : id;
    }

    static native boolean isNewUser();
    static native void onImageSaved(String path);
    static native void onRemoteConfigLoaded();
}
