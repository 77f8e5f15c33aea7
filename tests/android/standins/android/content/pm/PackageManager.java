package android.content.pm;

/** Stand-in: knows the one installed package, the app. */
public abstract class PackageManager {
    public static class NameNotFoundException extends Exception {
        private static final long serialVersionUID = 1L;

        public NameNotFoundException(String name) {
            super(name);
        }
    }

    /** The flags of a package query, from SDK 33. */
    public static final class PackageInfoFlags {
        final long value;

        private PackageInfoFlags(long value) {
            this.value = value;
        }

        public static PackageInfoFlags of(long value) {
            return new PackageInfoFlags(value);
        }
    }

    /** Deprecated from SDK 33, as on the platform: the flags overload replaces it. */
    @Deprecated
    public abstract PackageInfo getPackageInfo(String packageName, int flags) throws NameNotFoundException;

    public abstract PackageInfo getPackageInfo(String packageName, PackageInfoFlags flags) throws NameNotFoundException;

    /** Stand-in only: a manager whose one package has this version and install time. */
    public static PackageManager standIn(String installed, int versionCode, long lastUpdateTime) {
        return new PackageManager() {
            @Override
            @Deprecated
            public PackageInfo getPackageInfo(String packageName, int flags) throws NameNotFoundException {
                return getPackageInfo(packageName, PackageInfoFlags.of(flags));
            }

            @Override
            @SuppressWarnings("deprecation")
            public PackageInfo getPackageInfo(String packageName, PackageInfoFlags flags) throws NameNotFoundException {
                if (!packageName.equals(installed)) throw new NameNotFoundException(packageName);
                PackageInfo info = new PackageInfo();
                info.packageName = packageName;
                info.versionCode = versionCode;
                info.standInVersionCode = versionCode;
                info.lastUpdateTime = lastUpdateTime;
                return info;
            }
        };
    }
}
