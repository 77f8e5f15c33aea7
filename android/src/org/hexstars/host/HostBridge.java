package org.hexstars.host;

/**
 * The host class whose static methods the game calls for what it leaves to the application:
 * the page of more games, the about page, ending the app, and the music switch.
 */
public final class HostBridge {
    /**
     * What the application does for each bridge call. The game calls every method on the GL
     * rendering thread, in the middle of a frame: a dialog, a link or finishing the activity
     * must be posted to the UI thread, not waited for (the UI thread itself waits for the GL
     * thread when the activity pauses).
     */
    public interface Actions {
        void moreGame();

        void about();

        void exitGame();

        boolean isMusicOn();
    }

    private static volatile Actions actions;

    private HostBridge() {}

    public static synchronized void setActions(Actions newActions) {
        actions = newActions;
    }

    /** Forgets `old` if it is still the one set (a newer activity may have set its own since). */
    public static synchronized void releaseActions(Actions old) {
        if (actions == old) actions = null;
    }

    public static void moreGame() {
        Actions a = actions;
        if (a != null) a.moreGame();
    }

    public static void about() {
        Actions a = actions;
        if (a != null) a.about();
    }

    public static void exitGame() {
        Actions a = actions;
        if (a != null) a.exitGame();
    }

    /** Whether sound is switched on in the host; on when the application set no actions. */
    public static boolean isJniMusicOpen() {
        Actions a = actions;
        return a == null || a.isMusicOn();
    }
}
