package android.os;

import java.util.ArrayList;
import java.util.IdentityHashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ScheduledFuture;
import java.util.concurrent.TimeUnit;

/** Stand-in: posts to a looper's thread; callbacks can be removed until they run. */
public class Handler {
    private final Looper looper;
    private final Map<Runnable, List<ScheduledFuture<?>>> pending = new IdentityHashMap<>();

    public Handler(Looper looper) {
        this.looper = looper;
    }

    public final Looper getLooper() {
        return looper;
    }

    public final boolean post(Runnable r) {
        return postDelayed(r, 0);
    }

    public final synchronized boolean postDelayed(Runnable r, long delayMillis) {
        List<ScheduledFuture<?>> futures = pending.computeIfAbsent(r, key -> new ArrayList<>());
        ScheduledFuture<?>[] self = new ScheduledFuture<?>[1];
        self[0] = looper.executor.schedule(() -> {
            synchronized (this) {
                List<ScheduledFuture<?>> left = pending.get(r);
                if (left != null) {
                    left.remove(self[0]);
                    if (left.isEmpty()) pending.remove(r);
                }
            }
            try {
                r.run();
            } catch (Throwable t) {
                looper.standInFailed(t);
            }
        }, Math.max(0, delayMillis), TimeUnit.MILLISECONDS);
        futures.add(self[0]);
        return true;
    }

    public final synchronized void removeCallbacks(Runnable r) {
        List<ScheduledFuture<?>> futures = pending.remove(r);
        if (futures == null) return;
        for (ScheduledFuture<?> future : futures) future.cancel(false);
    }
}
