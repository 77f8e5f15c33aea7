package org.hexstars.jvmtest;

import android.app.AlertDialog;
import android.content.Context;
import android.content.Intent;
import android.graphics.Insets;
import android.media.AudioManager;
import android.media.SoundPool;
import android.os.StrictMode;
import android.view.KeyEvent;
import android.view.MotionEvent;
import android.view.WindowInsets;

import java.io.File;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.concurrent.atomic.AtomicReference;

import org.hexstars.engine.TestHooks;
import org.hexstars.host.HostBridge;
import org.hexstars.host.HostSound;
import org.hexstars.testhost.Picture;

/**
 * A fresh install's first start of the app, on the stand-ins: the assets copied out of the
 * APK, the game on the view's GL thread, the bridge's actions on the UI thread, a game started
 * and a group popped by touches, the back key, pause and resume, a lost context, and the exit.
 * The game it leaves is what the restart suite continues.
 */
public final class AppFirstStartSuite {
    private AppFirstStartSuite() {}

    static final String BUTTON = "sound/button.mp3";

    /** Relative paths of every file under `folder`, sorted. */
    static List<String> files(File folder, String prefix) {
        List<String> found = new ArrayList<>();
        String[] names = folder.list();
        if (names == null) return found;
        Arrays.sort(names);
        for (String name : names) {
            File child = new File(folder, name);
            if (child.isDirectory()) {
                found.addAll(files(child, prefix + name + "/"));
            } else {
                found.add(prefix + name);
            }
        }
        return found;
    }

    /** The tree's asset files but the license list, which ships in the APK and is not copied. */
    static List<String> gameAssetFiles() {
        List<String> expected = files(App.treeAssets(), "");
        expected.remove("LICENSES");
        return expected;
    }

    public static void run(Runner r) {
        App.deleteTree(App.dataDir());
        App app = new App();

        r.test("the first start copies the game's assets out of the APK on a worker, complete and atomically", () -> {
            // An install that has passed the tutorial; everything else is a first start.
            app.preferences().edit().putBoolean("notFirstRun", true).commit();
            app.create();
            app.until("the copy's marker", () -> new File(App.filesDir(), "assets/.installed").isFile());
            List<String> expected = gameAssetFiles();
            List<String> installed = files(new File(App.filesDir(), "assets"), "");
            installed.remove(".installed");
            Check.equal(expected, installed, "files in files/assets");
            for (String path : expected) {
                Check.equal(new File(App.treeAssets(), path).length(), new File(App.filesDir(), "assets/" + path).length(),
                        "size of " + path);
            }
            Check.equal(2 * expected.size(), app.activity.getAssets().standInOpened(),
                    "asset files opened in the APK (once to size the copy, once to copy)");
            Check.equal(0, app.activity.getAssets().standInOpenedOnMain(), "asset files opened on the main thread");
            Check.isTrue(!new File(App.filesDir(), "assets.tmp").exists(), "the temporary copy is gone");
        });

        r.test("a debug build logs disk work on the UI thread; the volume keys set the game's volume", () -> {
            Check.equal(Arrays.asList("main: diskReads diskWrites log"), StrictMode.standInTakePolicies(), "thread policies set");
            Check.equal(AudioManager.STREAM_MUSIC, app.activity.getVolumeControlStream(), "the stream of the volume keys");
        });

        r.test("on an edge-to-edge window the game's view is kept inside the system bars and the cutout", () -> {
            WindowInsets insets = WindowInsets.standIn()
                    .standInWith(WindowInsets.Type.statusBars(), Insets.of(0, 48, 0, 0))
                    .standInWith(WindowInsets.Type.navigationBars(), Insets.of(0, 0, 0, 96))
                    .standInWith(WindowInsets.Type.displayCutout(), Insets.of(0, 64, 0, 0));
            AtomicReference<WindowInsets> left = new AtomicReference<>();
            App.ui(() -> {
                left.set(app.root().dispatchApplyWindowInsets(insets));
                app.root().standInLayout(App.WIDTH, App.HEIGHT + 64 + 96);
            });
            Check.isTrue(left.get() == WindowInsets.CONSUMED, "the insets are consumed by the layout");
            int[] padding = {app.root().getPaddingLeft(), app.root().getPaddingTop(), app.root().getPaddingRight(),
                app.root().getPaddingBottom()};
            Check.equalInts(new int[] {0, 64, 0, 96}, padding, "the layout's padding (left, top, right, bottom)");
            Check.equal(App.WIDTH + "x" + App.HEIGHT, app.view().getWidth() + "x" + app.view().getHeight(),
                    "the game's view between the bars");
        });

        r.test("the surface starts the game on the GL thread: one GLES2 context, the launch's values in the preferences", () -> {
            app.resume();
            app.surfaceUntilMenu();
            Check.equal(true, app.gl(TestHooks::drawing), "a GL renderer draws the frames");
            Check.equal(1, app.view().standInContextsMade(), "GL contexts made");
            Check.equal(false, app.preferences().getBoolean("isFirst", true), "stored isFirst");
            Check.equal(0, app.preferences().getInt("maxScore", -1), "stored maxScore");
            Check.equal(false, app.preferences().getBoolean("haveMap", true), "stored haveMap");
        });

        r.test("every sound of the game is loaded once at start, from the copied files", () -> {
            List<String> expected = new ArrayList<>();
            for (String name : files(new File(App.treeAssets(), "sound"), "")) expected.add("sound/" + name);
            Check.equal(21, expected.size(), "sound files in the tree");
            List<String> loads = new ArrayList<>();
            app.until("the sounds loaded", () -> {
                loads.addAll(SoundPool.standInTakeLoads());
                return loads.size() >= expected.size();
            });
            Check.equal(expected, App.assetPaths(loads), "files loaded into the sound pool");
            for (String file : loads) {
                Check.isTrue(file.startsWith(new File(App.filesDir(), "assets").getPath()), "loaded from the copy: " + file);
            }
        });

        r.test("the main menu is drawn into the surface", () -> {
            app.frames(10);
            Picture menu = app.gl(() -> app.view().standInContext().read());
            Check.isTrue(menu.litShare(0, 0, App.WIDTH, App.HEIGHT) > 0.9, "lit share of the menu's frame");
        });

        r.test("more games opens the link on the UI thread; about shows the dialog there", () -> {
            int clicks = app.view().standInClicks();
            app.tap(40, 70);
            Check.equal(clicks + 1, app.view().standInClicks(), "clicks announced for one tap");
            List<Intent> started = new ArrayList<>();
            app.until("a link opened", () -> {
                started.addAll(Context.standInTakeStarted());
                return !started.isEmpty();
            });
            Check.equal(1, started.size(), "activities started");
            Check.equal(Intent.ACTION_VIEW, started.get(0).getAction(), "the intent's action");
            Check.equal(app.activity.getString(org.hexstars.app.R.string.more_games_url), String.valueOf(started.get(0).getData()),
                    "the link");
            app.tap(440, 70);
            List<String> shown = new ArrayList<>();
            app.until("the about dialog", () -> {
                shown.addAll(AlertDialog.standInTakeShown());
                return !shown.isEmpty();
            });
            Check.isTrue(shown.get(0).startsWith("Hexstars: "), "the dialog's title and text: " + shown);
            List<String> plays = new ArrayList<>();
            app.until("two clicks played", () -> {
                plays.addAll(App.assetPaths(SoundPool.standInTakePlays()));
                return plays.size() >= 2;
            });
            Check.equal(Arrays.asList(BUTTON, BUTTON), plays, "the two clicks");
            Check.equal(Arrays.asList(), SoundPool.standInTakeLoads(), "files loaded again into the sound pool");
        });

        r.test("touches start a new game and pop a group; its sounds reach the sound pool, each file loaded once", () -> {
            app.frames(ScreenTimes.PANEL_SHOWS);
            app.tap(240, 260);
            app.until("the game", () -> "game".equals(app.scene()));
            int[] dealt = app.gl(TestHooks::gameBoard);
            Check.equal(110, App.stars(dealt), "stars dealt");
            popAGroup(app);
            List<String> plays = App.assetPaths(SoundPool.standInTakePlays());
            Check.isTrue(plays.contains("sound/broken.mp3"), "the pop's sound played: " + plays);
            Check.equal(Arrays.asList(), SoundPool.standInTakeLoads(), "files loaded again into the sound pool");
        });

        r.test("two fingers off the board: the second finger's down, the moves, its lift and a cancel are taken, and the game runs on", () -> {
            float[] a = app.gl(() -> TestHooks.toPixels(100, 560));
            float[] b = app.gl(() -> TestHooks.toPixels(380, 560));
            int[] ids = {0, 1};
            float[] xs = {a[0], b[0]};
            float[] ys = {a[1], b[1]};
            app.touch(MotionEvent.ACTION_DOWN, 0, new int[] {0}, new float[] {a[0]}, new float[] {a[1]});
            app.touch(MotionEvent.ACTION_POINTER_DOWN, 1, ids, xs, ys);
            app.touch(MotionEvent.ACTION_MOVE, 0, ids, xs, ys);
            app.touch(MotionEvent.ACTION_POINTER_UP, 1, ids, xs, ys);
            app.touch(MotionEvent.ACTION_CANCEL, 0, new int[] {0}, new float[] {a[0]}, new float[] {a[1]});
            app.frames(3);
            Check.equal("game", app.scene(), "screen after touches outside the board");
        });

        r.test("the back key saves the game into the preferences, with its shape, and returns to the menu", () -> {
            app.frames(60);
            int[] board = app.gl(TestHooks::gameBoard);
            app.takeApplies();
            Check.equal(true, app.back(), "the back key taken");
            app.until("the main menu", () -> "main".equals(app.scene()));
            App.checkSavedInOneApply(app.takeApplies());
            Check.equal(true, app.preferences().getBoolean("haveMap", false), "stored haveMap");
            String stored = app.preferences().getString("currMap", null);
            Check.isTrue(stored != null && stored.startsWith("10x11:"), "the board stored with its shape: " + stored);
            Check.equalInts(board, App.storedBoard(stored), "the stored board");
        });

        r.test("a held back key's repeats are not further presses", () -> {
            Check.equal(true, app.back(KeyEvent.standInRepeat(KeyEvent.KEYCODE_BACK, 1)), "the repeat taken");
            app.frames(5);
            Check.equal(false, app.activity.isFinishing(), "finishing after a repeat in the menu");
        });

        r.test("paused, no frames are drawn and the context is kept; resumed, the game goes on", () -> {
            app.pause();
            long frames = app.view().standInFramesDrawn();
            Thread.sleep(300);
            Check.equal(frames, app.view().standInFramesDrawn(), "frames drawn while paused");
            app.resume();
            app.frames(5);
            Check.equal(1, app.view().standInContextsMade(), "GL contexts made across the pause");
            Check.equal("main", app.scene(), "screen after resuming");
        });

        r.test("pausing and resuming, also while frames are asked for, presents only frames the game drew", () -> {
            for (int i = 0; i < 8; i++) {
                App.ui(() -> {
                    app.view().requestRender();
                    app.activity.standInPause();
                    app.view().requestRender();
                });
                App.ui(() -> {
                    app.view().requestRender();
                    app.activity.standInResume();
                });
                app.frames(2);
            }
            Check.equal(0L, app.undrawnPresented(), "buffers presented that the game did not draw");
        });

        r.test("a lost context: the view makes a new one, every picture is uploaded again and the menu drawn again", () -> {
            int cached = app.gl(TestHooks::cachedTextures);
            long uploads = app.gl(TestHooks::textureUploads);
            app.view().standInLoseContext();
            app.until("a second context", () -> app.view().standInContextsMade() == 2);
            app.frames(5);
            long again = app.gl(TestHooks::textureUploads) - uploads;
            Check.isTrue(again >= cached, again + " uploads for " + cached + " cached pictures");
            Picture menu = app.gl(() -> app.view().standInContext().read());
            Check.isTrue(menu.litShare(0, 0, App.WIDTH, App.HEIGHT) > 0.9, "lit share of the menu on the new context");
            Check.equal("main", app.scene(), "screen on the new context");
        });

        r.test("the back key in the menu exits: the activity finishes, on the UI thread, and its GL thread ends", () -> {
            app.tap(440, 70);
            app.until("the about dialog", () -> !AlertDialog.standInTakeShown().isEmpty());
            Check.equal(true, app.back(), "the back key taken");
            app.finishAndDestroy();
        });

        r.test("the destroyed activity is reached by no host call", () -> {
            SoundPool.standInTakePlays();
            HostBridge.about();
            HostBridge.exitGame();
            HostSound.playEffect(BUTTON);
            App.ui(() -> {});
            Check.equal(Arrays.asList(), AlertDialog.standInTakeShown(), "dialogs shown after the activity went");
            Check.equal(Arrays.asList(), SoundPool.standInTakePlays(), "sounds played after the activity went");
        });
    }

    /** Taps each bottom-row cell twice (select, pop) until a group goes. */
    static void popAGroup(App app) throws Exception {
        // Taps reach the board once the deal has landed and the top bar is built (game time).
        double dealt = app.gl(TestHooks::elapsedSeconds) + ScreenTimes.FULL_DEAL / 60.0 + 0.5;
        app.until("the deal landed", () -> {
            try {
                return app.gl(TestHooks::elapsedSeconds) >= dealt;
            } catch (Exception e) {
                throw new AssertionError("GL thread query failed", e);
            }
        });
        for (int col = 0; col < 11; col++) {
            app.tapCell(0, col);
            app.tapCell(0, col);
            app.frames(30);
            if (App.stars(app.gl(TestHooks::gameBoard)) < 110) return;
        }
        throw new AssertionError("no group in the bottom row popped");
    }
}
