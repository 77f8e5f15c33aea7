package org.hexstars.jvmtest;

import android.util.Log;
import android.view.View;
import android.widget.TextView;

import java.io.File;
import java.util.List;

/**
 * A first start on storage too full for the assets (the stand-in file system says 1000 bytes
 * free): the copy is refused before it writes, the player reads why, and no game starts.
 */
public final class AppFullStorageSuite {
    private AppFullStorageSuite() {}

    public static void run(Runner r) {
        App.deleteTree(App.dataDir());
        App app = new App();

        r.test("storage too full: a message on screen names the space needed, nothing is copied and no game starts", () -> {
            Log.standInTake();
            app.create();
            app.resume();
            app.view().standInSurfaceCreated(App.WIDTH, App.HEIGHT);
            app.until("the message", () -> app.root().getChildCount() == 1 && app.root().getChildAt(0) instanceof TextView);
            String text = ((TextView) app.root().getChildAt(0)).getText().toString();
            Check.isTrue(text.matches("Hexstars needs [0-9]+ MB more free storage to unpack its pictures and sounds\\..*"),
                    "the message: " + text);
            Check.isNull(app.view().standInCrash(), "what ended the GL thread");
            Check.isTrue(!new File(App.filesDir(), "assets").exists(), "no asset folder");
            Check.isTrue(!new File(App.filesDir(), "assets.tmp").exists(), "no half-made copy");
            List<String> log = Log.standInTake();
            Check.isTrue(log.stream().anyMatch(line -> line.startsWith("E/hexstars: assets not installed: storage full: ")),
                    "the refused copy is logged: " + log);
            Check.isTrue(log.contains("E/hexstars: the game cannot start: " + log.stream()
                    .filter(line -> line.startsWith("E/hexstars: assets not installed: "))
                    .findFirst().orElse("").substring("E/hexstars: assets not installed: ".length())),
                    "the activity logs why the game does not start: " + log);
        });

        r.test("pausing, resuming and leaving without a game do not fail", () -> {
            app.pause();
            app.resume();
            app.activity.finish();
            app.pause();
            App.ui(app.activity::standInDestroy);
            View content = app.activity.standInContentView();
            Check.isTrue(content == app.root(), "the content is still the layout");
        });
    }
}
