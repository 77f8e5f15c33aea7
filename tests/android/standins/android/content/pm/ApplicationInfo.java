package android.content.pm;

/** Stand-in: the installed app's flags; debuggable when -Dstandin.debuggable=true. */
public class ApplicationInfo {
    public static final int FLAG_DEBUGGABLE = 1 << 1;

    public int flags;
}
