package org.hexstars.app;

import android.content.Context;
import android.opengl.GLSurfaceView;

import java.io.File;
import java.util.concurrent.FutureTask;

/**
 * Test only: a GameView of its own, with no surface (its renderer never runs), whose frame
 * requests after a frame the test drives with chosen delays.
 */
public final class FrameRequestProbe {
    private final GameView view;

    public FrameRequestProbe(Context context) {
        PreferencesStore store = new PreferencesStore(context.getSharedPreferences("probe", Context.MODE_PRIVATE));
        view = new GameView(context, new GameRenderer(new FutureTask<File>(() -> null), store, new SoundPoolPlayer(), failure -> {}));
    }

    /** What the renderer does after a frame that answered `delayNanos`. */
    public void afterFrame(long delayNanos) {
        view.nextFrameAfter(delayNanos);
    }

    public GLSurfaceView view() {
        return view;
    }
}
