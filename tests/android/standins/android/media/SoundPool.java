package android.media;

import android.os.Handler;
import android.os.Looper;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

/**
 * Stand-in: a sound pool that "decodes" a loaded file in a short while and then reports it on
 * the main thread, as the real one reports to the thread it was made on. Plays of a sample not
 * loaded yet fail (stream 0), as on a phone. A file that does not exist loads as sample 0.
 * Loads and plays are recorded by file path.
 */
public class SoundPool {
    /** How long a stand-in load takes. */
    static final long LOAD_MILLIS = 30;

    private static final List<String> LOADS = new ArrayList<>();
    private static final List<String> PLAYS = new ArrayList<>();

    private final Handler main = new Handler(Looper.getMainLooper());
    private final Map<Integer, String> paths = new HashMap<>();
    private final Map<Integer, Boolean> ready = new HashMap<>();
    private OnLoadCompleteListener listener;
    private int nextSample = 1;
    private int nextStream = 1;
    private boolean released;

    public interface OnLoadCompleteListener {
        void onLoadComplete(SoundPool soundPool, int sampleId, int status);
    }

    SoundPool() {}

    public static class Builder {
        public Builder setMaxStreams(int maxStreams) {
            return this;
        }

        public Builder setAudioAttributes(AudioAttributes attributes) {
            return this;
        }

        public SoundPool build() {
            return new SoundPool();
        }
    }

    public void setOnLoadCompleteListener(OnLoadCompleteListener listener) {
        this.listener = listener;
    }

    public synchronized int load(String path, int priority) {
        if (released || !new java.io.File(path).isFile()) return 0;
        int sample = nextSample++;
        paths.put(sample, path);
        record(LOADS, path);
        main.postDelayed(() -> {
            synchronized (this) {
                if (released) return;
                ready.put(sample, true);
            }
            if (listener != null) listener.onLoadComplete(this, sample, 0);
        }, LOAD_MILLIS);
        return sample;
    }

    public synchronized int play(int soundID, float leftVolume, float rightVolume, int priority, int loop, float rate) {
        if (released || !ready.containsKey(soundID)) return 0;
        record(PLAYS, paths.get(soundID));
        return nextStream++;
    }

    public synchronized void release() {
        released = true;
    }

    private static void record(List<String> list, String path) {
        synchronized (LOADS) {
            list.add(path);
        }
    }

    /** Stand-in only: file paths loaded since the previous call. */
    public static List<String> standInTakeLoads() {
        return take(LOADS);
    }

    /** Stand-in only: file paths played since the previous call. */
    public static List<String> standInTakePlays() {
        return take(PLAYS);
    }

    private static List<String> take(List<String> list) {
        synchronized (LOADS) {
            List<String> taken = new ArrayList<>(list);
            list.clear();
            return taken;
        }
    }
}
