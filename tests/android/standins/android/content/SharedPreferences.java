package android.content;

/** Stand-in: the parts of the preferences interface the app uses. */
public interface SharedPreferences {
    int getInt(String key, int defValue);

    boolean getBoolean(String key, boolean defValue);

    String getString(String key, String defValue);

    boolean contains(String key);

    Editor edit();

    /** Stand-in only: the keys each apply() wrote, one set per call, since the previous call. */
    java.util.List<java.util.Set<String>> standInTakeApplies();

    interface Editor {
        Editor putInt(String key, int value);

        Editor putBoolean(String key, boolean value);

        Editor putString(String key, String value);

        Editor remove(String key);

        boolean commit();

        void apply();
    }
}
