// The remote player-data store on the desktop holds nothing: posts succeed, fetches find
// no data (code 404), rank data is a setting and values are the "remote." settings;
// results come from the Java side's own thread.
package com.vorn.gamesdk.RemoteData;

import com.korvane.game.AppSettings;
import com.korvane.game.Background;
import com.korvane.game.sdk.OrvelloDelegate;
import com.vorn.gamesdk.BaseSdk.GameEngineAdapter;
import java.util.Base64;
import java.util.TreeMap;

public final class RemoteDataSdk {
    static final int NOT_FOUND = 404;

    private RemoteDataSdk() {}

    public static void postUserData(String a, String b, String c, String d, String e, TreeMap<String, String> rank) {
        Background.post(() -> GameEngineAdapter.onPostUserDataNative(true));
    }

    public static String getUid() { return AppSettings.get("app.pseudo_id"); }

    public static void getUserDataByUid(String uid) {
        Background.post(() -> GameEngineAdapter.onGetUserDataNative(false, NOT_FOUND));
    }

    // The rank data is the setting "remote.rank_data" in Base64 (empty by default).
    public static void getRankData(int from, int count, boolean mine) {
        String text = OrvelloDelegate.getRemoteStringValue("rank_data").trim();
        byte[] data;
        try {
            data = Base64.getDecoder().decode(text);
        } catch (IllegalArgumentException e) {
            data = new byte[0];
        }
        byte[] answer = text.equals("null") ? null : data;
        Background.post(() -> GameEngineAdapter.onGetRankDataNative(true, 0, answer));
    }

    public static void getEventStatus() {
        Background.post(() -> GameEngineAdapter.onGetEventStatusNative(false, NOT_FOUND, new byte[0]));
    }

    public static void deleteUserData(String uid) {
        Background.post(() -> GameEngineAdapter.onDeleteUserDataNative(true, 0));
    }

    public static int getIntValue(String key) { return OrvelloDelegate.getRemoteIntValue(key); }
    public static long getLongValue(String key) { return AppSettings.number(AppSettings.REMOTE_PREFIX + key, 0); }
    public static boolean getBooleanValue(String key) { return OrvelloDelegate.getRemoteBoolValue(key); }
    public static String getStringValue(String key) { return OrvelloDelegate.getRemoteStringValue(key); }
    public static String getProperty(String key) { return AppSettings.get(key); }

    public static double getDoubleValue(String key) {
        try {
            return Double.parseDouble(OrvelloDelegate.getRemoteStringValue(key).trim());
        } catch (NumberFormatException e) {
            return 0;
        }
    }
}
