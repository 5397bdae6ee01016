// The desktop's stand-in for the phone's parameter bundle: the typed setters that the
// analytics bridge calls, keeping the values in order.
package android.os;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

public final class Bundle {
    private final Map<String, Object> values = new LinkedHashMap<>();

    public Bundle() {}

    public void putInt(String key, int value) { values.put(key, value); }
    public void putString(String key, String value) { values.put(key, value); }
    public void putBoolean(String key, boolean value) { values.put(key, value); }
    public void putDouble(String key, double value) { values.put(key, value); }

    public List<Map.Entry<String, String>> entries() {
        List<Map.Entry<String, String>> pairs = new ArrayList<>();
        values.forEach((key, value) -> pairs.add(Map.entry(key, String.valueOf(value))));
        return pairs;
    }
}
