// The game service: always signed in on the desktop. Scores and achievements are kept in
// game-services.properties in the writable directory; its screens are a message in the
// window. Answers come from the Java side's own thread.
package com.korvane.game;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;

public final class GameServiceLibrary {
    private static final StateFile STATE = new StateFile("game-services.properties");
    private static final String SCORE = "score.";
    private static final String ACHIEVEMENT = "achievement.";
    private static final String[] OK = {"OK"};

    private GameServiceLibrary() {}

    public static boolean isGooglePlayServicesAvailable() { return true; }
    public static boolean isConnected() { return true; }
    public static void reConnectGameService() { Background.post(GameServiceLibrary::onGameServiceConnected); }
    public static void connectForcely() { Background.post(GameServiceLibrary::onGameServiceConnected); }

    // A board keeps its best score.
    public static void submitScore(String board, int score) {
        if (score > STATE.number(SCORE + board, Long.MIN_VALUE)) {
            STATE.put(SCORE + board, Integer.toString(score));
        }
    }

    public static void showLeaderboard(String board) {
        long best = STATE.number(SCORE + board, -1);
        String text = "Leaderboard " + board + "\n\n" + (best < 0 ? "No score yet." : "Your best: " + best);
        Overlay.show(text, OK, 0f, true, button -> Background.post(() -> onLeaderboardShowed(true)));
    }

    public static void unlockAchievement(String id) { STATE.put(ACHIEVEMENT + id, "1"); }
    public static void incrementAchievement(String id, int steps) { unlockAchievement(id); }

    public static void showAchievement() {
        List<String> unlocked = unlocked();
        String text = "Achievements\n\n"
                + (unlocked.isEmpty() ? "None unlocked yet." : unlocked.size() + " unlocked: " + String.join(", ", unlocked));
        Overlay.show(text, OK, 0f, true, button -> Background.post(() -> onAchievementShowed(true)));
    }

    // "id|1,id|1": the unlocked achievements.
    public static void getAchievementInfos() {
        List<String> entries = new ArrayList<>();
        for (String id : unlocked()) {
            entries.add(id + "|1");
        }
        String infos = String.join(",", entries);
        Background.post(() -> onAchievementInfosCallback(infos));
    }

    public static String getTopScore(String board) { return STATE.get(SCORE + board, "0"); }
    public static String getLeaderboardRank(String board) { return STATE.get(SCORE + board, null) == null ? "" : "1"; }
    public static void sendActivityEvent(String name, int value) {
        EventLog.write(name, List.of(Map.entry("value", Integer.toString(value))));
    }

    private static List<String> unlocked() {
        List<String> ids = new ArrayList<>();
        for (String key : new TreeMap<>(STATE.all()).keySet().stream().map(Object::toString).toList()) {
            if (key.startsWith(ACHIEVEMENT)) {
                ids.add(key.substring(ACHIEVEMENT.length()));
            }
        }
        return ids;
    }

    static native void onFinish();
    static native void onUnFinished();
    static native void onGameServiceConnected();
    static native void onAchievementInfosCallback(String infos);
    static native void onAchievementShowed(boolean shown);
    static native void onLeaderboardShowed(boolean shown);
}
