package org.hexstars.jvmtest;

import java.util.Arrays;
import java.util.Objects;

/** Assertions with messages that say what was looked at. */
public final class Check {
    private Check() {}

    public static void equal(Object expected, Object actual, String what) {
        if (!Objects.equals(expected, actual)) {
            throw new AssertionError(what + ": expected " + expected + ", got " + actual);
        }
    }

    public static void equalInts(int[] expected, int[] actual, String what) {
        if (!Arrays.equals(expected, actual)) {
            throw new AssertionError(what + ": expected " + Arrays.toString(expected) + ", got "
                    + Arrays.toString(actual));
        }
    }

    public static void near(double expected, double actual, double tolerance, String what) {
        if (Math.abs(expected - actual) > tolerance) {
            throw new AssertionError(what + ": expected " + expected + " (within " + tolerance + "), got " + actual);
        }
    }

    public static void isTrue(boolean condition, String what) {
        if (!condition) throw new AssertionError(what);
    }

    public static void isNull(Object value, String what) {
        if (value != null) throw new AssertionError(what + ": expected none, got " + describe(value));
    }

    private static String describe(Object value) {
        return value instanceof int[] ? "an array of " + ((int[]) value).length : String.valueOf(value);
    }
}
