package org.hexstars.jvmtest;

import android.os.StrictMode;

import java.io.File;
import java.util.Arrays;

import org.hexstars.engine.TestHooks;

/**
 * The app started again (a new process) after the first-start suite: the same version copies
 * no asset again, and the game it left is continued from the preferences. A group is popped
 * and the app goes to the background, where the system kills it: the suite ends there, and
 * the next one starts the app over what the pause stored.
 */
public final class AppRestartSuite {
    private AppRestartSuite() {}

    public static void run(Runner r) {
        App app = new App();
        File marker = new File(App.filesDir(), "assets/.installed");

        r.test("a later start of the same version copies no asset, and removes a folder left aside", () -> {
            long installed = marker.lastModified();
            Check.isTrue(installed != 0, "the first start left its marker");
            File aside = new File(App.filesDir(), "assets.old");
            Check.isTrue(new File(aside, "pic").mkdirs(), "a folder left aside by a start killed while renaming");
            app.create();
            app.until("the folder left aside removed", () -> !aside.exists());
            Check.equal(0, app.activity.getAssets().standInOpened(), "asset files read from the APK");
            Check.equal(installed, marker.lastModified(), "the marker's time");
            Check.equal(Arrays.asList(), StrictMode.standInTakePolicies(), "thread policies set by a release build");
        });

        r.test("continue resumes the game stored by the previous process, cell for cell", () -> {
            app.resume();
            app.continueStoredGame();
        });

        r.test("going to the background stores the game as it stands, in one apply, and stays in the game", () -> {
            AppFirstStartSuite.popAGroup(app);
            app.frames(60);
            int[] board = app.gl(TestHooks::gameBoard);
            app.takeApplies();
            app.pause();
            App.checkSavedInOneApply(app.takeApplies());
            Check.equal(true, app.preferences().getBoolean("haveMap", false), "stored haveMap");
            Check.equalInts(board, App.storedBoard(app.preferences().getString("currMap", "")), "the stored board");
            app.resume();
            app.frames(5);
            Check.equal("game", app.scene(), "screen after coming back");
            Check.equalInts(board, app.gl(TestHooks::gameBoard), "the board after coming back");
            app.pause();
            Check.equal(0L, app.undrawnPresented(), "buffers presented that the game did not draw");
        });
    }
}
