package org.hexstars.engine;

/**
 * Test only: natives through which the JVM tests look inside the native library. JNI_OnLoad
 * registers them when the library was built with HEXSTARS_TEST_HOOKS and this class is on the
 * class path; an app never ships it.
 */
public final class TestHooks {
    private TestHooks() {}

    /** Identity of the native application object; 0 before the first native start. */
    public static native long applicationId();

    /** Whether the application's launch handler has run. */
    public static native boolean hasLaunched();

    /** The running screen: none, load, main, intro, game, transition or other. */
    public static native String sceneName();

    public static native boolean haveSound();

    public static native void setHaveSound(boolean on);

    public static native int continueScore();

    public static native void setContinueScore(int score);

    /** Starts counting the posts of a notification from 0. */
    public static native void countNotifications(String name);

    /** Posts of the notification since counting started; -1 when it is not counted. */
    public static native int notificationCount(String name);

    /** Seconds the director has stepped in all. */
    public static native double elapsedSeconds();

    public static native long framesStepped();

    /** The engine's log lines since the previous call. */
    public static native String[] takeLog();

    /** Whether the engine's log also goes to stderr. */
    public static native void setLogEcho(boolean toStderr);

    /** Seeds the game's shared random source. */
    public static native void seedRandom(long seed);

    /** The game's store functions, with the store's class path, as the game calls them. */
    public static native void saveInt(String key, int value);

    public static native void saveBool(String key, boolean value);

    public static native int getInt(String key, int defaultValue);

    public static native boolean getBool(String key, boolean defaultValue);

    public static native void saveIntArr(String key, int[] data, int rows, int columns);

    public static native int[] getIntArr(String key, int rows, int columns);

    /** The game's bridge operations. */
    public static native void moreGame();

    public static native void about();

    public static native void exitGame();

    public static native boolean musicOn();

    /** Plays a sound effect through the engine's audio, as the game does. */
    public static native void playEffect(String path);

    /** A value of the engine's settings store. */
    public static native int settingsInt(String key, int defaultValue);

    /** Sets a value of the engine's settings store (in memory). */
    public static native void setSettingsInt(String key, int value);

    /** Surface pixels (origin top left) of a design point (origin bottom left). */
    public static native float[] toPixels(float x, float y);

    /** Design point in the middle of a board cell's tap area; null off the board. */
    public static native float[] cellPoint(int row, int col);

    /** The game scene's colour codes, row 0 first; null outside the game scene. */
    public static native int[] gameBoard();

    /** Whether a GL renderer draws the frames. */
    public static native boolean drawing();

    /** Texture uploads the renderer has made; -1 without a renderer. */
    public static native long textureUploads();

    /** Label pictures the renderer has rasterised; -1 without a renderer. */
    public static native long labelRasterisations();

    /** Draw calls of the last frame; -1 without a renderer. */
    public static native int lastDrawCalls();

    /** Render targets the last frame drew into (grid effects, transitions); -1 without a renderer. */
    public static native int lastRenderTargets();

    /** Pictures in the engine's image cache. */
    public static native int cachedTextures();
}
