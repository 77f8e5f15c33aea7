package org.hexstars.jvmtest;

/**
 * The app started again after the system killed it in the background (the restart suite ends
 * paused): a new activity continues the board the pause stored, cell for cell.
 */
public final class AppAfterKillSuite {
    private AppAfterKillSuite() {}

    public static void run(Runner r) {
        App app = new App();

        r.test("continue resumes the board stored when the killed app went to the background", () -> {
            app.create();
            app.resume();
            app.continueStoredGame();
        });

        r.test("back to the menu and out", () -> {
            Check.equal(true, app.back(), "the back key taken in the game");
            app.until("the main menu", () -> "main".equals(app.scene()));
            Check.equal(true, app.back(), "the back key taken in the menu");
            app.finishAndDestroy();
        });
    }
}
