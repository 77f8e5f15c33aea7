package android.content.pm;

/** Stand-in: knows the one installed package, the app. */
public abstract class PackageManager {
    public static class NameNotFoundException extends Exception {
        private static final long serialVersionUID = 1L;

        public NameNotFoundException(String name) {
            super(name);
        }
    }

    public abstract PackageInfo getPackageInfo(String packageName, int flags) throws NameNotFoundException;

    /** Stand-in only: a manager whose one package has this version and install time. */
    public static PackageManager standIn(String installed, int versionCode, long lastUpdateTime) {
        return new PackageManager() {
            @Override
            public PackageInfo getPackageInfo(String packageName, int flags) throws NameNotFoundException {
                if (!packageName.equals(installed)) throw new NameNotFoundException(packageName);
                PackageInfo info = new PackageInfo();
                info.packageName = packageName;
                info.versionCode = versionCode;
                info.lastUpdateTime = lastUpdateTime;
                return info;
            }
        };
    }
}
