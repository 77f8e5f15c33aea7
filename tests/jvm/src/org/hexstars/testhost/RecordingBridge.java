package org.hexstars.testhost;

import java.util.ArrayList;
import java.util.List;

import org.hexstars.host.HostBridge;

/** The host's bridge actions, recorded by method name, with a music switch the test sets. */
public final class RecordingBridge implements HostBridge.Actions {
    private final List<String> calls = new ArrayList<>();
    private boolean musicOn = true;

    public synchronized List<String> takeCalls() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }

    public synchronized void setMusicOn(boolean on) {
        musicOn = on;
    }

    @Override
    public synchronized void moreGame() {
        calls.add("moreGame");
    }

    @Override
    public synchronized void about() {
        calls.add("about");
    }

    @Override
    public synchronized void exitGame() {
        calls.add("exitGame");
    }

    @Override
    public synchronized boolean isMusicOn() {
        calls.add("isJniMusicOpen");
        return musicOn;
    }
}
