package org.hexstars.host;

/**
 * The host class that plays the game's sound effects (on Android, with a SoundPool that loads
 * each file from the assets at its first play and keeps it).
 */
public final class HostSound {
    /**
     * Plays sound effects once each. The game calls it on the GL rendering thread, in the
     * middle of a frame: loading and playing must not wait for the UI thread.
     */
    public interface Player {
        /** Plays the effect at an asset path such as "sound/button.mp3" once, not looping. */
        void playEffect(String assetPath);
    }

    private static volatile Player player;

    private HostSound() {}

    public static synchronized void setPlayer(Player newPlayer) {
        player = newPlayer;
    }

    /** Forgets `old` if it is still the one set (a newer activity may have set its own since). */
    public static synchronized void releasePlayer(Player old) {
        if (player == old) player = null;
    }

    public static void playEffect(String assetPath) {
        Player p = player;
        if (p != null) p.playEffect(assetPath);
    }
}
