package org.hexstars.host;

import java.util.ArrayList;
import java.util.List;

/**
 * A bridge class with about missing and the music switch answering an int instead of a
 * boolean. Records the calls that reach it.
 */
public final class HostBridge {
    private static final List<String> CALLS = new ArrayList<>();

    private HostBridge() {}

    public static synchronized List<String> takeCalls() {
        List<String> taken = new ArrayList<>(CALLS);
        CALLS.clear();
        return taken;
    }

    public static synchronized void moreGame() {
        CALLS.add("moreGame");
    }

    public static synchronized void exitGame() {
        CALLS.add("exitGame");
    }

    public static synchronized int isJniMusicOpen() {
        CALLS.add("isJniMusicOpen");
        return 1;
    }
}
