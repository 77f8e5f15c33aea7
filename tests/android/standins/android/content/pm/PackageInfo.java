package android.content.pm;

/** Stand-in: what the package manager says of an installed package. */
public class PackageInfo {
    public String packageName;
    public int versionCode;
    public long lastUpdateTime;
}
