// The attribution service on the desktop: its events go to events.log as "attribution".
package com.vorn.gamesdk.AttrSdk;

import com.korvane.game.EventLog;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;

public final class AttrSdk {
    private AttrSdk() {}

    public static void logEvent(String name) {
        EventLog.write(EventLog.ATTRIBUTION, List.of(Map.entry("event", name)));
    }

    public static void trackEvent(String name, HashMap<String, Object> params) {
        List<Map.Entry<String, String>> pairs = new ArrayList<>();
        pairs.add(Map.entry("event", name));
        new TreeMap<>(params).forEach((key, value) -> pairs.add(Map.entry(key, String.valueOf(value))));
        EventLog.write(EventLog.ATTRIBUTION, pairs);
    }
}
