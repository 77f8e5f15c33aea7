package org.hexstars.app;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.view.KeyEvent;
import android.view.MotionEvent;

import org.hexstars.engine.HexstarsRenderer;

/**
 * The GL surface the game draws into. Frames are drawn on demand: after each frame the library
 * says when the next one is due, and every touch, key, pause, resume and surface event asks for
 * one. Input arrives on the UI thread and is queued to the GL thread, one call per pointer.
 */
final class GameView extends GLSurfaceView {
    private final Runnable requestFrame = this::requestRender;

    GameView(Context context, GameRenderer renderer) {
        super(context);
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

    /** UI thread: the activity is pausing; call before onPause(), which stops the GL thread. */
    void queuePause() {
        queueEvent(HexstarsRenderer::nativeOnPause);
        requestRender();
    }

    /** UI thread: the activity resumed; call after onResume(). */
    void queueResume() {
        queueEvent(HexstarsRenderer::nativeOnResume);
        requestRender();
    }

    /** UI thread: one press of the back key. */
    void queueBackKey() {
        queueEvent(() -> HexstarsRenderer.nativeKeyDown(KeyEvent.KEYCODE_BACK, 0));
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
