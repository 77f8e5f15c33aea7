package org.hexstars.engine;

/**
 * The Java side of the engine's renderer. A host calls these from its GL rendering thread
 * (on Android: from a GLSurfaceView.Renderer and the view's input handlers, queued to that
 * thread). The native library must be loaded first with System.loadLibrary("hexstars").
 */
public final class HexstarsRenderer {
    /** Android's key code of the back key. */
    public static final int KEYCODE_BACK = 4;
    /**
     * Added to a key code passed to nativeKeyDown: the key was pressed with Shift. Android's
     * key codes stay far below it, so a plain key code means no Shift.
     */
    public static final int SHIFTED = 1 << 16;

    private HexstarsRenderer() {}

    /**
     * The folder on the file system holding the game's assets (pic/, sound/, fonts/,
     * strings.xml), e.g. the app's extracted copy of its APK assets. Call before the first
     * nativeInit.
     */
    public static native void nativeSetAssetRoot(String folder);

    /**
     * The file in the app's private storage where the engine keeps its settings (the prop
     * counts). Call before the first nativeInit; without it those values last only for the
     * process.
     */
    public static native void nativeSetSettingsFile(String path);

    /** The surface was created (first time: starts the game; later: a new GL context). Pixels. */
    public static native void nativeInit(int width, int height);

    /** The surface changed size (pixels); the view keeps the design area letterboxed in it. */
    public static native void nativeResize(int width, int height);

    /**
     * Draws one frame; frameTimeNanos is a monotonic clock reading (System.nanoTime()). Returns
     * the delay in nanoseconds after which the next frame must be drawn: 0 means at once
     * (something is moving), a positive value means nothing changes before that delay, so the
     * host may sleep and request a frame then. Input, pause, resume and surface events always
     * call for a frame of their own.
     */
    public static native long nativeRender(long frameTimeNanos);

    /** Touch events in surface pixels (origin top left), queued for the next frame. */
    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int id, float x, float y);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesCancel(int id, float x, float y);

    /**
     * A key press, its key code plus SHIFTED when Shift was held; returns true when the game
     * handles it (the back key).
     */
    public static native boolean nativeKeyDown(int keyCode);

    /** The activity went to the background: frames stop. */
    public static native void nativeOnPause();

    /** The activity came back: frames go on with no jump in time. */
    public static native void nativeOnResume();
}
