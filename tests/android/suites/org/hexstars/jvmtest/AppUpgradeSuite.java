package org.hexstars.jvmtest;

import android.media.SoundPool;
import android.opengl.GLSurfaceView;
import android.util.Log;

import java.io.File;
import java.nio.file.Files;
import java.util.List;

import org.hexstars.app.FrameRequestProbe;
import org.hexstars.host.HostActivity;
import org.hexstars.host.HostSound;

/**
 * A new version's first start over the files the old one left, with a copy that an earlier
 * start was killed in the middle of: the assets are copied again and the leftovers go. Then
 * the host store on the preferences, with values of the wrong type and damaged boards.
 */
public final class AppUpgradeSuite {
    private AppUpgradeSuite() {}

    /** What the copy's marker in `assets` names; null without one. */
    static String installedVersion(File assets) {
        try {
            return new String(Files.readAllBytes(new File(assets, ".installed").toPath()), "UTF-8");
        } catch (java.io.IOException e) {
            return null;
        }
    }

    public static void run(Runner r) {
        App app = new App();
        File assets = new File(App.filesDir(), "assets");
        File temporary = new File(App.filesDir(), "assets.tmp");

        r.test("a new version copies the assets again; a stale file and the leftovers of killed copies are gone", () -> {
            Files.write(new File(assets, "pic/left-over.png").toPath(), new byte[] {1});
            Check.isTrue(new File(temporary, "pic").mkdirs(), "a half-made copy");
            Files.write(new File(temporary, "pic/half.png").toPath(), new byte[] {1});
            File aside = new File(App.filesDir(), "assets.old");
            Check.isTrue(aside.mkdirs(), "a folder left aside by a start killed while renaming");
            app.create();
            String version = System.getProperty("standin.versionCode") + "-" + System.getProperty("standin.lastUpdateTime");
            // The old copy is set aside while the new one is renamed into place, then removed.
            app.until("the new version's copy in place and the old one gone",
                    () -> version.equals(installedVersion(assets)) && !aside.exists());
            List<String> expected = AppFirstStartSuite.gameAssetFiles();
            Check.equal(2 * expected.size(), app.activity.getAssets().standInOpened(),
                    "asset files opened in the APK (once to size the copy, once to copy)");
            Check.isTrue(!new File(assets, "pic/left-over.png").exists(), "the old version's stray file is gone");
            Check.isTrue(!temporary.exists(), "the half-made copy is gone");
            String marker = new String(Files.readAllBytes(new File(assets, ".installed").toPath()), "UTF-8");
            Check.equal(System.getProperty("standin.versionCode") + "-" + System.getProperty("standin.lastUpdateTime"),
                    marker, "the version the copy was made for");
        });

        r.test("the new version's game starts from the fresh copy", () -> {
            app.resume();
            app.surfaceUntilMenu();
        });

        r.test("the store on preferences: boards come back only in their shape; wrong types read as defaults", () -> {
            Log.standInTake();
            int[] board = new int[110];
            board[0] = 3;
            board[109] = 5;
            HostActivity.saveIntArr("probe", board, 10, 11);
            Check.equalInts(board, HostActivity.getIntArr("probe", 10, 11), "a board read back");
            Check.isNull(HostActivity.getIntArr("probe", 11, 10), "the board read as another shape");
            HostActivity.saveIntArr("probe", new int[5], 10, 11);
            Check.equalInts(board, HostActivity.getIntArr("probe", 10, 11), "the board after saving 5 values as 10x11");
            String[][] damaged = {{"cut", "10x11:1,2,3"}, {"letters", "10x11:" + "a,".repeat(109) + "a"},
                {"no shape", "1,2,3"}, {"empty", ""}};
            for (String[] entry : damaged) {
                app.preferences().edit().putString("damaged", entry[1]).commit();
                Check.isNull(HostActivity.getIntArr("damaged", 10, 11), "a " + entry[0] + " board");
            }
            app.preferences().edit().putBoolean("wrongType", true).commit();
            Check.equal(7, HostActivity.getInt("wrongType", 7), "an int read from a boolean");
            Check.isNull(HostActivity.getIntArr("wrongType", 10, 11), "a board read from a boolean");
            app.preferences().edit().putInt("count", 4).commit();
            Check.equal(true, HostActivity.getBool("count", true), "a boolean read from an int");
            Check.equal(true, app.preferences().getBoolean("wrongType", false), "the wrong-typed value is left as it was");
            List<String> warnings = Log.standInTake();
            Check.isTrue(warnings.contains("W/hexstars: store: damaged does not hold 10x11 values; none read"),
                    "the damaged board is logged: " + warnings);
        });

        r.test("a sound file missing from the APK is logged once and stays silent", () -> {
            Log.standInTake();
            SoundPool.standInTakeLoads();
            HostSound.playEffect("sound/none.mp3");
            HostSound.playEffect("sound/none.mp3");
            Check.equal(List.of(), SoundPool.standInTakeLoads(), "files loaded into the sound pool");
            Check.equal(List.of("W/hexstars: sound: cannot load sound/none.mp3"), Log.standInTake(),
                    "the log");
        });

        r.test("after a frame the next is asked for at once for 0, after the delay for more, and a new answer replaces a pending one", () -> {
            FrameRequestProbe probe = new FrameRequestProbe(app.activity);
            GLSurfaceView view = probe.view();
            long asked = view.standInRenderRequests();
            probe.afterFrame(0);
            Check.equal(asked + 1, view.standInRenderRequests(), "requests after a frame answering 0");
            probe.afterFrame(50_000_000L);
            Check.equal(asked + 1, view.standInRenderRequests(), "requests at once after a frame answering 50 ms");
            app.until("the request 50 ms later", () -> view.standInRenderRequests() == asked + 2);
            probe.afterFrame(1_000_000_000L);
            probe.afterFrame(0);
            Thread.sleep(1_300);
            Check.equal(asked + 3, view.standInRenderRequests(), "requests after 1 s was replaced by 0");
        });

        r.test("the music switch is the app's preference", () -> {
            Check.equal(true, org.hexstars.host.HostBridge.isJniMusicOpen(), "music without the preference");
            app.preferences().edit().putBoolean("music", false).commit();
            Check.equal(false, org.hexstars.host.HostBridge.isJniMusicOpen(), "music with the preference off");
        });
    }
}
