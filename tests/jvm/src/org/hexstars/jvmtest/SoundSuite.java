package org.hexstars.jvmtest;

import java.util.Arrays;
import java.util.List;

import org.hexstars.engine.HexstarsRenderer;
import org.hexstars.engine.TestHooks;
import org.hexstars.host.HostActivity;
import org.hexstars.host.HostBridge;
import org.hexstars.host.HostSound;
import org.hexstars.testhost.RecordingBridge;
import org.hexstars.testhost.RecordingSound;
import org.hexstars.testhost.RecordingStore;

/**
 * A scripted game driven only through the renderer's natives, on an install that has played
 * before and left a game: continue, select a pair, pop it, leave with the back key. Its sounds
 * reach the host's player in order; with the host's music switch off none do. The pause entry
 * saves the game in progress and leaves it on screen.
 */
public final class SoundSuite {
    private SoundSuite() {}

    static final String BUTTON = "sound/button.mp3";
    static final String SELECT = "sound/select2.mp3";
    static final String BROKEN = "sound/broken.mp3";

    /** Row 0 (the bottom row) holds a pair of colour 1, a pair of colour 2 and two lone stars. */
    static int[] savedBoard() {
        int[] cells = new int[110];
        int[] bottom = {1, 1, 0, 2, 2, 0, 3, 0, 4, 0, 0};
        System.arraycopy(bottom, 0, cells, 0, bottom.length);
        return cells;
    }

    static int stars(int[] board) {
        int count = 0;
        for (int code : board) count += code != 0 ? 1 : 0;
        return count;
    }

    /** From the main menu: continue, pop the colour-1 pair, leave with the back key. */
    static void playSavedGame(Game game) {
        game.frames(ScreenTimes.PANEL_SHOWS);
        game.tap(240, 180);
        game.framesUntil("game", ScreenTimes.INTRO_HANDS_OVER + 10);
        Check.equalInts(savedBoard(), TestHooks.gameBoard(), "board restored from the host store");
        game.frames(ScreenTimes.FULL_DEAL);
        game.tapCell(0, 0);
        game.tapCell(0, 0);
        game.frames(120);
        Check.equal(4, stars(TestHooks.gameBoard()), "stars left after popping the pair");
        game.back();
        game.framesUntil("main", ScreenTimes.MENU_FADE + 1);
    }

    public static void run(Runner r) {
        RecordingStore store = new RecordingStore();
        RecordingBridge bridge = new RecordingBridge();
        RecordingSound sound = new RecordingSound();
        store.put("isFirst", false);
        store.put("haveMap", true);
        store.put("maxScore", 0);
        store.put("notFirstRun", true);
        store.put("currMap", savedBoard());
        store.put("guanKa", 0);
        store.put("score", 0);
        HostActivity.setStore(store);
        HostBridge.setActions(bridge);
        HostSound.setPlayer(sound);
        Game game = new Game();

        r.test("a later launch reads isFirst and writes no first-run value", () -> {
            Game.loadLibrary();
            Game.useProjectAssets();
            HexstarsRenderer.nativeInit(480, 800);
            Check.equal(List.of("getBool isFirst true"), store.takeCalls(), "host store calls of launch");
            game.framesUntil("main", ScreenTimes.MENU_ENTERS + ScreenTimes.MENU_FADE);
            Check.equal(List.of(), sound.takePlayed(), "sounds until the menu");
        });

        r.test("a scripted game's sounds reach the host's player in order", () -> {
            playSavedGame(game);
            Check.equal(Arrays.asList(BUTTON, SELECT, BROKEN, SELECT), sound.takePlayed(),
                    "continue's click, the selection, the pop, the back key");
            Check.isTrue(store.takeCalls().contains("saveIntArr currMap 10x11"), "the back key saved the board");
            Check.equal(Boolean.TRUE, store.value("haveMap"), "a saved game is offered again");
        });

        r.test("with the host's music switch off no sound reaches the host", () -> {
            bridge.setMusicOn(false);
            store.put("currMap", savedBoard());
            playSavedGame(game);
            Check.equal(false, TestHooks.haveSound(), "HAVESOUND");
            Check.equal(List.of(), sound.takePlayed(), "sounds of the same game with the switch off");
        });

        r.test("the pause entry saves the game as the back key does, and resuming goes on with it", () -> {
            store.put("currMap", savedBoard());
            store.put("score", 0);
            game.frames(ScreenTimes.PANEL_SHOWS);
            game.tap(240, 180);
            game.framesUntil("game", ScreenTimes.INTRO_HANDS_OVER + 10);
            game.frames(ScreenTimes.FULL_DEAL);
            game.tapCell(0, 0);
            game.tapCell(0, 0);
            game.frames(120);
            int[] board = TestHooks.gameBoard();
            store.takeCalls();
            HexstarsRenderer.nativeOnPause();
            Check.equal(Arrays.asList("saveBool haveMap true", "saveIntArr currMap 10x11", "saveInt guanKa 0", "saveInt score 20"),
                    store.takeCalls(), "host store calls of the pause");
            Check.equalInts(board, (int[]) store.value("currMap"), "the board saved at the pause");
            HexstarsRenderer.nativeOnResume();
            game.frames(1);
            Check.equal("game", TestHooks.sceneName(), "screen after resuming");
            Check.equalInts(board, TestHooks.gameBoard(), "board after resuming");
            game.back();
            game.framesUntil("main", ScreenTimes.MENU_FADE + 1);
        });
    }
}
