package org.hexstars.app;

import android.opengl.GLSurfaceView;

import java.io.File;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

import org.hexstars.engine.HexstarsRenderer;

/** The view's renderer: every call comes on the GL thread and goes straight to the library. */
final class GameRenderer implements GLSurfaceView.Renderer {
    /** The library lives as long as the process, so its folders are set once per process. */
    private static boolean configured;

    private final File assetRoot;
    private final File settingsFile;
    private GameView view;

    GameRenderer(File assetRoot, File settingsFile) {
        this.assetRoot = assetRoot;
        this.settingsFile = settingsFile;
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
        configureOnce(assetRoot, settingsFile);
        // The first call starts the game; a later one (a new context) moves its pictures over.
        HexstarsRenderer.nativeInit(view.getWidth(), view.getHeight());
    }

    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        HexstarsRenderer.nativeResize(width, height);
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        view.nextFrameAfter(HexstarsRenderer.nativeRender(System.nanoTime()));
    }
}
