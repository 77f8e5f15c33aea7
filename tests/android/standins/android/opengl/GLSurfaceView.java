package android.opengl;

import android.content.Context;
import android.view.SurfaceView;

import java.util.ArrayList;
import java.util.List;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

import org.hexstars.testhost.OffscreenSurface;

/**
 * Stand-in: a GL view with its own GL thread, as the real one has. The thread makes an
 * offscreen GLES2 context for the surface, current on that thread, and calls the renderer:
 * onSurfaceCreated for each new context, onSurfaceChanged for each new size, onDrawFrame when
 * a frame is asked for (or continuously), at most 60 frames a second like a display's vsync.
 * Queued events run on that thread before the next frame, also while paused. onPause and
 * onResume wait until the thread has taken them; a pause keeps the context only when asked to
 * preserve it. After every frame the renderer draws, the buffer is presented, as eglSwapBuffers
 * does; a test may check each presented frame on the GL thread. The test gives the view its
 * surface, takes its context away and detaches it.
 */
public class GLSurfaceView extends SurfaceView {
    public static final int RENDERMODE_WHEN_DIRTY = 0;
    public static final int RENDERMODE_CONTINUOUSLY = 1;

    private static final long FRAME_NANOS = 1_000_000_000L / 60;

    public interface Renderer {
        void onSurfaceCreated(GL10 gl, EGLConfig config);

        void onSurfaceChanged(GL10 gl, int width, int height);

        void onDrawFrame(GL10 gl);
    }

    private final Object lock = new Object();
    private final List<Runnable> events = new ArrayList<>();
    private Renderer renderer;
    private Thread glThread;
    private int clientVersion = 1;
    private boolean preserveContext;
    private int renderMode = RENDERMODE_CONTINUOUSLY;
    private boolean renderRequested = true;
    private boolean hasSurface;
    private boolean sizeChanged;
    private boolean pauseRequested;
    private boolean paused;
    private boolean loseContext;
    private boolean exit;
    private OffscreenSurface context;
    private int contextsMade;
    private long renderRequests;
    private long framesDrawn;
    private Throwable crash;
    private Runnable presentCheck;

    public GLSurfaceView(Context context) {
        super(context);
    }

    public void setEGLContextClientVersion(int version) {
        if (glThread != null) throw new IllegalStateException("setEGLContextClientVersion after setRenderer");
        clientVersion = version;
    }

    public void setPreserveEGLContextOnPause(boolean preserveOnPause) {
        preserveContext = preserveOnPause;
    }

    public void setRenderer(Renderer newRenderer) {
        if (glThread != null) throw new IllegalStateException("setRenderer has already been called for this instance.");
        if (clientVersion != 2) throw new IllegalStateException("stand-in GL contexts are GLES2: call setEGLContextClientVersion(2)");
        renderer = newRenderer;
        glThread = new Thread(this::guardedRun, "GLThread");
        glThread.setDaemon(true);
        glThread.start();
    }

    public void setRenderMode(int mode) {
        synchronized (lock) {
            renderMode = mode;
            lock.notifyAll();
        }
    }

    public void requestRender() {
        synchronized (lock) {
            renderRequests++;
            renderRequested = true;
            lock.notifyAll();
        }
    }

    public void queueEvent(Runnable r) {
        synchronized (lock) {
            events.add(r);
            lock.notifyAll();
        }
    }

    public void onPause() {
        synchronized (lock) {
            pauseRequested = true;
            lock.notifyAll();
            while (!paused && !exit && glThread.isAlive()) waitOn();
        }
    }

    public void onResume() {
        synchronized (lock) {
            pauseRequested = false;
            renderRequested = true;
            lock.notifyAll();
            while (paused && !exit && glThread.isAlive()) waitOn();
        }
    }

    /** Stand-in only: the window made the view's surface, `width` x `height` pixels. */
    public void standInSurfaceCreated(int width, int height) {
        synchronized (lock) {
            standInLayout(width, height);
            hasSurface = true;
            sizeChanged = true;
            lock.notifyAll();
        }
    }

    /** Stand-in only: the GPU lost the context; the thread makes a new one before its next frame. */
    public void standInLoseContext() {
        synchronized (lock) {
            loseContext = true;
            renderRequested = true;
            lock.notifyAll();
        }
    }

    @Override
    public void standInDetach() {
        synchronized (lock) {
            exit = true;
            lock.notifyAll();
        }
        try {
            glThread.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    /** Stand-in only: GL contexts made so far (1 + one per loss, or per pause without preserving). */
    public int standInContextsMade() {
        synchronized (lock) {
            return contextsMade;
        }
    }

    /** Stand-in only: runs `check` on the GL thread after each frame drawn, as its buffer is presented. */
    public void standInCheckPresented(Runnable check) {
        synchronized (lock) {
            presentCheck = check;
        }
    }

    /** Stand-in only: calls of requestRender so far. */
    public long standInRenderRequests() {
        synchronized (lock) {
            return renderRequests;
        }
    }

    public long standInFramesDrawn() {
        synchronized (lock) {
            return framesDrawn;
        }
    }

    /** Stand-in only: what made the GL thread end early, if anything. */
    public Throwable standInCrash() {
        synchronized (lock) {
            return crash;
        }
    }

    /** Stand-in only: the current frame's pixels, read on the GL thread; call from a queued event. */
    public OffscreenSurface standInContext() {
        return context;
    }

    private void waitOn() {
        try {
            lock.wait();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
            throw new IllegalStateException("interrupted", e);
        }
    }

    private void guardedRun() {
        long lastFrame = 0;
        try {
            while (true) {
                Runnable event = null;
                boolean makeContext = false;
                boolean changeSize = false;
                synchronized (lock) {
                    while (true) {
                        if (exit) return;
                        if (!events.isEmpty()) {
                            event = events.remove(0);
                            break;
                        }
                        if (paused != pauseRequested) {
                            paused = pauseRequested;
                            if (paused && !preserveContext) releaseContext();
                            lock.notifyAll();
                        }
                        if (loseContext) {
                            releaseContext();
                            loseContext = false;
                        }
                        boolean wanted = renderRequested || renderMode == RENDERMODE_CONTINUOUSLY || context == null || sizeChanged;
                        if (!paused && hasSurface && wanted) {
                            makeContext = context == null;
                            changeSize = sizeChanged || makeContext;
                            sizeChanged = false;
                            renderRequested = false;
                            break;
                        }
                        lock.wait();
                    }
                }
                if (event != null) {
                    event.run();
                    continue;
                }
                if (makeContext) {
                    OffscreenSurface made = OffscreenSurface.create(getWidth(), getHeight());
                    if (made == null) throw new IllegalStateException("no EGL context on this machine");
                    synchronized (lock) {
                        context = made;
                        contextsMade++;
                    }
                    renderer.onSurfaceCreated(null, null);
                }
                if (changeSize) renderer.onSurfaceChanged(null, getWidth(), getHeight());
                long wait = lastFrame + FRAME_NANOS - System.nanoTime();
                if (wait > 0) Thread.sleep(wait / 1_000_000L, (int) (wait % 1_000_000L));
                lastFrame = System.nanoTime();
                renderer.onDrawFrame(null);
                Runnable check;
                synchronized (lock) {
                    check = presentCheck;
                }
                if (check != null) check.run();
                synchronized (lock) {
                    framesDrawn++;
                    lock.notifyAll();
                }
            }
        } catch (Throwable t) {
            synchronized (lock) {
                crash = t;
                exit = true;
                lock.notifyAll();
            }
        } finally {
            synchronized (lock) {
                releaseContext();
            }
        }
    }

    private void releaseContext() {
        if (context == null) return;
        context.close();
        context = null;
    }
}
