package org.hexstars.jvmtest;

import org.hexstars.engine.HexstarsRenderer;
import org.hexstars.engine.TestHooks;

/**
 * Drives the native library as a phone's GL thread does: frames stamped with a monotonic
 * clock 1/60 s apart, touches in surface pixels, the back key.
 */
final class Game {
    static final long SECOND = 1_000_000_000L;
    static final int KEYCODE_VOLUME_UP = 24;
    static final int KEYCODE_DPAD_UP = 19;
    static final int KEYCODE_ENTER = 66;
    static final int KEYCODE_H = 36;

    private final long origin = 7 * SECOND;
    private long frames;
    private long jumped;
    private long lastDelay;

    /** Loads libhexstars (JNI_OnLoad runs) and quiets its log unless HEXSTARS_TEST_LOG is set. */
    static void loadLibrary() {
        System.loadLibrary("hexstars");
        TestHooks.setLogEcho(System.getenv("HEXSTARS_TEST_LOG") != null);
    }

    /** Points the library at the project's assets (the property the test set-up passes). */
    static void useProjectAssets() {
        String assets = System.getProperty("hexstars.assets");
        if (assets == null) throw new IllegalStateException("-Dhexstars.assets=<asset folder> is missing");
        HexstarsRenderer.nativeSetAssetRoot(assets);
    }

    /** The clock reading the next frame would carry. */
    long now() {
        return origin + jumped + frames * SECOND / 60;
    }

    /** Moves the clock on without a frame (a stall, a pause). */
    void jump(long nanos) {
        jumped += nanos;
    }

    /** Draws `n` frames; each answers a delay until the next frame that is never negative. */
    void frames(int n) {
        for (int i = 0; i < n; i++) {
            frames++;
            lastDelay = HexstarsRenderer.nativeRender(now());
            if (lastDelay < 0) throw new AssertionError("frame " + frames + " answered a negative delay " + lastDelay);
        }
    }

    /** Nanoseconds after which the last frame asked for the next one (0: at once). */
    long lastDelay() {
        return lastDelay;
    }

    /** Frames until the running screen is `scene`; fails after `limit` frames. */
    int framesUntil(String scene, int limit) {
        for (int n = 0; n <= limit; n++) {
            if (scene.equals(TestHooks.sceneName())) return n;
            frames(1);
        }
        throw new AssertionError("screen " + scene + " not reached in " + limit + " frames; showing "
                + TestHooks.sceneName());
    }

    /** Touch-down and touch-up at a design point, delivered with one frame. */
    void tap(float x, float y) {
        float[] pixel = TestHooks.toPixels(x, y);
        HexstarsRenderer.nativeTouchesBegin(0, pixel[0], pixel[1]);
        HexstarsRenderer.nativeTouchesEnd(0, pixel[0], pixel[1]);
        frames(1);
    }

    void tapCell(int row, int col) {
        float[] point = TestHooks.cellPoint(row, col);
        if (point == null) throw new AssertionError("cell (" + row + ", " + col + ") has no tap point");
        tap(point[0], point[1]);
    }

    void back() {
        if (!HexstarsRenderer.nativeKeyDown(HexstarsRenderer.KEYCODE_BACK)) {
            throw new AssertionError("the back key was not taken");
        }
        frames(1);
    }
}
