package org.hexstars.app;

import android.content.res.AssetFileDescriptor;
import android.content.res.AssetManager;
import android.media.AudioAttributes;
import android.media.SoundPool;
import android.util.Log;

import java.io.IOException;
import java.util.HashMap;
import java.util.HashSet;
import java.util.Map;
import java.util.Set;

import org.hexstars.host.HostSound;

/**
 * Sound effects on a SoundPool. Each file is loaded from the APK's assets on its first play and
 * played once its load completes; later plays of it start at once. The game asks on the GL
 * thread; loads complete on the thread that made the pool (the UI thread). Neither waits for
 * the other beyond this object's short lock.
 */
final class SoundPoolPlayer implements HostSound.Player, SoundPool.OnLoadCompleteListener {
    private static final String TAG = "hexstars";
    private static final int STREAMS = 8;

    private final AssetManager assets;
    private final SoundPool pool;
    private final Map<String, Integer> samples = new HashMap<>();
    private final Set<Integer> loaded = new HashSet<>();
    /** Plays asked for while a sample loads, by sample: they start when its load completes. */
    private final Map<Integer, Integer> waiting = new HashMap<>();
    private final Set<String> failed = new HashSet<>();
    private boolean released;

    /** UI thread. */
    SoundPoolPlayer(AssetManager assets) {
        this.assets = assets;
        AudioAttributes attributes = new AudioAttributes.Builder()
                .setUsage(AudioAttributes.USAGE_GAME)
                .setContentType(AudioAttributes.CONTENT_TYPE_SONIFICATION)
                .build();
        pool = new SoundPool.Builder().setMaxStreams(STREAMS).setAudioAttributes(attributes).build();
        pool.setOnLoadCompleteListener(this);
    }

    /** GL thread. */
    @Override
    public synchronized void playEffect(String assetPath) {
        if (released || failed.contains(assetPath)) return;
        Integer sample = samples.get(assetPath);
        if (sample == null) {
            // MP3 and WAV assets are stored uncompressed in the APK, so they open as descriptors.
            try (AssetFileDescriptor file = assets.openFd(assetPath)) {
                sample = pool.load(file, 1);
            } catch (IOException e) {
                Log.w(TAG, "sound: cannot open " + assetPath + ": " + e.getMessage());
                failed.add(assetPath);
                return;
            }
            samples.put(assetPath, sample);
        }
        if (loaded.contains(sample)) {
            pool.play(sample, 1f, 1f, 0, 0, 1f);
        } else {
            Integer asked = waiting.get(sample);
            waiting.put(sample, asked == null ? 1 : asked + 1);
        }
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
