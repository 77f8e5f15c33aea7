package android.os;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ScheduledThreadPoolExecutor;

/**
 * Stand-in: only the main looper exists, one thread named "main" that runs what is posted to
 * it in order (delayed posts when due), as the app's UI thread.
 */
public final class Looper {
    private static final Looper MAIN = new Looper();

    final ScheduledThreadPoolExecutor executor;
    private volatile Thread thread;

    private Looper() {
        executor = new ScheduledThreadPoolExecutor(1, runnable -> {
            Thread made = new Thread(runnable, "main");
            made.setDaemon(true);
            thread = made;
            return made;
        });
    }

    public static Looper getMainLooper() {
        return MAIN;
    }

    public static Looper myLooper() {
        return MAIN.isCurrentThread() ? MAIN : null;
    }

    public boolean isCurrentThread() {
        return Thread.currentThread() == thread;
    }

    private final List<Throwable> failures = new ArrayList<>();

    synchronized void standInFailed(Throwable failure) {
        failures.add(failure);
    }

    /** Stand-in only: what was thrown by the work posted to this looper (a phone would crash). */
    public synchronized List<Throwable> standInFailures() {
        return new ArrayList<>(failures);
    }
}
