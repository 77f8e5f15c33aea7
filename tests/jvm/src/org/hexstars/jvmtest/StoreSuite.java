package org.hexstars.jvmtest;

import java.io.File;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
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
 * The game's store, bridge and sound calls through JNI into real Java host classes, each
 * checked on both sides: what the game gets back and what the host was asked.
 */
public final class StoreSuite {
    private StoreSuite() {}

    static int[] numberedBoard() {
        int[] cells = new int[110];
        for (int i = 0; i < cells.length; i++) cells[i] = (i / 11) * 100 + i % 11;
        return cells;
    }

    static boolean logged(String[] lines, String line) {
        return Arrays.asList(lines).contains(line);
    }

    public static void run(Runner r) {
        RecordingStore store = new RecordingStore();
        RecordingBridge bridge = new RecordingBridge();
        RecordingSound sound = new RecordingSound();
        HostActivity.setStore(store);
        HostBridge.setActions(bridge);
        HostSound.setPlayer(sound);
        Game.loadLibrary();

        r.test("integers and booleans round-trip through the host", () -> {
            TestHooks.saveInt("maxScore", 123456);
            TestHooks.saveInt("guanKa", -7);
            TestHooks.saveBool("haveMap", true);
            TestHooks.saveBool("notFirstRun", false);
            Check.equal(123456, TestHooks.getInt("maxScore", 0), "maxScore");
            Check.equal(-7, TestHooks.getInt("guanKa", -1), "guanKa");
            Check.equal(true, TestHooks.getBool("haveMap", false), "haveMap");
            Check.equal(false, TestHooks.getBool("notFirstRun", true), "notFirstRun");
            Check.equal(Arrays.asList("saveInt maxScore 123456", "saveInt guanKa -7", "saveBool haveMap true",
                    "saveBool notFirstRun false", "getInt maxScore 0", "getInt guanKa -1", "getBool haveMap false",
                    "getBool notFirstRun true"), store.takeCalls(), "host calls, with the defaults passed on");
        });

        r.test("a 10 x 11 board round-trips cell for cell, row by row", () -> {
            int[] board = numberedBoard();
            TestHooks.saveIntArr("currMap", board, 10, 11);
            Check.equalInts(board, (int[]) store.value("currMap"), "array the host stored");
            Check.equalInts(board, TestHooks.getIntArr("currMap", 10, 11), "array read back");
            Check.equal(Arrays.asList("saveIntArr currMap 10x11", "getIntArr currMap 10x11"), store.takeCalls(),
                    "host calls");
        });

        r.test("keys never written read as the default asked for", () -> {
            Object[][] cases = {{"score", -1}, {"magicStarNum", 0}, {"neverInt", 42}};
            for (Object[] c : cases) {
                Check.equal(c[1], TestHooks.getInt((String) c[0], (Integer) c[1]), "getInt " + c[0]);
            }
            Check.equal(true, TestHooks.getBool("isFirst", true), "getBool isFirst");
            Check.equal(false, TestHooks.getBool("firstRedraw", false), "getBool firstRedraw");
            Check.isNull(TestHooks.getIntArr("neverArray", 10, 11), "an array never written");
            store.takeCalls();
        });

        r.test("an array shorter than asked for gives no array; a longer one gives its first cells", () -> {
            store.put("short", new int[] {1, 2, 3, 4, 5});
            TestHooks.takeLog();
            Check.isNull(TestHooks.getIntArr("short", 10, 11), "5 cells for 10 x 11");
            Check.isTrue(logged(TestHooks.takeLog(), "getIntArr: short has 5 values, 110 expected; no saved array"),
                    "the short array is logged");
            int[] longer = new int[120];
            for (int i = 0; i < longer.length; i++) longer[i] = i;
            store.put("long", longer);
            Check.equalInts(Arrays.copyOf(longer, 110), TestHooks.getIntArr("long", 10, 11), "120 cells for 10 x 11");
            store.takeCalls();
        });

        r.test("a host method that throws gives the fallbacks and leaves JNI usable", () -> {
            store.setThrowing(true);
            TestHooks.saveInt("maxScore", 5);
            Check.equal(0, TestHooks.getInt("maxScore", 9), "getInt while throwing");
            Check.equal(false, TestHooks.getBool("haveMap", true), "getBool while throwing");
            Check.isNull(TestHooks.getIntArr("currMap", 10, 11), "getIntArr while throwing");
            store.setThrowing(false);
            Check.equal(123456, TestHooks.getInt("maxScore", 0), "getInt afterwards (the throwing save stored nothing)");
            store.takeCalls();
        });

        r.test("each bridge action calls its host method once and logs its name", () -> {
            Object[][] cases = {
                {"moreGame", (Runnable) TestHooks::moreGame},
                {"about", (Runnable) TestHooks::about},
                {"exitGame", (Runnable) TestHooks::exitGame},
            };
            for (Object[] c : cases) {
                String action = (String) c[0];
                TestHooks.takeLog();
                ((Runnable) c[1]).run();
                Check.equal(List.of(action), bridge.takeCalls(), "host calls of " + action);
                Check.isTrue(logged(TestHooks.takeLog(), action), action + " is logged");
            }
        });

        r.test("the music switch is the host's answer", () -> {
            boolean[] answers = {true, false, true};
            for (boolean on : answers) {
                bridge.setMusicOn(on);
                Check.equal(on, TestHooks.musicOn(), "music on with the host answering " + on);
            }
            Check.equal(List.of("isJniMusicOpen", "isJniMusicOpen", "isJniMusicOpen"), bridge.takeCalls(),
                    "host calls");
        });

        r.test("sound effects reach the host's player by asset path, in order", () -> {
            TestHooks.playEffect("sound/button.mp3");
            TestHooks.playEffect("sound/win.WAV");
            Check.equal(Arrays.asList("sound/button.mp3", "sound/win.WAV"), sound.takePlayed(), "paths played");
        });

        r.test("a player that throws loses that sound only", () -> {
            sound.setThrowing(true);
            TestHooks.takeLog();
            TestHooks.playEffect("sound/cat.mp3");
            Check.isTrue(logged(TestHooks.takeLog(), "sound: the host could not play sound/cat.mp3"), "logged");
            sound.setThrowing(false);
            TestHooks.playEffect("sound/bee.wav");
            Check.equal(Arrays.asList("sound/cat.mp3", "sound/bee.wav"), sound.takePlayed(), "paths played");
        });

        r.test("the settings file the host names is the engine's settings store", () -> {
            File folder = Files.createTempDirectory("hexstars-jvm").toFile();
            File file = new File(folder, "settings.txt");
            Files.write(file.toPath(), "hexstars-settings 1\npop_magic_nums 3\n".getBytes(StandardCharsets.UTF_8));
            HexstarsRenderer.nativeSetSettingsFile(file.getPath());
            Check.equal(3, TestHooks.settingsInt("pop_magic_nums", 1), "prop count read from the file");
            Check.equal(1, TestHooks.settingsInt("pop_refreash_nums", 1), "a key the file lacks");
            file.delete();
            folder.delete();
        });
    }
}
