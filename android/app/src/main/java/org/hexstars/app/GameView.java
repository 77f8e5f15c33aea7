package org.hexstars.app;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.util.Log;
import android.view.KeyEvent;
import android.view.MotionEvent;

import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;

import org.hexstars.engine.HexstarsRenderer;

/**
 * The GL surface the game draws into. Frames are drawn on demand: after each frame the library
 * says when the next one is due, and every touch, key, resume and surface event asks for one.
 * Input arrives on the UI thread and is queued to the GL thread, one call per pointer. The
 * view presents a buffer after every frame it draws, so it draws none while the game's frames
 * are stopped: a pause stops the view before the game, a resume starts the game first.
 */
final class GameView extends GLSurfaceView {
    /** How long a pause waits for the game to store its state; the system's pause grace is short. */
    static final long PAUSE_WAIT_MILLIS = 2_000;

    private static final String TAG = "hexstars";

    private final Runnable requestFrame = this::requestRender;
    private final GameRenderer renderer;

    GameView(Context context, GameRenderer renderer) {
        super(context);
        this.renderer = renderer;
        setEGLContextClientVersion(2);
        // Without this a pause destroys the context and every picture is uploaded again.
        setPreserveEGLContextOnPause(true);
        renderer.attach(this);
        setRenderer(renderer);
        setRenderMode(RENDERMODE_WHEN_DIRTY);
    }

    /** GL thread: after a frame, asks for the next one once `delayNanos` have passed (0: at once). */
    void nextFrameAfter(long delayNanos) {
        removeCallbacks(requestFrame);
        if (delayNanos <= 0) {
            requestRender();
            return;
        }
        long millis = (delayNanos + 999_999L) / 1_000_000L;
        postDelayed(requestFrame, millis);
    }

    /**
     * UI thread, from the activity's onPause: stops the view's frames, then has the game go to
     * the background (it stores its state) and waits for that, so the save is handed to the
     * store before the process may be killed.
     */
    void pauseGame() {
        onPause();
        CountDownLatch stored = new CountDownLatch(1);
        // Queued events run on the GL thread while it is paused, before any later frame.
        queueEvent(() -> {
            renderer.pauseGame();
            stored.countDown();
        });
        try {
            if (!stored.await(PAUSE_WAIT_MILLIS, TimeUnit.MILLISECONDS)) {
                Log.w(TAG, "pause: the game did not store its state within " + PAUSE_WAIT_MILLIS + " ms");
            }
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    /** UI thread, from the activity's onResume: the game's frames go on before the view draws one. */
    void resumeGame() {
        queueEvent(renderer::resumeGame);
        onResume();
        requestRender();
    }

    /** UI thread: one press of the back key. */
    void queueBackKey() {
        queueEvent(() -> HexstarsRenderer.nativeKeyDown(KeyEvent.KEYCODE_BACK));
        requestRender();
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        switch (event.getActionMasked()) {
            case MotionEvent.ACTION_DOWN:
            case MotionEvent.ACTION_POINTER_DOWN:
                queuePointer(event, event.getActionIndex(), Touch.BEGIN);
                break;
            case MotionEvent.ACTION_MOVE:
                for (int i = 0; i < event.getPointerCount(); i++) queuePointer(event, i, Touch.MOVE);
                break;
            case MotionEvent.ACTION_UP:
                queuePointer(event, event.getActionIndex(), Touch.END);
                // A lifted finger is a click for accessibility services.
                performClick();
                break;
            case MotionEvent.ACTION_POINTER_UP:
                queuePointer(event, event.getActionIndex(), Touch.END);
                break;
            case MotionEvent.ACTION_CANCEL:
                for (int i = 0; i < event.getPointerCount(); i++) queuePointer(event, i, Touch.CANCEL);
                break;
            default:
                return false;
        }
        requestRender();
        return true;
    }

    @Override
    public boolean performClick() {
        // The game takes the touches themselves; the click is only announced.
        super.performClick();
        return true;
    }

    private enum Touch { BEGIN, MOVE, END, CANCEL }

    /** The event is recycled after this call, so its values are read here, on the UI thread. */
    private void queuePointer(MotionEvent event, int index, Touch touch) {
        final int id = event.getPointerId(index);
        final float x = event.getX(index);
        final float y = event.getY(index);
        queueEvent(() -> {
            switch (touch) {
                case BEGIN:
                    HexstarsRenderer.nativeTouchesBegin(id, x, y);
                    break;
                case MOVE:
                    HexstarsRenderer.nativeTouchesMove(id, x, y);
                    break;
                case END:
                    HexstarsRenderer.nativeTouchesEnd(id, x, y);
                    break;
                case CANCEL:
                    HexstarsRenderer.nativeTouchesCancel(id, x, y);
                    break;
            }
        });
    }
}
