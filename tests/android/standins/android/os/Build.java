package android.os;

/** Stand-in: the platform's version, SDK 35 unless -Dstandin.sdkInt says otherwise. */
public final class Build {
    private Build() {}

    public static final class VERSION {
        private VERSION() {}

        public static final int SDK_INT = Integer.getInteger("standin.sdkInt", 35);
    }

    public static final class VERSION_CODES {
        private VERSION_CODES() {}

        public static final int P = 28;
        public static final int R = 30;
        public static final int TIRAMISU = 33;
    }
}
