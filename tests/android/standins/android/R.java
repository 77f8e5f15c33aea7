package android;

/** Stand-in: the framework's resource ids the app uses. */
public final class R {
    private R() {}

    public static final class string {
        private string() {}

        public static final int ok = 0x0104000a;
    }
}
