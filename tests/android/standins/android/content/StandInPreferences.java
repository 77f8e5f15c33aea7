package android.content;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.TreeSet;
import java.util.Properties;

/**
 * Stand-in only: preferences kept in a properties file, so that a later process (the app
 * started again) reads what an earlier one wrote. Typed as the real ones are: reading a value
 * as another type throws ClassCastException. Each apply() is recorded as the keys it wrote.
 */
final class StandInPreferences implements SharedPreferences {
    private final File file;
    private final Map<String, Object> values = new HashMap<>();
    private final List<Set<String>> applies = new ArrayList<>();

    StandInPreferences(File file) {
        this.file = file;
        Properties stored = new Properties();
        if (file.exists()) {
            try (InputStream in = new FileInputStream(file)) {
                stored.load(in);
            } catch (IOException e) {
                throw new IllegalStateException("preferences unreadable: " + file, e);
            }
        }
        for (String key : stored.stringPropertyNames()) values.put(key, decode(stored.getProperty(key)));
    }

    /** "i:5", "b:true", "s:text". */
    static Object decode(String text) {
        String body = text.substring(2);
        switch (text.charAt(0)) {
            case 'i':
                return Integer.valueOf(body);
            case 'b':
                return Boolean.valueOf(body);
            default:
                return body;
        }
    }

    static String encode(Object value) {
        if (value instanceof Integer) return "i:" + value;
        if (value instanceof Boolean) return "b:" + value;
        return "s:" + value;
    }

    @Override
    public synchronized int getInt(String key, int defValue) {
        Object value = values.get(key);
        return value == null ? defValue : (Integer) value;
    }

    @Override
    public synchronized boolean getBoolean(String key, boolean defValue) {
        Object value = values.get(key);
        return value == null ? defValue : (Boolean) value;
    }

    @Override
    public synchronized String getString(String key, String defValue) {
        Object value = values.get(key);
        return value == null ? defValue : (String) value;
    }

    @Override
    public synchronized boolean contains(String key) {
        return values.containsKey(key);
    }

    @Override
    public Editor edit() {
        return new StandInEditor();
    }

    @Override
    public synchronized List<Set<String>> standInTakeApplies() {
        List<Set<String>> taken = new ArrayList<>(applies);
        applies.clear();
        return taken;
    }

    private synchronized void write(Map<String, Object> changes) {
        for (Map.Entry<String, Object> change : changes.entrySet()) {
            if (change.getValue() == null) {
                values.remove(change.getKey());
            } else {
                values.put(change.getKey(), change.getValue());
            }
        }
        Properties stored = new Properties();
        for (Map.Entry<String, Object> entry : values.entrySet()) stored.setProperty(entry.getKey(), encode(entry.getValue()));
        file.getParentFile().mkdirs();
        try (OutputStream out = new FileOutputStream(file)) {
            stored.store(out, null);
        } catch (IOException e) {
            throw new IllegalStateException("preferences unwritable: " + file, e);
        }
    }

    private final class StandInEditor implements Editor {
        private final Map<String, Object> changes = new HashMap<>();

        @Override
        public Editor putInt(String key, int value) {
            changes.put(key, value);
            return this;
        }

        @Override
        public Editor putBoolean(String key, boolean value) {
            changes.put(key, value);
            return this;
        }

        @Override
        public Editor putString(String key, String value) {
            changes.put(key, value);
            return this;
        }

        @Override
        public Editor remove(String key) {
            changes.put(key, null);
            return this;
        }

        @Override
        public boolean commit() {
            write(changes);
            return true;
        }

        @Override
        public void apply() {
            synchronized (StandInPreferences.this) {
                applies.add(new TreeSet<>(changes.keySet()));
                write(changes);
            }
        }
    }
}
