package org.hexstars.testhost;

/** A frame read back from a surface: RGBA bytes, top row first. */
public final class Picture {
    public final int width;
    public final int height;
    private final byte[] rgba;

    Picture(int width, int height, byte[] rgba) {
        this.width = width;
        this.height = height;
        this.rgba = rgba;
    }

    /** Red, green, blue and alpha (0-255) of the pixel at x, y from the top. */
    public int[] at(int x, int yFromTop) {
        int i = (yFromTop * width + x) * 4;
        return new int[] {rgba[i] & 0xff, rgba[i + 1] & 0xff, rgba[i + 2] & 0xff, rgba[i + 3] & 0xff};
    }

    /** Share (0-1) of the pixels whose colour differs from `other` by more than `tolerance` in a channel. */
    public double differingShare(Picture other, int tolerance) {
        if (other.width != width || other.height != height) return 1;
        int differing = 0;
        for (int i = 0; i < rgba.length; i += 4) {
            for (int c = 0; c < 3; c++) {
                if (Math.abs((rgba[i + c] & 0xff) - (other.rgba[i + c] & 0xff)) > tolerance) {
                    differing++;
                    break;
                }
            }
        }
        return (double) differing / (width * height);
    }

    /** Share (0-1) of the pixels in a rectangle that are not black. */
    public double litShare(int left, int top, int right, int bottom) {
        int lit = 0;
        int all = 0;
        for (int y = top; y < bottom; y++) {
            for (int x = left; x < right; x++) {
                int[] p = at(x, y);
                all++;
                if (p[0] + p[1] + p[2] > 24) lit++;
            }
        }
        return all == 0 ? 0 : (double) lit / all;
    }
}
