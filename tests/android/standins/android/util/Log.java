package android.util;

import java.util.ArrayList;
import java.util.List;

/** Stand-in: the system log, kept as lines "LEVEL/tag: message" that a test can read. */
public final class Log {
    private static final List<String> LINES = new ArrayList<>();

    private Log() {}

    public static int i(String tag, String msg) {
        return add("I", tag, msg);
    }

    public static int w(String tag, String msg) {
        return add("W", tag, msg);
    }

    public static int e(String tag, String msg) {
        return add("E", tag, msg);
    }

    private static synchronized int add(String level, String tag, String msg) {
        LINES.add(level + "/" + tag + ": " + msg);
        if (System.getenv("HEXSTARS_TEST_LOG") != null) System.out.println(level + "/" + tag + ": " + msg);
        return msg.length();
    }

    /** Stand-in only: the lines logged since the previous call. */
    public static synchronized List<String> standInTake() {
        List<String> taken = new ArrayList<>(LINES);
        LINES.clear();
        return taken;
    }
}
