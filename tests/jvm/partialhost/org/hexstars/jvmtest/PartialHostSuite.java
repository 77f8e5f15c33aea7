package org.hexstars.jvmtest;

import java.util.Arrays;
import java.util.List;

import org.hexstars.engine.HexstarsRenderer;
import org.hexstars.engine.TestHooks;
import org.hexstars.host.HostActivity;
import org.hexstars.host.HostBridge;

/**
 * Host classes with methods missing or of the wrong signature: a method that cannot be found
 * is a no-op with its fallback, and the methods that are there still work.
 */
public final class PartialHostSuite {
    private PartialHostSuite() {}

    public static void run(Runner r) {
        Game.loadLibrary();

        r.test("reads whose method is missing or mistyped give false, 0 or no array", () -> {
            Check.equal(false, TestHooks.getBool("isFirst", true), "getBool (missing)");
            Check.equal(0, TestHooks.getInt("maxScore", 5), "getInt (takes a long)");
            Check.isNull(TestHooks.getIntArr("currMap", 10, 11), "getIntArr (missing)");
            Check.equal(List.of(), HostActivity.takeCalls(), "calls that reached the host");
        });

        r.test("the saves that are there still reach the host", () -> {
            TestHooks.saveInt("guanKa", 3);
            TestHooks.saveBool("haveMap", true);
            TestHooks.saveIntArr("currMap", new int[110], 10, 11);
            Check.equal(Arrays.asList("saveInt guanKa 3", "saveBool haveMap true", "saveIntArr currMap 10x11"),
                    HostActivity.takeCalls(), "calls that reached the host");
        });

        r.test("bridge: a missing action does nothing, present ones work, a mistyped switch reads off", () -> {
            TestHooks.takeLog();
            TestHooks.about();
            TestHooks.moreGame();
            Check.equal(false, TestHooks.musicOn(), "music switch answering an int");
            Check.equal(List.of("moreGame"), HostBridge.takeCalls(), "calls that reached the bridge");
            List<String> lines = Arrays.asList(TestHooks.takeLog());
            Check.isTrue(!lines.contains("about"), "the missing about is not logged as called");
            Check.isTrue(lines.contains("moreGame"), "moreGame is logged");
        });

        r.test("launch against this host: isFirst reads false, so nothing first-run is written", () -> {
            Game.useProjectAssets();
            HexstarsRenderer.nativeInit(480, 800);
            Check.equal("load", TestHooks.sceneName(), "first screen");
            Check.equal(List.of(), HostActivity.takeCalls(), "calls that reached the host");
        });
    }
}
