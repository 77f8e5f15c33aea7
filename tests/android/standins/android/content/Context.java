package android.content;

import android.content.pm.ApplicationInfo;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.content.res.Resources;

import java.io.File;
import java.lang.reflect.Field;
import java.util.HashMap;
import java.util.List;
import java.util.ArrayList;
import java.util.Map;

import javax.xml.parsers.DocumentBuilderFactory;

import org.w3c.dom.Element;
import org.w3c.dom.NodeList;

/**
 * Stand-in: the app's context over a test's folders, named by system properties:
 * standin.dataDir (the app's data folder: files/ and shared_prefs/), standin.apkAssets (the
 * APK's assets), standin.res (the app's res/ folder), standin.package, standin.rClass (the
 * app's R class), standin.versionCode and standin.lastUpdateTime (the installed build),
 * standin.debuggable (a debug build).
 */
public abstract class Context {
    public static final int MODE_PRIVATE = 0;

    private static final Map<String, SharedPreferences> PREFERENCES = new HashMap<>();
    private static final List<Intent> STARTED = new ArrayList<>();
    private static AssetManager assets;

    static String property(String name) {
        String value = System.getProperty(name);
        if (value == null) throw new IllegalStateException("stand-in needs -D" + name);
        return value;
    }

    public File getFilesDir() {
        File files = new File(property("standin.dataDir"), "files");
        files.mkdirs();
        return files;
    }

    public AssetManager getAssets() {
        synchronized (Context.class) {
            if (assets == null) assets = AssetManager.standInOver(new File(property("standin.apkAssets")));
            return assets;
        }
    }

    public SharedPreferences getSharedPreferences(String name, int mode) {
        synchronized (PREFERENCES) {
            return PREFERENCES.computeIfAbsent(name, key -> new StandInPreferences(
                    new File(new File(property("standin.dataDir"), "shared_prefs"), key + ".properties")));
        }
    }

    public ApplicationInfo getApplicationInfo() {
        ApplicationInfo info = new ApplicationInfo();
        if (Boolean.getBoolean("standin.debuggable")) info.flags |= ApplicationInfo.FLAG_DEBUGGABLE;
        return info;
    }

    public Resources getResources() {
        return new Resources();
    }

    public String getPackageName() {
        return property("standin.package");
    }

    public PackageManager getPackageManager() {
        return PackageManager.standIn(getPackageName(), Integer.parseInt(property("standin.versionCode")),
                Long.parseLong(property("standin.lastUpdateTime")));
    }

    /** The text of a string resource of the app (res/values/strings.xml) or of the framework. */
    public final String getString(int resId) {
        if (resId == android.R.string.ok) return "OK";
        String name = resourceName(resId);
        try {
            File strings = new File(new File(property("standin.res"), "values"), "strings.xml");
            NodeList nodes = DocumentBuilderFactory.newInstance().newDocumentBuilder().parse(strings)
                    .getElementsByTagName("string");
            for (int i = 0; i < nodes.getLength(); i++) {
                Element element = (Element) nodes.item(i);
                if (element.getAttribute("name").equals(name)) return element.getTextContent();
            }
        } catch (Exception e) {
            throw new IllegalStateException("strings.xml unreadable", e);
        }
        throw new IllegalArgumentException("no string resource " + name);
    }

    /** A string resource with its format arguments filled in. */
    public final String getString(int resId, Object... formatArgs) {
        return String.format(getString(resId), formatArgs);
    }

    private static String resourceName(int resId) {
        try {
            for (Field field : Class.forName(property("standin.rClass") + "$string").getFields()) {
                if (field.getInt(null) == resId) return field.getName();
            }
        } catch (ReflectiveOperationException e) {
            throw new IllegalStateException("no R class", e);
        }
        throw new IllegalArgumentException("no string resource id " + resId);
    }

    public void startActivity(Intent intent) {
        synchronized (STARTED) {
            STARTED.add(intent);
        }
    }

    /** Stand-in only: the intents started since the previous call. */
    public static List<Intent> standInTakeStarted() {
        synchronized (STARTED) {
            List<Intent> taken = new ArrayList<>(STARTED);
            STARTED.clear();
            return taken;
        }
    }
}
