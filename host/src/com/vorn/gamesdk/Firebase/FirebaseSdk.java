// The SDK's analytics on the desktop: events go to events.log; remote values are the
// "remote." settings.
package com.vorn.gamesdk.Firebase;

import android.os.Bundle;
import com.korvane.game.AppSettings;
import com.korvane.game.EventLog;
import com.korvane.game.sdk.OrvelloDelegate;

public final class FirebaseSdk {
    private FirebaseSdk() {}

    public static String getUserPseudoId() { return AppSettings.get("app.pseudo_id"); }
    public static void logEvent(String name) { EventLog.write(name); }
    public static void logEvent(String name, Bundle params) { EventLog.write(name, params.entries()); }
    public static boolean getRemoteConfigUpdateStatus() { return true; }
    public static int getIntRemoteConfig(String key) { return OrvelloDelegate.getRemoteIntValue(key); }
    public static String getStringRemoteConfig(String key) { return OrvelloDelegate.getRemoteStringValue(key); }
    public static boolean getBooleanRemoteConfig(String key) { return OrvelloDelegate.getRemoteBoolValue(key); }

    public static double getDoubleRemoteConfig(String key) {
        try {
            return Double.parseDouble(OrvelloDelegate.getRemoteStringValue(key).trim());
        } catch (NumberFormatException e) {
            return 0;
        }
    }
}
