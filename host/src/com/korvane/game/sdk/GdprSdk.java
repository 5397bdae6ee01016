// The consent form: the settings choose the region ("consent.region", outside by default).
// In the region the form is a message in the window that the player accepts or declines;
// the answer is kept in consent.properties and reported once per form, from the Java
// side's own thread.
package com.korvane.game.sdk;

import com.korvane.game.AppSettings;
import com.korvane.game.Background;
import com.korvane.game.Overlay;
import com.korvane.game.StateFile;

public final class GdprSdk {
    static final int FULL_CONSENT = 2;
    static final int DECLINED = 1;
    private static final StateFile STATE = new StateFile("consent.properties");
    private static final String SHOWN = "shown";
    private static final String LEVEL = "level";
    private static final String FORM = "Your privacy (stand-in consent form)\n\n"
            + "Korvane would show personalised ads with your consent.\nYou can change this later in the settings.";

    private GdprSdk() {}

    public static boolean isGDPRCountry() { return "inside".equals(AppSettings.get("consent.region")); }
    public static boolean canShowLocation() { return isGDPRCountry(); }
    public static boolean isShowedGDPR() { return Boolean.parseBoolean(STATE.get(SHOWN, "false")); }
    public static int getAdLevels() { return (int) STATE.number(LEVEL, 0); }

    public static void startGDPR() { showForm(); }
    public static void updateGDPR() { showForm(); }

    private static void showForm() {
        Overlay.show(FORM, new String[] {"Accept", "Decline"}, 0f, true, button -> {
            STATE.put(SHOWN, "true");
            STATE.put(LEVEL, Integer.toString(button == 0 ? FULL_CONSENT : DECLINED));
            Background.post(() -> onGDPRShowed(true));
        });
    }

    static native void onGDPRShowed(boolean shown);
}
