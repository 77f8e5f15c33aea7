package android.view;

/** Stand-in: the gravity constants. */
public final class Gravity {
    private Gravity() {}

    public static final int CENTER = 17;
}
