package android.view;

import android.content.Context;
import android.os.Handler;
import android.os.Looper;

/** Stand-in: a view with a size; posts run on the main thread. */
public class View {
    private final Context context;
    private final Handler main = new Handler(Looper.getMainLooper());
    private volatile int width;
    private volatile int height;

    public View(Context context) {
        this.context = context;
    }

    public final Context getContext() {
        return context;
    }

    public final int getWidth() {
        return width;
    }

    public final int getHeight() {
        return height;
    }

    public boolean post(Runnable action) {
        return main.post(action);
    }

    public boolean postDelayed(Runnable action, long delayMillis) {
        return main.postDelayed(action, delayMillis);
    }

    public boolean removeCallbacks(Runnable action) {
        main.removeCallbacks(action);
        return true;
    }

    public boolean onTouchEvent(MotionEvent event) {
        return false;
    }

    /** Stand-in only: the layout gave the view this size. */
    protected void standInLayout(int newWidth, int newHeight) {
        width = newWidth;
        height = newHeight;
    }

    /** Stand-in only: the window let go of the view. */
    public void standInDetach() {}
}
