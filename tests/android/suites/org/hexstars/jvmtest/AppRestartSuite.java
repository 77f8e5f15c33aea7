package org.hexstars.jvmtest;

import java.io.File;

import org.hexstars.engine.TestHooks;

/**
 * The app started again (a new process) after the first-start suite: the same version copies
 * no asset again, and the game it left is continued from the preferences.
 */
public final class AppRestartSuite {
    private AppRestartSuite() {}

    public static void run(Runner r) {
        App app = new App();
        File marker = new File(App.filesDir(), "assets/.installed");

        r.test("a later start of the same version copies no asset", () -> {
            long installed = marker.lastModified();
            Check.isTrue(installed != 0, "the first start left its marker");
            app.create();
            Check.equal(0, app.activity.getAssets().standInOpened(), "asset files read from the APK");
            Check.equal(installed, marker.lastModified(), "the marker's time");
        });

        r.test("continue resumes the game stored by the previous process, cell for cell", () -> {
            int[] stored = App.storedBoard(app.preferences().getString("currMap", ""));
            app.resume();
            app.surfaceUntilMenu();
            app.frames(ScreenTimes.PANEL_SHOWS);
            app.tap(240, 180);
            app.until("the game", () -> "game".equals(app.scene()));
            Check.equalInts(stored, app.gl(TestHooks::gameBoard), "the board continued");
        });

        r.test("back to the menu and out", () -> {
            Check.equal(true, app.back(), "the back key taken in the game");
            app.until("the main menu", () -> "main".equals(app.scene()));
            Check.equal(true, app.back(), "the back key taken in the menu");
            app.finishAndDestroy();
        });
    }
}
