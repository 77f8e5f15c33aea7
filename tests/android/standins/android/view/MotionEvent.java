package android.view;

/** Stand-in: a touch event with its pointers. */
public final class MotionEvent {
    public static final int ACTION_DOWN = 0;
    public static final int ACTION_UP = 1;
    public static final int ACTION_MOVE = 2;
    public static final int ACTION_CANCEL = 3;
    public static final int ACTION_POINTER_DOWN = 5;
    public static final int ACTION_POINTER_UP = 6;

    private final int action;
    private final int actionIndex;
    private final int[] ids;
    private final float[] xs;
    private final float[] ys;

    private MotionEvent(int action, int actionIndex, int[] ids, float[] xs, float[] ys) {
        this.action = action;
        this.actionIndex = actionIndex;
        this.ids = ids.clone();
        this.xs = xs.clone();
        this.ys = ys.clone();
    }

    /** Stand-in only: an event of `action` (masked) for the pointer at `actionIndex`. */
    public static MotionEvent standIn(int action, int actionIndex, int[] ids, float[] xs, float[] ys) {
        return new MotionEvent(action, actionIndex, ids, xs, ys);
    }

    public int getActionMasked() {
        return action;
    }

    public int getActionIndex() {
        return actionIndex;
    }

    public int getPointerCount() {
        return ids.length;
    }

    public int getPointerId(int pointerIndex) {
        return ids[pointerIndex];
    }

    public float getX(int pointerIndex) {
        return xs[pointerIndex];
    }

    public float getY(int pointerIndex) {
        return ys[pointerIndex];
    }
}
