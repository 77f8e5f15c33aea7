package android.media;

/** Stand-in: the stream constants. */
public class AudioManager {
    public static final int STREAM_MUSIC = 3;
    public static final int USE_DEFAULT_STREAM_TYPE = Integer.MIN_VALUE;
}
