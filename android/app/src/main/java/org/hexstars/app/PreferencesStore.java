package org.hexstars.app;

import android.content.SharedPreferences;
import android.util.Log;

import java.util.LinkedHashMap;
import java.util.Map;

import org.hexstars.host.HostActivity;

/**
 * The host store on SharedPreferences. The game saves a game as several values in one call of
 * the library (a frame, a pause); they are held here and written by {@link #flush} after that
 * call as one edit with one apply(), so a crash never keeps part of a save. apply() hands the
 * write to the disk asynchronously, and Android completes it before the stopped process may be
 * killed. A value of the wrong type or a damaged array reads as the default, with a log line,
 * and is left as it is until the game saves over it.
 */
final class PreferencesStore implements HostActivity.Store {
    private static final String TAG = "hexstars";

    private final SharedPreferences preferences;
    /** Values saved since the last flush, in order; reads see them before the preferences. */
    private final Map<String, Object> pending = new LinkedHashMap<>();

    PreferencesStore(SharedPreferences preferences) {
        this.preferences = preferences;
    }

    @Override
    public synchronized void saveInt(String key, int value) {
        pending.put(key, value);
    }

    @Override
    public synchronized void saveBool(String key, boolean value) {
        pending.put(key, value);
    }

    @Override
    public synchronized void saveIntArr(String key, int[] data, int rows, int columns) {
        if (data == null || data.length != rows * columns) {
            Log.w(TAG, "store: " + key + " not saved: " + (data == null ? 0 : data.length) + " values for "
                    + rows + "x" + columns);
            return;
        }
        pending.put(key, ShapedInts.encode(data, rows, columns));
    }

    /** Writes what was saved since the last call as one edit and one apply(); nothing when nothing was. */
    synchronized void flush() {
        if (pending.isEmpty()) return;
        SharedPreferences.Editor editor = preferences.edit();
        for (Map.Entry<String, Object> entry : pending.entrySet()) {
            Object value = entry.getValue();
            if (value instanceof Integer) {
                editor.putInt(entry.getKey(), (Integer) value);
            } else if (value instanceof Boolean) {
                editor.putBoolean(entry.getKey(), (Boolean) value);
            } else {
                editor.putString(entry.getKey(), (String) value);
            }
        }
        editor.apply();
        pending.clear();
    }

    @Override
    public synchronized int getInt(String key, int defaultValue) {
        Object saved = pending.get(key);
        if (saved instanceof Integer) return (Integer) saved;
        try {
            if (saved == null) return preferences.getInt(key, defaultValue);
        } catch (ClassCastException e) {
            // Logged below, as a pending value of another type is.
        }
        Log.w(TAG, "store: " + key + " is not an int; reading " + defaultValue);
        return defaultValue;
    }

    @Override
    public synchronized boolean getBool(String key, boolean defaultValue) {
        Object saved = pending.get(key);
        if (saved instanceof Boolean) return (Boolean) saved;
        try {
            if (saved == null) return preferences.getBoolean(key, defaultValue);
        } catch (ClassCastException e) {
            // Logged below, as a pending value of another type is.
        }
        Log.w(TAG, "store: " + key + " is not a boolean; reading " + defaultValue);
        return defaultValue;
    }

    @Override
    public synchronized int[] getIntArr(String key, int rows, int columns) {
        Object saved = pending.get(key);
        String text;
        if (saved != null) {
            text = saved instanceof String ? (String) saved : "";
        } else {
            try {
                text = preferences.getString(key, null);
            } catch (ClassCastException e) {
                text = "";
            }
        }
        if (text == null) return null;
        int[] values = ShapedInts.decode(text, rows, columns);
        if (values == null) Log.w(TAG, "store: " + key + " does not hold " + rows + "x" + columns + " values; none read");
        return values;
    }
}
