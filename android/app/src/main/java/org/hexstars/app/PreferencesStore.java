package org.hexstars.app;

import android.content.SharedPreferences;
import android.util.Log;

import org.hexstars.host.HostActivity;

/**
 * The host store on SharedPreferences. Writes are applied asynchronously (the GL thread never
 * waits for the disk; Android completes them before the process may be killed). A value of
 * the wrong type or a damaged array reads as the default, with a log line, and is left as it
 * is until the game saves over it.
 */
final class PreferencesStore implements HostActivity.Store {
    private static final String TAG = "hexstars";

    private final SharedPreferences preferences;

    PreferencesStore(SharedPreferences preferences) {
        this.preferences = preferences;
    }

    @Override
    public void saveInt(String key, int value) {
        preferences.edit().putInt(key, value).apply();
    }

    @Override
    public void saveBool(String key, boolean value) {
        preferences.edit().putBoolean(key, value).apply();
    }

    @Override
    public int getInt(String key, int defaultValue) {
        try {
            return preferences.getInt(key, defaultValue);
        } catch (ClassCastException e) {
            Log.w(TAG, "store: " + key + " is not an int; reading " + defaultValue);
            return defaultValue;
        }
    }

    @Override
    public boolean getBool(String key, boolean defaultValue) {
        try {
            return preferences.getBoolean(key, defaultValue);
        } catch (ClassCastException e) {
            Log.w(TAG, "store: " + key + " is not a boolean; reading " + defaultValue);
            return defaultValue;
        }
    }

    @Override
    public void saveIntArr(String key, int[] data, int rows, int columns) {
        if (data == null || data.length != rows * columns) {
            Log.w(TAG, "store: " + key + " not saved: " + (data == null ? 0 : data.length) + " values for "
                    + rows + "x" + columns);
            return;
        }
        preferences.edit().putString(key, ShapedInts.encode(data, rows, columns)).apply();
    }

    @Override
    public int[] getIntArr(String key, int rows, int columns) {
        String text;
        try {
            text = preferences.getString(key, null);
        } catch (ClassCastException e) {
            text = "";
        }
        if (text == null) return null;
        int[] values = ShapedInts.decode(text, rows, columns);
        if (values == null) Log.w(TAG, "store: " + key + " does not hold " + rows + "x" + columns + " values; none read");
        return values;
    }
}
