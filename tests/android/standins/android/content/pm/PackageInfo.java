package android.content.pm;

/** Stand-in: what the package manager says of an installed package. */
public class PackageInfo {
    public String packageName;
    /** Deprecated from SDK 28, as on the platform: getLongVersionCode() holds it whole. */
    @Deprecated
    public int versionCode;
    public long lastUpdateTime;

    public long getLongVersionCode() {
        return standInVersionCode;
    }

    long standInVersionCode;
}
