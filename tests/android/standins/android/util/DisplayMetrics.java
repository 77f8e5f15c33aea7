package android.util;

/** Stand-in: the display's density. */
public class DisplayMetrics {
    public float density = 1f;
}
