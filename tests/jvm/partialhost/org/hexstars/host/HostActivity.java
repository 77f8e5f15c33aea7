package org.hexstars.host;

import java.util.ArrayList;
import java.util.List;

/**
 * A host activity of an app that got the store contract partly wrong: the three saves are
 * there, getBool and getIntArr are missing, and getInt takes a long default. Records the calls
 * that reach it.
 */
public final class HostActivity {
    private static final List<String> CALLS = new ArrayList<>();

    private HostActivity() {}

    public static synchronized List<String> takeCalls() {
        List<String> taken = new ArrayList<>(CALLS);
        CALLS.clear();
        return taken;
    }

    public static synchronized void saveInt(String key, int value) {
        CALLS.add("saveInt " + key + " " + value);
    }

    public static synchronized void saveBool(String key, boolean value) {
        CALLS.add("saveBool " + key + " " + value);
    }

    public static synchronized void saveIntArr(String key, int[] data, int rows, int columns) {
        CALLS.add("saveIntArr " + key + " " + rows + "x" + columns);
    }

    public static synchronized int getInt(String key, long defaultValue) {
        CALLS.add("getInt " + key);
        return 99;
    }
}
