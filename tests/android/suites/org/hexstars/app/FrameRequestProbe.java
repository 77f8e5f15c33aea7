package org.hexstars.app;

import android.content.Context;
import android.opengl.GLSurfaceView;

import java.io.File;

/**
 * Test only: a GameView of its own, with no surface (its renderer never runs), whose frame
 * requests after a frame the test drives with chosen delays.
 */
public final class FrameRequestProbe {
    private final GameView view;

    public FrameRequestProbe(Context context) {
        view = new GameView(context, new GameRenderer(new File("unused"), new File("unused")));
    }

    /** What the renderer does after a frame that answered `delayNanos`. */
    public void afterFrame(long delayNanos) {
        view.nextFrameAfter(delayNanos);
    }

    public GLSurfaceView view() {
        return view;
    }
}
