package org.hexstars.jvmtest;

import java.util.Arrays;
import java.util.List;

import org.hexstars.engine.HexstarsRenderer;
import org.hexstars.engine.TestHooks;
import org.hexstars.host.HostActivity;
import org.hexstars.host.HostBridge;
import org.hexstars.testhost.LibraryProbe;
import org.hexstars.testhost.RecordingBridge;
import org.hexstars.testhost.RecordingStore;

/**
 * A fresh install's life in one process, with no GL context: loading, the first native start,
 * the screens' timing, the music switch, the second native start, the frame clock, pause and
 * resume, and touches and keys from the host.
 */
public final class LaunchSuite {
    private LaunchSuite() {}

    /** JNI_VERSION_1_4. */
    static final int JNI_VERSION_1_4 = 0x00010004;
    static final int MENU_ENTERS = ScreenTimes.MENU_ENTERS;
    static final int MENU_FADE = ScreenTimes.MENU_FADE;
    static final int PANEL_SHOWS = ScreenTimes.PANEL_SHOWS;

    public static void run(Runner r) {
        RecordingStore store = new RecordingStore();
        RecordingBridge bridge = new RecordingBridge();
        HostActivity.setStore(store);
        HostBridge.setActions(bridge);
        Game game = new Game();

        r.test("loading the library runs JNI_OnLoad, which answers JNI 1.4 and starts nothing", () -> {
            Game.loadLibrary();
            Check.equal(JNI_VERSION_1_4, LibraryProbe.callOnLoad(LibraryProbe.libraryFile("hexstars")),
                    "JNI_OnLoad's answer");
            Check.equal(0L, TestHooks.applicationId(), "application before the first surface");
            Check.equal("none", TestHooks.sceneName(), "screen before the first surface");
            Check.equal(List.of(), store.takeCalls(), "store calls while loading");
        });

        r.test("the first native start makes the application, whose launch writes the first-run values in order", () -> {
            Game.useProjectAssets();
            HexstarsRenderer.nativeInit(480, 800);
            Check.isTrue(TestHooks.applicationId() != 0, "an application exists after the first surface");
            Check.isTrue(TestHooks.hasLaunched(), "its launch handler ran");
            Check.equal("load", TestHooks.sceneName(), "first screen");
            Check.equal(Arrays.asList("getBool isFirst true", "saveBool haveMap false", "saveInt maxScore 0",
                    "saveBool isFirst false"), store.takeCalls(), "host store calls of a fresh install's launch");
            Check.equal(true, TestHooks.haveSound(), "HAVESOUND after launch");
            Check.equal(0, TestHooks.continueScore(), "CONTINUESCORE after launch");
            Check.equal(Boolean.FALSE, store.value("isFirst"), "stored isFirst");
        });

        r.test("frames from the host move the loading screen to the main menu on time", () -> {
            game.frames(MENU_ENTERS - 1);
            Check.equal("load", TestHooks.sceneName(), "after " + (MENU_ENTERS - 1) + " frames");
            game.frames(1);
            Check.equal("transition", TestHooks.sceneName(), "the cross-fade starts at 0.5 s");
            game.frames(MENU_FADE - 1);
            Check.equal("transition", TestHooks.sceneName(), "the cross-fade lasts 0.8 s");
            Check.equal(0L, game.lastDelay(), "delay until the next frame while the cross-fade moves");
            game.frames(1);
            Check.equal("main", TestHooks.sceneName(), "main menu after the cross-fade");
            Check.near((MENU_ENTERS + MENU_FADE) / 60.0, TestHooks.elapsedSeconds(), 1e-4, "seconds stepped");
        });

        r.test("with the host's music switch off the main menu switches sound off", () -> {
            bridge.setMusicOn(false);
            game.frames(PANEL_SHOWS - MENU_ENTERS - MENU_FADE - 1);
            Check.equal(true, TestHooks.haveSound(), "HAVESOUND before the score panel");
            Check.equal(List.of(), bridge.takeCalls(), "bridge calls before the score panel");
            game.frames(1);
            Check.equal(false, TestHooks.haveSound(), "HAVESOUND once the panel asked the host");
            Check.equal(List.of("isJniMusicOpen"), bridge.takeCalls(), "bridge calls of the panel");
            bridge.setMusicOn(true);
        });

        r.test("a second native start keeps the application, the screen and the globals, and posts the foreground event once", () -> {
            long app = TestHooks.applicationId();
            TestHooks.setHaveSound(false);
            TestHooks.setContinueScore(1234);
            TestHooks.countNotifications("event_come_to_foreground");
            store.takeCalls();
            HexstarsRenderer.nativeInit(480, 800);
            Check.equal(app, TestHooks.applicationId(), "application after the second surface");
            Check.equal("main", TestHooks.sceneName(), "screen after the second surface");
            Check.equal(false, TestHooks.haveSound(), "HAVESOUND is not reset");
            Check.equal(1234, TestHooks.continueScore(), "CONTINUESCORE is not reset");
            Check.equal(1, TestHooks.notificationCount("event_come_to_foreground"), "foreground posts");
            Check.equal(List.of(), store.takeCalls(), "store calls: launch does not run again");
            TestHooks.setHaveSound(true);
            TestHooks.setContinueScore(0);
        });

        r.test("the frame clock: one interval after a start, real gaps, stalls clamped, no steps backwards, one interval after a reading that went back", () -> {
            double before = TestHooks.elapsedSeconds();
            game.jump(30 * Game.SECOND);
            game.frames(1);
            Check.near(1 / 60.0, TestHooks.elapsedSeconds() - before, 1e-6, "first frame after a native start");
            double[][] gaps = {{0.025, 0.025}, {2.0, 0.1}, {-0.5, 0.0}, {0.1, 1 / 60.0}, {0.1, 0.1}};
            for (double[] gap : gaps) {
                double start = TestHooks.elapsedSeconds();
                game.jump((long) (gap[0] * Game.SECOND));
                HexstarsRenderer.nativeRender(game.now());
                Check.near(gap[1], TestHooks.elapsedSeconds() - start, 1e-6,
                        "a frame " + gap[0] + " s after the previous one steps");
            }
        });

        r.test("paused, frames stop; resumed, the first frame steps one interval and the screen is unchanged", () -> {
            HexstarsRenderer.nativeOnPause();
            long frames = TestHooks.framesStepped();
            double seconds = TestHooks.elapsedSeconds();
            game.frames(10);
            Check.equal(frames, TestHooks.framesStepped(), "frames stepped while paused");
            game.jump(60 * Game.SECOND);
            HexstarsRenderer.nativeOnResume();
            game.frames(1);
            Check.equal(frames + 1, TestHooks.framesStepped(), "frames after resuming");
            Check.near(seconds + 1 / 60.0, TestHooks.elapsedSeconds(), 1e-6, "seconds after resuming");
            Check.equal("main", TestHooks.sceneName(), "screen after resuming");
        });

        r.test("keys: the back key is taken and reaches the menu as one exit; other keys are not taken", () -> {
            bridge.takeCalls();
            Check.equal(false, HexstarsRenderer.nativeKeyDown(Game.KEYCODE_VOLUME_UP), "volume key taken");
            game.frames(1);
            Check.equal(List.of(), bridge.takeCalls(), "bridge calls after the volume key");
            game.back();
            Check.equal(List.of("exitGame"), bridge.takeCalls(), "bridge calls after the back key");
            Check.isTrue(Arrays.asList(TestHooks.takeLog()).contains("exitGame"), "the exit is logged");
        });

        r.test("touches in surface pixels reach the menu's buttons", () -> {
            game.tap(40, 70);
            game.tap(440, 70);
            Check.equal(Arrays.asList("moreGame", "about"), bridge.takeCalls(), "bridge calls of the bottom row");
        });

        r.test("a resized surface keeps touches on the buttons (letterboxed)", () -> {
            HexstarsRenderer.nativeResize(720, 1600);
            float[] pixel = TestHooks.toPixels(440, 70);
            Check.near(440 * 1.5, pixel[0], 0.5, "about button's x in the wider surface (scale 1.5)");
            Check.near(1600 - 200 - 70 * 1.5, pixel[1], 0.5, "about button's y below the top border");
            game.tap(440, 70);
            Check.equal(List.of("about"), bridge.takeCalls(), "bridge calls after resizing");
            HexstarsRenderer.nativeResize(480, 800);
        });

        r.test("keyboard play: off by default; with the setting keyboard_play the arrows and Enter press the menu's buttons, Shift+H is taken", () -> {
            Check.equal(false, HexstarsRenderer.nativeKeyDown(Game.KEYCODE_DPAD_UP), "an arrow taken with the switch off");
            Check.equal(false, HexstarsRenderer.nativeKeyDown(Game.KEYCODE_H | HexstarsRenderer.SHIFTED), "Shift+H taken with the switch off");
            TestHooks.setSettingsInt("keyboard_play", 1);
            try {
                // The first Up shows the focus on the top button, the second wraps round to about.
                Check.equal(true, HexstarsRenderer.nativeKeyDown(Game.KEYCODE_DPAD_UP), "first arrow taken");
                Check.equal(true, HexstarsRenderer.nativeKeyDown(Game.KEYCODE_DPAD_UP), "second arrow taken");
                Check.equal(true, HexstarsRenderer.nativeKeyDown(Game.KEYCODE_ENTER), "Enter taken");
                Check.equal(false, HexstarsRenderer.nativeKeyDown(Game.KEYCODE_VOLUME_UP), "volume key taken");
                game.frames(1);
                Check.equal(List.of("about"), bridge.takeCalls(), "bridge calls after Up, Up, Enter");
                Check.equal(true, HexstarsRenderer.nativeKeyDown(Game.KEYCODE_H | HexstarsRenderer.SHIFTED), "Shift+H taken");
                game.frames(1);
                Check.equal(List.of(), bridge.takeCalls(), "bridge calls after Shift+H in the menu");
            } finally {
                TestHooks.setSettingsInt("keyboard_play", 0);
            }
        });
    }
}
