package android.app;

import android.content.Context;
import android.os.Bundle;
import android.os.Handler;
import android.os.Looper;
import android.view.KeyEvent;
import android.view.View;

/**
 * Stand-in: an activity whose lifecycle a test drives with the standIn methods, each run on
 * the main thread as the system runs them. As on a phone, every lifecycle method must call
 * its super method.
 */
public class Activity extends Context {
    private final Handler main = new Handler(Looper.getMainLooper());
    private View content;
    private boolean finishing;
    private boolean superCalled;
    private int volumeStream = android.media.AudioManager.USE_DEFAULT_STREAM_TYPE;

    protected void onCreate(Bundle savedInstanceState) {
        superCalled = true;
    }

    protected void onResume() {
        superCalled = true;
    }

    protected void onPause() {
        superCalled = true;
    }

    protected void onDestroy() {
        superCalled = true;
    }

    public boolean onKeyDown(int keyCode, KeyEvent event) {
        return false;
    }

    /** A content view replaced is detached from the window, as on a phone. */
    public void setContentView(View view) {
        if (content != null && content != view) content.standInDetach();
        content = view;
    }

    public final void setVolumeControlStream(int streamType) {
        volumeStream = streamType;
    }

    public final int getVolumeControlStream() {
        return volumeStream;
    }

    public final void runOnUiThread(Runnable action) {
        if (Looper.getMainLooper().isCurrentThread()) {
            action.run();
        } else {
            main.post(action);
        }
    }

    public void finish() {
        finishing = true;
    }

    public boolean isFinishing() {
        return finishing;
    }

    /** Stand-in only: the view set with setContentView. */
    public View standInContentView() {
        return content;
    }

    /** Stand-in only: the system's onCreate, onResume, onPause and onDestroy. */
    public void standInCreate() {
        lifecycle(() -> onCreate(null), "onCreate");
    }

    public void standInResume() {
        lifecycle(this::onResume, "onResume");
    }

    public void standInPause() {
        lifecycle(this::onPause, "onPause");
    }

    /** Destroys the activity; its window then detaches the content view (the GL thread ends). */
    public void standInDestroy() {
        lifecycle(this::onDestroy, "onDestroy");
        if (content != null) content.standInDetach();
    }

    private void lifecycle(Runnable method, String name) {
        superCalled = false;
        method.run();
        if (!superCalled) throw new IllegalStateException(name + " did not call its super method");
    }
}
