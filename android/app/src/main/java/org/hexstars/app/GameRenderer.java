package org.hexstars.app;

import android.opengl.GLSurfaceView;

import java.io.File;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.Future;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

import org.hexstars.engine.HexstarsRenderer;

/**
 * The view's renderer: every call comes on the GL thread and goes to the library. The game
 * starts on the first surface, once the asset copy running on its worker is complete; after
 * every call that can save, the store writes what was saved in one edit.
 */
final class GameRenderer implements GLSurfaceView.Renderer {
    /** What the activity does when the game cannot start. */
    interface Listener {
        /** GL thread: there is no complete copy of the assets; the game does not start. */
        void assetsMissing(AssetInstaller.Failure failure);
    }

    /** The library lives as long as the process, so its folders are set once per process. */
    private static boolean configured;

    /** The engine's settings file (the prop counts), in the app's files beside the copied assets. */
    static final String SETTINGS_FILE = "settings.txt";

    private final Future<File> assets;
    private final PreferencesStore store;
    private final SoundPoolPlayer sounds;
    private final Listener listener;
    private GameView view;
    /** GL thread only: the library was given its first surface / the start was given up. */
    private boolean started;
    private boolean abandoned;

    GameRenderer(Future<File> assets, PreferencesStore store, SoundPoolPlayer sounds, Listener listener) {
        this.assets = assets;
        this.store = store;
        this.sounds = sounds;
        this.listener = listener;
    }

    void attach(GameView owner) {
        view = owner;
    }

    private static synchronized void configureOnce(File assetRoot, File settingsFile) {
        if (configured) return;
        HexstarsRenderer.nativeSetAssetRoot(assetRoot.getPath());
        HexstarsRenderer.nativeSetSettingsFile(settingsFile.getPath());
        configured = true;
    }

    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        if (abandoned) return;
        if (!started) {
            File root = awaitAssets();
            if (root == null) return;
            configureOnce(root, new File(root.getParentFile(), SETTINGS_FILE));
            sounds.preload(root);
            started = true;
        }
        // The first call starts the game; a later one (a new context) moves its pictures over.
        HexstarsRenderer.nativeInit(view.getWidth(), view.getHeight());
        store.flush();
    }

    /** The copied assets' folder once the copy is done; null (the listener told) without one. */
    private File awaitAssets() {
        try {
            return assets.get();
        } catch (ExecutionException e) {
            abandoned = true;
            Throwable cause = e.getCause();
            listener.assetsMissing(cause instanceof AssetInstaller.Failure
                    ? (AssetInstaller.Failure) cause : new AssetInstaller.Failure(String.valueOf(cause), 0));
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            abandoned = true;
        }
        return null;
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        if (started) HexstarsRenderer.nativeResize(width, height);
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        if (!started) return;
        long next = HexstarsRenderer.nativeRender(System.nanoTime());
        store.flush();
        view.nextFrameAfter(next);
    }

    /** GL thread, frames stopped: the game goes to the background and stores its state. */
    void pauseGame() {
        HexstarsRenderer.nativeOnPause();
        store.flush();
    }

    /** GL thread, before the first frame after a pause. */
    void resumeGame() {
        HexstarsRenderer.nativeOnResume();
        store.flush();
    }
}
