package org.hexstars.jvmtest;

import java.util.Arrays;
import java.util.List;

import org.hexstars.engine.HexstarsRenderer;
import org.hexstars.engine.TestHooks;

/**
 * A JVM whose class path has the renderer class but none of the host classes: every store
 * read falls back whatever default was asked for, the bridge calls nothing, sound is silent,
 * and the game still starts and shows its menu with sound switched off.
 */
public final class NoHostSuite {
    private NoHostSuite() {}

    static boolean anyContains(String[] lines, String text) {
        for (String line : lines) {
            if (line.contains(text)) return true;
        }
        return false;
    }

    public static void run(Runner r) {
        r.test("the host classes really are missing", () -> {
            try {
                Class.forName("org.hexstars.host.HostActivity");
                throw new AssertionError("HostActivity is on the class path");
            } catch (ClassNotFoundException expected) {
                // the point of this JVM
            }
        });

        r.test("reads give false, 0 or no array whatever default was asked for", () -> {
            Game.loadLibrary();
            Object[][] ints = {{"maxScore", 0}, {"guanKa", -1}, {"score", 77}};
            for (Object[] c : ints) {
                Check.equal(0, TestHooks.getInt((String) c[0], (Integer) c[1]), "getInt " + c[0] + " default " + c[1]);
            }
            Check.equal(false, TestHooks.getBool("isFirst", true), "getBool isFirst default true");
            Check.equal(false, TestHooks.getBool("haveMap", false), "getBool haveMap default false");
            Check.isNull(TestHooks.getIntArr("currMap", 10, 11), "getIntArr currMap");
            Check.isTrue(anyContains(TestHooks.takeLog(), "class 'org/hexstars/host/HostActivity' not found"),
                    "the missing class is logged");
        });

        r.test("saves are dropped without a fault", () -> {
            TestHooks.saveInt("maxScore", 10);
            TestHooks.saveBool("haveMap", true);
            TestHooks.saveIntArr("currMap", new int[110], 10, 11);
            Check.equal(0, TestHooks.getInt("maxScore", 5), "getInt after a save");
        });

        r.test("the bridge calls nothing, logs no action and answers music off", () -> {
            TestHooks.takeLog();
            TestHooks.moreGame();
            TestHooks.about();
            TestHooks.exitGame();
            Check.equal(false, TestHooks.musicOn(), "music switch");
            List<String> lines = Arrays.asList(TestHooks.takeLog());
            for (String action : new String[] {"moreGame", "about", "exitGame"}) {
                Check.isTrue(!lines.contains(action), action + " is not logged as called");
            }
            Check.isTrue(anyContains(lines.toArray(new String[0]), "class 'org/hexstars/host/HostBridge' not found"),
                    "the missing bridge class is logged");
        });

        r.test("sounds are silent", () -> {
            TestHooks.playEffect("sound/button.mp3");
            Check.isTrue(anyContains(TestHooks.takeLog(), "class 'org/hexstars/host/HostSound' not found"),
                    "the missing sound class is logged");
        });

        r.test("the game starts without a host, writes nothing first-run, and its menu switches sound off", () -> {
            Game.useProjectAssets();
            HexstarsRenderer.nativeInit(480, 800);
            Check.equal("load", TestHooks.sceneName(), "first screen");
            Check.equal(true, TestHooks.haveSound(), "HAVESOUND after launch");
            Game game = new Game();
            game.framesUntil("main", 120);
            game.frames(ScreenTimes.PANEL_SHOWS);
            Check.equal(false, TestHooks.haveSound(), "HAVESOUND after the menu asked the missing host");
            game.back();
            Check.equal("main", TestHooks.sceneName(), "the back key's exit is a no-op");
        });
    }
}
