package android.view;

import android.content.Context;
import android.os.Handler;
import android.os.Looper;

/** Stand-in: a view with a size and padding; posts run on the main thread. */
public class View {
    public interface OnApplyWindowInsetsListener {
        WindowInsets onApplyWindowInsets(View v, WindowInsets insets);
    }

    private final Context context;
    private final Handler main = new Handler(Looper.getMainLooper());
    private volatile int width;
    private volatile int height;
    private int[] padding = new int[4];
    private OnApplyWindowInsetsListener insetsListener;
    private int clicks;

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

    public boolean performClick() {
        clicks++;
        return false;
    }

    public void setPadding(int left, int top, int right, int bottom) {
        padding = new int[] {left, top, right, bottom};
    }

    public int getPaddingLeft() {
        return padding[0];
    }

    public int getPaddingTop() {
        return padding[1];
    }

    public int getPaddingRight() {
        return padding[2];
    }

    public int getPaddingBottom() {
        return padding[3];
    }

    public void setOnApplyWindowInsetsListener(OnApplyWindowInsetsListener listener) {
        insetsListener = listener;
    }

    public WindowInsets dispatchApplyWindowInsets(WindowInsets insets) {
        return insetsListener != null ? insetsListener.onApplyWindowInsets(this, insets) : insets;
    }

    /** Stand-in only: calls of performClick so far. */
    public int standInClicks() {
        return clicks;
    }

    /** Stand-in only: the layout gave the view this size. */
    public void standInLayout(int newWidth, int newHeight) {
        width = newWidth;
        height = newHeight;
    }

    /** Stand-in only: the window let go of the view. */
    public void standInDetach() {}
}
