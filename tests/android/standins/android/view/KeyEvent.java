package android.view;

/** Stand-in: a key press. */
public class KeyEvent {
    public static final int ACTION_DOWN = 0;
    public static final int KEYCODE_BACK = 4;
    public static final int KEYCODE_VOLUME_UP = 24;

    private final int action;
    private final int code;
    private final int repeat;

    public KeyEvent(int action, int code) {
        this(action, code, 0);
    }

    private KeyEvent(int action, int code, int repeat) {
        this.action = action;
        this.code = code;
        this.repeat = repeat;
    }

    /** Stand-in only: the repeat of a key held down. */
    public static KeyEvent standInRepeat(int code, int repeat) {
        return new KeyEvent(ACTION_DOWN, code, repeat);
    }

    public final int getAction() {
        return action;
    }

    public final int getKeyCode() {
        return code;
    }

    public final int getRepeatCount() {
        return repeat;
    }
}
