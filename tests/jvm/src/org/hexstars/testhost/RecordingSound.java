package org.hexstars.testhost;

import java.util.ArrayList;
import java.util.List;

import org.hexstars.host.HostSound;

/** The host's sound player: records the asset paths it is asked to play, in order. */
public final class RecordingSound implements HostSound.Player {
    private final List<String> played = new ArrayList<>();
    private boolean throwing;

    public synchronized List<String> takePlayed() {
        List<String> taken = new ArrayList<>(played);
        played.clear();
        return taken;
    }

    /** A player whose sound pool fails: each play records, then throws. */
    public synchronized void setThrowing(boolean on) {
        throwing = on;
    }

    @Override
    public synchronized void playEffect(String assetPath) {
        played.add(assetPath);
        if (throwing) throw new IllegalStateException("sound pool gone");
    }
}
