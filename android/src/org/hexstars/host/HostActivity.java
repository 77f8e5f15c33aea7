package org.hexstars.host;

/**
 * The host class whose static methods the game calls to keep its stored values. The
 * application supplies the storage (on Android, SharedPreferences) through {@link #setStore}.
 * Until a store is set, saves are dropped and reads give the default they were asked with.
 */
public final class HostActivity {
    /**
     * The storage behind the static store methods. The game calls every method on the GL
     * rendering thread, in the middle of a frame: none may wait for the UI thread, and a slow
     * write should be handed off (SharedPreferences' apply() does).
     */
    public interface Store {
        void saveInt(String key, int value);

        void saveBool(String key, boolean value);

        int getInt(String key, int defaultValue);

        boolean getBool(String key, boolean defaultValue);

        void saveIntArr(String key, int[] data, int rows, int columns);

        /** The stored array, or null when the key was never written. */
        int[] getIntArr(String key, int rows, int columns);
    }

    private static volatile Store store;

    private HostActivity() {}

    public static void setStore(Store newStore) {
        store = newStore;
    }

    public static void saveInt(String key, int value) {
        Store s = store;
        if (s != null) s.saveInt(key, value);
    }

    public static void saveBool(String key, boolean value) {
        Store s = store;
        if (s != null) s.saveBool(key, value);
    }

    public static int getInt(String key, int defaultValue) {
        Store s = store;
        return s != null ? s.getInt(key, defaultValue) : defaultValue;
    }

    public static boolean getBool(String key, boolean defaultValue) {
        Store s = store;
        return s != null ? s.getBool(key, defaultValue) : defaultValue;
    }

    public static void saveIntArr(String key, int[] data, int rows, int columns) {
        Store s = store;
        if (s != null) s.saveIntArr(key, data, rows, columns);
    }

    public static int[] getIntArr(String key, int rows, int columns) {
        Store s = store;
        return s != null ? s.getIntArr(key, rows, columns) : null;
    }
}
