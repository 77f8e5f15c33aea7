package org.hexstars.app;

import android.media.AudioAttributes;
import android.media.SoundPool;
import android.util.Log;

import java.io.File;
import java.util.Arrays;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;

import org.hexstars.host.HostSound;

/**
 * Sound effects on a SoundPool, loaded from the copied asset files (a file on disk always
 * opens; an APK entry opens as a descriptor only when it is stored uncompressed). Every sound
 * of the game is loaded once at start; a play asked for while its file still loads starts when
 * the load completes. The game asks on the GL thread; loads complete on the thread that made
 * the pool (the UI thread). Neither waits for the other beyond this object's short lock.
 */
final class SoundPoolPlayer implements HostSound.Player, SoundPool.OnLoadCompleteListener {
    /** The asset folder holding the game's sounds. */
    static final String SOUND_FOLDER = "sound";

    private static final String TAG = "hexstars";
    private static final int STREAMS = 8;

    private final SoundPool pool;
    private final Map<String, Integer> samples = new HashMap<>();
    private final Set<Integer> loaded = new HashSet<>();
    /** Plays asked for while a sample loads, by sample: they start when its load completes. */
    private final Map<Integer, Integer> waiting = new HashMap<>();
    private final Set<String> failed = new HashSet<>();
    private File assetRoot;
    private boolean released;

    /** UI thread. */
    SoundPoolPlayer() {
        AudioAttributes attributes = new AudioAttributes.Builder()
                .setUsage(AudioAttributes.USAGE_GAME)
                .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
                .build();
        pool = new SoundPool.Builder().setMaxStreams(STREAMS).setAudioAttributes(attributes).build();
        pool.setOnLoadCompleteListener(this);
    }

    /** GL thread, once the assets are in `root`: loads every sound file in its sound folder. */
    synchronized void preload(File root) {
        assetRoot = root;
        String[] names = new File(root, SOUND_FOLDER).list();
        if (names == null) {
            Log.w(TAG, "sound: no folder " + new File(root, SOUND_FOLDER));
            return;
        }
        Arrays.sort(names);
        for (String name : names) load(SOUND_FOLDER + "/" + name);
    }

    /** GL thread. */
    @Override
    public synchronized void playEffect(String assetPath) {
        if (released || assetRoot == null || failed.contains(assetPath)) return;
        Integer sample = samples.get(assetPath);
        if (sample == null) sample = load(assetPath);
        if (sample == null) return;
        if (loaded.contains(sample)) {
            pool.play(sample, 1f, 1f, 0, 0, 1f);
        } else {
            Integer asked = waiting.get(sample);
            waiting.put(sample, asked == null ? 1 : asked + 1);
        }
    }

    /** The sample loading from the file at `assetPath`; null (logged once) when there is none. */
    private Integer load(String assetPath) {
        File file = new File(assetRoot, assetPath);
        int sample = released || !file.isFile() ? 0 : pool.load(file.getPath(), 1);
        if (sample == 0) {
            if (!released) Log.w(TAG, "sound: cannot load " + assetPath);
            failed.add(assetPath);
            return null;
        }
        samples.put(assetPath, sample);
        return sample;
    }

    /** The pool's thread (the UI thread). */
    @Override
    public synchronized void onLoadComplete(SoundPool soundPool, int sample, int status) {
        if (released) return;
        if (status != 0) {
            Log.w(TAG, "sound: sample " + sample + " failed to load (status " + status + ")");
            waiting.remove(sample);
            for (Map.Entry<String, Integer> entry : samples.entrySet()) {
                if (entry.getValue() == sample) failed.add(entry.getKey());
            }
            return;
        }
        loaded.add(sample);
        Integer asked = waiting.remove(sample);
        for (int i = 0; asked != null && i < asked; i++) pool.play(sample, 1f, 1f, 0, 0, 1f);
    }

    /** UI thread, when the activity goes: later plays are dropped. */
    synchronized void release() {
        released = true;
        pool.release();
    }
}
