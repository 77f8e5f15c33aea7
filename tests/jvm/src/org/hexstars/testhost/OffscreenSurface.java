package org.hexstars.testhost;

/**
 * An offscreen GLES2 context standing in for a phone's GL surface: made current on the thread
 * that creates it, drawn into by libhexstars, read back by the test. Owned by the test helper
 * library, not by the game.
 */
public final class OffscreenSurface implements AutoCloseable {
    static {
        System.loadLibrary("hexstars_testhost");
    }

    private long handle;
    private final int width;
    private final int height;

    private OffscreenSurface(long handle, int width, int height) {
        this.handle = handle;
        this.width = width;
        this.height = height;
    }

    /** A new context of `width` x `height` pixels, current on this thread; null when EGL has none. */
    public static OffscreenSurface create(int width, int height) {
        long handle = nativeCreate(width, height);
        return handle == 0 ? null : new OffscreenSurface(handle, width, height);
    }

    public int width() {
        return width;
    }

    public int height() {
        return height;
    }

    /** RGBA bytes, top row first. */
    public Picture read() {
        return new Picture(width, height, nativeRead(handle));
    }

    public boolean writePng(String path) {
        return nativeWritePng(handle, path);
    }

    /** The GL renderer's name, for the log. */
    public String rendererName() {
        return nativeRendererName(handle);
    }

    /** Destroys the context, as a phone does with the surface's when the app leaves. */
    @Override
    public void close() {
        if (handle == 0) return;
        nativeDestroy(handle);
        handle = 0;
    }

    private static native long nativeCreate(int width, int height);

    private static native byte[] nativeRead(long handle);

    private static native boolean nativeWritePng(long handle, String path);

    private static native String nativeRendererName(long handle);

    private static native void nativeDestroy(long handle);
}
