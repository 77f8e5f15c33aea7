package org.hexstars.jvmtest;

import java.awt.image.BufferedImage;
import java.io.File;
import java.util.ArrayList;
import java.util.List;

import javax.imageio.ImageIO;

import org.hexstars.engine.HexstarsRenderer;
import org.hexstars.engine.TestHooks;
import org.hexstars.host.HostActivity;
import org.hexstars.host.HostBridge;
import org.hexstars.testhost.OffscreenSurface;
import org.hexstars.testhost.Picture;
import org.hexstars.testhost.RecordingBridge;
import org.hexstars.testhost.RecordingStore;

/**
 * The renderer's natives on a GL rendering thread, as a phone's GLSurfaceView calls them:
 * an offscreen EGL context stands in for the surface. The frames read back show the game's
 * pictures where they belong, and a surface re-created on a new context (the phone's second
 * surface) draws the same picture as before, in the menu, in a game and during a transition.
 */
public final class GlSuite {
    private GlSuite() {}

    /** Taller than the design's aspect, so the design area is letterboxed at scale 1. */
    static final int WIDTH = 480;
    static final int HEIGHT = 900;
    static final int BORDER = (HEIGHT - 800) / 2;
    /** Per channel, for the picture across a new surface. */
    static final int TOLERANCE = 16;
    /** Share of pixels the picture across a new surface may differ beyond what motion explains. */
    static final double SAME_PICTURE_SLACK = 0.005;

    private static OffscreenSurface surface;

    public static void run(Runner r) throws InterruptedException {
        List<Throwable> crashed = new ArrayList<>();
        Thread glThread = new Thread(() -> {
            try {
                onGlThread(r);
            } catch (Throwable t) {
                crashed.add(t);
            } finally {
                if (surface != null) surface.close();
            }
        }, "GLThread");
        glThread.start();
        glThread.join();
        r.test("the GL thread ran to its end", () -> {
            if (!crashed.isEmpty()) throw new AssertionError("GL thread died", crashed.get(0));
        });
    }

    static BufferedImage asset(String path) throws Exception {
        return ImageIO.read(new File(System.getProperty("hexstars.assets"), path));
    }

    static int[] rgba(BufferedImage image, int x, int y) {
        int argb = image.getRGB(x, y);
        return new int[] {(argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff, (argb >>> 24) & 0xff};
    }

    static boolean near(int[] a, int[] b, int tolerance) {
        for (int c = 0; c < 3; c++) {
            if (Math.abs(a[c] - b[c]) > tolerance) return false;
        }
        return true;
    }

    static String text(int[] p) {
        return "(" + p[0] + ", " + p[1] + ", " + p[2] + ")";
    }

    /** The frame's pixel under a design point. */
    static int[] atDesign(Picture picture, float x, float y) {
        float[] pixel = TestHooks.toPixels(x, y);
        return picture.at((int) pixel[0], (int) pixel[1]);
    }

    /** An opaque pixel of `image` inside a flat 3 x 3 patch, the nearest such to the middle. */
    static int[] flatOpaquePixel(BufferedImage image) {
        int[] best = null;
        long bestDistance = Long.MAX_VALUE;
        int midX = image.getWidth() / 2;
        int midY = image.getHeight() / 2;
        for (int y = 1; y < image.getHeight() - 1; y++) {
            for (int x = 1; x < image.getWidth() - 1; x++) {
                long distance = (long) (x - midX) * (x - midX) + (long) (y - midY) * (y - midY);
                if (distance < bestDistance && flatAround(image, x, y)) {
                    best = new int[] {x, y};
                    bestDistance = distance;
                }
            }
        }
        if (best == null) throw new AssertionError("no flat opaque patch in the picture");
        return best;
    }

    static boolean flatAround(BufferedImage image, int x, int y) {
        int[] centre = rgba(image, x, y);
        if (centre[3] != 255) return false;
        for (int dy = -1; dy <= 1; dy++) {
            for (int dx = -1; dx <= 1; dx++) {
                int[] p = rgba(image, x + dx, y + dy);
                if (p[3] != 255 || !near(p, centre, 3)) return false;
            }
        }
        return true;
    }

    static void save(Picture picture, String name) {
        String folder = System.getProperty("hexstars.renders");
        if (folder == null) return;
        new File(folder).mkdirs();
        surface.writePng(new File(folder, name + ".png").getPath());
    }

    /** Destroys the surface's context and makes a new one, then the second native start. */
    static void recreateSurface() {
        surface.close();
        surface = OffscreenSurface.create(WIDTH, HEIGHT);
        Check.isTrue(surface != null, "a second EGL context");
        HexstarsRenderer.nativeInit(WIDTH, HEIGHT);
        HexstarsRenderer.nativeResize(WIDTH, HEIGHT);
    }

    /**
     * Re-creates the surface between two frames and compares the frame after it with the one
     * before. The game moves on by one frame in between, so the share of differing pixels is
     * held to the share that one frame of motion changed just before (plus a little).
     */
    static void checkSamePictureAcrossNewSurface(Game game, String name) {
        game.frames(1);
        Picture earlier = surface.read();
        game.frames(1);
        Picture before = surface.read();
        save(before, name + "-before");
        double motion = before.differingShare(earlier, TOLERANCE);
        recreateSurface();
        game.frames(1);
        Picture after = surface.read();
        save(after, name + "-after");
        double share = after.differingShare(before, TOLERANCE);
        System.out.printf("%s: %.4f%% of the pixels differ by more than %d across the new surface "
                + "(%.4f%% from one frame of motion before it)%n", name, share * 100, TOLERANCE, motion * 100);
        Check.isTrue(share <= motion + SAME_PICTURE_SLACK, name + ": " + share * 100 + "% of the pixels differ, "
                + motion * 100 + "% moved in the frame before");
    }

    /** A cell (row, column) whose right-hand neighbour holds the same colour, or null. */
    static int[] horizontalPair(int[] board) {
        final int columns = 11;
        for (int cell = 0; cell + 1 < board.length; cell++) {
            boolean sameRow = cell % columns != columns - 1;
            if (sameRow && board[cell] != 0 && board[cell] == board[cell + 1]) return new int[] {cell / columns, cell % columns};
        }
        return null;
    }

    static void onGlThread(Runner r) throws Exception {
        RecordingStore store = new RecordingStore();
        store.put("notFirstRun", true);
        HostActivity.setStore(store);
        HostBridge.setActions(new RecordingBridge());
        Game game = new Game();

        r.test("with a GL context current, the first native start draws through the GLES2 renderer", () -> {
            Game.loadLibrary();
            surface = OffscreenSurface.create(WIDTH, HEIGHT);
            Check.isTrue(surface != null, "an EGL context on this machine");
            System.out.println("GL: " + surface.rendererName());
            Game.useProjectAssets();
            HexstarsRenderer.nativeInit(WIDTH, HEIGHT);
            HexstarsRenderer.nativeResize(WIDTH, HEIGHT);
            Check.isTrue(TestHooks.drawing(), "a GL renderer draws the frames");
            game.framesUntil("main", ScreenTimes.MENU_ENTERS + ScreenTimes.MENU_FADE);
            game.frames(ScreenTimes.PANEL_SHOWS + 90);
            Check.isTrue(TestHooks.lastDrawCalls() > 0, "the menu frame made draw calls");
        });

        r.test("the main menu's frame: background and button pictures in place, letterbox borders black", () -> {
            Picture menu = surface.read();
            save(menu, "jvm-main-menu");
            Check.equal(0.0, menu.litShare(0, 0, WIDTH, BORDER), "lit share of the top border");
            Check.equal(0.0, menu.litShare(0, HEIGHT - BORDER, WIDTH, HEIGHT), "lit share of the bottom border");
            Check.isTrue(menu.litShare(0, BORDER, WIDTH, HEIGHT - BORDER) > 0.9, "the design area is drawn");

            BufferedImage background = asset("pic/mainbackS.png");
            int[] expected = rgba(background, 20, 800 - 400);
            int[] seen = atDesign(menu, 20, 400);
            Check.isTrue(near(seen, expected, 8), "background at (20, 400): expected " + text(expected) + ", got "
                    + text(seen));

            BufferedImage button = asset("pic/newgame.png");
            int[] texel = flatOpaquePixel(button);
            float x = 240 - button.getWidth() / 2f + texel[0] + 0.5f;
            float y = 260 + button.getHeight() / 2f - texel[1] - 0.5f;
            expected = rgba(button, texel[0], texel[1]);
            seen = atDesign(menu, x, y);
            Check.isTrue(near(seen, expected, 8), "new game button at (" + x + ", " + y + "): expected "
                    + text(expected) + ", got " + text(seen));
        });

        r.test("a second surface on a new GL context uploads every picture again, rasterises labels again and draws the same menu", () -> {
            int cached = TestHooks.cachedTextures();
            long uploads = TestHooks.textureUploads();
            long labels = TestHooks.labelRasterisations();
            checkSamePictureAcrossNewSurface(game, "jvm-second-surface-menu");
            Check.isTrue(TestHooks.textureUploads() - uploads >= cached,
                    "uploads since the new surface: " + (TestHooks.textureUploads() - uploads) + " for " + cached
                            + " cached pictures");
            Check.isTrue(TestHooks.labelRasterisations() > labels, "the score label was rasterised again");
        });

        r.test("a surface re-created in the middle of a game draws the same picture after as before", () -> {
            game.tap(240, 260);
            game.framesUntil("game", ScreenTimes.INTRO_HANDS_OVER + 10);
            game.frames(ScreenTimes.FULL_DEAL + 30);
            Check.isTrue(surface.read().litShare(0, BORDER, WIDTH, HEIGHT - BORDER) > 0.9, "the game is drawn");
            checkSamePictureAcrossNewSurface(game, "jvm-second-surface-game");
        });

        r.test("an idle board asks for a later frame, a pop in progress for the next one at once", () -> {
            // The top bar's fade after the deal, then a settled board: the next change is the
            // decorative stars' jump, at most two seconds away.
            game.frames(150);
            long idle = game.lastDelay();
            Check.isTrue(idle > Game.SECOND / 60, "delay on an idle board: " + idle + " ns");
            Check.isTrue(idle <= 2 * Game.SECOND, "delay on an idle board, at most the stars' interval: " + idle + " ns");

            int[] pair = horizontalPair(TestHooks.gameBoard());
            Check.isTrue(pair != null, "a pair of one colour side by side on the board");
            game.tapCell(pair[0], pair[1]);
            game.tapCell(pair[0], pair[1]);
            for (int frame = 0; frame < 10; frame++) {
                game.frames(1);
                Check.equal(0L, game.lastDelay(), "delay " + (frame + 1) + " frames into the pop");
            }
        });

        r.test("a host that sleeps the delay it was given steps the frames it slept through", () -> {
            for (int frame = 0; frame < 600 && game.lastDelay() <= Game.SECOND / 60; frame++) game.frames(1);
            long delay = game.lastDelay();
            Check.isTrue(delay > Game.SECOND / 60, "the board settles after the pop and asks for a later frame");
            long stepped = TestHooks.framesStepped();
            double seconds = TestHooks.elapsedSeconds();
            long slept = Math.round(delay * 60.0 / Game.SECOND);
            game.jump(delay - Game.SECOND / 60);
            game.frames(1);
            Check.equal(stepped + slept, TestHooks.framesStepped(), "frames stepped across the sleep");
            Check.near(seconds + slept / 60.0, TestHooks.elapsedSeconds(), 1e-4, "seconds stepped across the sleep");
        });

        r.test("a surface re-created during a transition builds its render targets again", () -> {
            game.back();
            game.frames(20);
            Check.equal("transition", TestHooks.sceneName(), "screen while leaving the game");
            Check.isTrue(TestHooks.lastRenderTargets() > 0, "the cross-fade draws into render targets");
            checkSamePictureAcrossNewSurface(game, "jvm-second-surface-transition");
            Check.isTrue(TestHooks.lastRenderTargets() > 0, "render targets on the new context");
        });
    }
}
