package org.hexstars.jvmtest;

import android.app.Activity;
import android.content.SharedPreferences;
import android.opengl.GLSurfaceView;
import android.os.Handler;
import android.os.Looper;
import android.view.KeyEvent;
import android.view.MotionEvent;
import android.view.View;
import android.view.ViewGroup;

import java.io.File;
import java.util.ArrayList;
import java.util.List;
import java.util.Set;
import java.util.concurrent.Callable;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.FutureTask;
import java.util.concurrent.TimeUnit;
import java.util.concurrent.atomic.AtomicLong;
import java.util.concurrent.atomic.AtomicReference;
import java.util.function.BooleanSupplier;

import org.hexstars.app.MainActivity;
import org.hexstars.engine.TestHooks;

/**
 * Runs the app's MainActivity on the Android stand-ins as a phone runs it: lifecycle and input
 * on the stand-in main thread, the game on the view's GL thread with an offscreen context, in
 * real time. What the test reads of the library it reads on the GL thread, between frames.
 */
final class App {
    static final int WIDTH = 480;
    static final int HEIGHT = 800;
    static final long TIMEOUT_MILLIS = 20_000;
    /** The app's preferences file (MainActivity.PREFERENCES). */
    static final String PREFERENCES = "hexstars";

    final MainActivity activity = new MainActivity();
    private ViewGroup root;
    private GLSurfaceView view;
    /** GL thread: the frame count when the last buffer was presented. */
    private long steppedAtPresent = -1;
    private final AtomicLong undrawnPresented = new AtomicLong();

    static File dataDir() {
        return new File(System.getProperty("standin.dataDir"));
    }

    static File filesDir() {
        return new File(dataDir(), "files");
    }

    static File treeAssets() {
        return new File(System.getProperty("standin.apkAssets"));
    }

    /** The app's preferences, as the activity sees them. */
    SharedPreferences preferences() {
        return activity.getSharedPreferences(PREFERENCES, Activity.MODE_PRIVATE);
    }

    /** Runs `body` on the main thread and waits for it; its failure is rethrown here. */
    static void ui(Runnable body) throws Exception {
        CountDownLatch done = new CountDownLatch(1);
        AtomicReference<Throwable> failure = new AtomicReference<>();
        new Handler(Looper.getMainLooper()).post(() -> {
            try {
                body.run();
            } catch (Throwable t) {
                failure.set(t);
            } finally {
                done.countDown();
            }
        });
        if (!done.await(TIMEOUT_MILLIS, TimeUnit.MILLISECONDS)) throw new AssertionError("the main thread is stuck");
        if (failure.get() instanceof Exception) throw (Exception) failure.get();
        if (failure.get() != null) throw new AssertionError("on the main thread", failure.get());
    }

    void create() throws Exception {
        ui(activity::standInCreate);
        View content = activity.standInContentView();
        Check.isTrue(content instanceof ViewGroup, "the activity set a layout as its content: " + content);
        root = (ViewGroup) content;
        view = (GLSurfaceView) root.getChildAt(0);
        view.standInCheckPresented(this::checkPresented);
        // Queued before the first frame: the engine's log stays quiet unless asked for.
        view.queueEvent(() -> TestHooks.setLogEcho(System.getenv("HEXSTARS_TEST_LOG") != null));
    }

    /** GL thread, as a frame's buffer is presented: a frame the game did not step is not drawn. */
    private void checkPresented() {
        long stepped = TestHooks.framesStepped();
        if (stepped == steppedAtPresent) undrawnPresented.incrementAndGet();
        steppedAtPresent = stepped;
    }

    /** Buffers presented so far that the game drew nothing into. */
    long undrawnPresented() {
        return undrawnPresented.get();
    }

    /** The activity's content: the layout holding the GL view. */
    ViewGroup root() {
        return root;
    }

    /** The keys of each apply() to the app's preferences since the last call. */
    List<Set<String>> takeApplies() {
        return preferences().standInTakeApplies();
    }

    /** A saved game reached the preferences as one apply() holding all its values. */
    static void checkSavedInOneApply(List<Set<String>> applies) {
        List<Set<String>> withBoard = new ArrayList<>();
        for (Set<String> keys : applies) {
            if (keys.contains("currMap")) withBoard.add(keys);
        }
        Check.equal(1, withBoard.size(), "applies writing the board: " + applies);
        for (String key : new String[] {"haveMap", "currMap", "guanKa", "score"}) {
            Check.isTrue(withBoard.get(0).contains(key), "the save's apply writes " + key + ": " + withBoard.get(0));
        }
    }

    /** Asset paths ("sound/button.mp3") of files under the copied assets. */
    static List<String> assetPaths(List<String> files) {
        String prefix = new File(filesDir(), "assets").getPath() + File.separator;
        List<String> paths = new ArrayList<>();
        for (String file : files) paths.add(file.startsWith(prefix) ? file.substring(prefix.length()) : file);
        return paths;
    }

    void resume() throws Exception {
        ui(activity::standInResume);
    }

    void pause() throws Exception {
        ui(activity::standInPause);
    }

    GLSurfaceView view() {
        return view;
    }

    /** The surface appears; returns once the main menu shows. */
    void surfaceUntilMenu() throws Exception {
        view.standInSurfaceCreated(WIDTH, HEIGHT);
        until("the main menu", () -> "main".equals(scene()));
    }

    /** Runs `query` on the GL thread between frames and returns its answer. */
    <T> T gl(Callable<T> query) throws Exception {
        FutureTask<T> task = new FutureTask<>(query);
        view.queueEvent(task);
        return task.get(TIMEOUT_MILLIS, TimeUnit.MILLISECONDS);
    }

    String scene() {
        try {
            return gl(TestHooks::sceneName);
        } catch (Exception e) {
            throw new AssertionError("GL thread query failed", e);
        }
    }

    /** Waits until `condition` holds, checked every 20 ms; fails after the timeout. */
    void until(String what, BooleanSupplier condition) throws Exception {
        long end = System.nanoTime() + TIMEOUT_MILLIS * 1_000_000L;
        while (!condition.getAsBoolean()) {
            Throwable crash = view == null ? null : view.standInCrash();
            if (crash != null) throw new AssertionError("the GL thread died waiting for " + what, crash);
            if (System.nanoTime() > end) {
                throw new AssertionError(what + " not reached in " + TIMEOUT_MILLIS + " ms; showing " + scene());
            }
            Thread.sleep(20);
        }
    }

    /** Waits until the GL thread has drawn `n` more frames. */
    void frames(int n) throws Exception {
        long target = view.standInFramesDrawn() + n;
        until(n + " frames", () -> view.standInFramesDrawn() >= target);
    }

    /** From a resumed activity: the surface, the menu's Continue, and the continued board checked against the stored one. */
    void continueStoredGame() throws Exception {
        int[] stored = storedBoard(preferences().getString("currMap", ""));
        surfaceUntilMenu();
        frames(ScreenTimes.PANEL_SHOWS);
        tap(240, 180);
        until("the game", () -> "game".equals(scene()));
        Check.equalInts(stored, gl(TestHooks::gameBoard), "the board continued");
    }

    /** A finger down and up at a design point, as the view gets it from the system. */
    void tap(float x, float y) throws Exception {
        float[] pixel = gl(() -> TestHooks.toPixels(x, y));
        touch(MotionEvent.ACTION_DOWN, 0, new int[] {0}, new float[] {pixel[0]}, new float[] {pixel[1]});
        touch(MotionEvent.ACTION_UP, 0, new int[] {0}, new float[] {pixel[0]}, new float[] {pixel[1]});
        frames(2);
    }

    void tapCell(int row, int col) throws Exception {
        float[] point = gl(() -> TestHooks.cellPoint(row, col));
        if (point == null) throw new AssertionError("cell (" + row + ", " + col + ") has no tap point");
        tap(point[0], point[1]);
    }

    void touch(int action, int index, int[] ids, float[] xs, float[] ys) throws Exception {
        MotionEvent event = MotionEvent.standIn(action, index, ids, xs, ys);
        AtomicReference<Boolean> taken = new AtomicReference<>();
        ui(() -> taken.set(view.onTouchEvent(event)));
        Check.equal(true, taken.get(), "the view took touch action " + action);
    }

    /** A press of the back key; whether the activity took it. */
    boolean back(KeyEvent event) throws Exception {
        AtomicReference<Boolean> taken = new AtomicReference<>();
        ui(() -> taken.set(activity.onKeyDown(event.getKeyCode(), event)));
        return taken.get();
    }

    boolean back() throws Exception {
        return back(new KeyEvent(KeyEvent.ACTION_DOWN, KeyEvent.KEYCODE_BACK));
    }

    /** The values of a board stored as "ROWSxCOLS:v,v,...". */
    static int[] storedBoard(String stored) {
        String[] parts = stored.substring(stored.indexOf(':') + 1).split(",");
        int[] values = new int[parts.length];
        for (int i = 0; i < parts.length; i++) values[i] = Integer.parseInt(parts[i]);
        return values;
    }

    static int stars(int[] board) {
        int count = 0;
        for (int code : board) count += code != 0 ? 1 : 0;
        return count;
    }

    /** Ends the activity as the system does after finish(): pause, destroy, the GL thread ends. */
    void finishAndDestroy() throws Exception {
        until("the activity finishing", activity::isFinishing);
        pause();
        ui(activity::standInDestroy);
        Check.isNull(view.standInCrash(), "what ended the GL thread");
        Check.equal(0L, undrawnPresented(), "buffers presented that the game did not draw");
        Check.equal(0, android.app.AlertDialog.standInShowing(), "dialogs left showing by the destroyed activity");
        Check.equal(0, Looper.getMainLooper().standInFailures().size(),
                "failures on the main thread: " + Looper.getMainLooper().standInFailures());
    }

    static void deleteTree(File file) {
        File[] children = file.listFiles();
        if (children != null) {
            for (File child : children) deleteTree(child);
        }
        file.delete();
    }
}
