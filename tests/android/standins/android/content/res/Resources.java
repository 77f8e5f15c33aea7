package android.content.res;

import android.util.DisplayMetrics;

/** Stand-in: the display metrics of a 2x screen. */
public class Resources {
    private final DisplayMetrics metrics = new DisplayMetrics();

    public Resources() {
        metrics.density = 2f;
    }

    public DisplayMetrics getDisplayMetrics() {
        return metrics;
    }
}
