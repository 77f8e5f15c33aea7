package org.hexstars.app;

import android.content.res.AssetManager;
import android.util.Log;

import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.Charset;

/**
 * Copies the game's assets out of the APK into the app's files folder, where the engine reads
 * them, once for each installed version. The copy goes into a temporary folder first, its
 * files synced and a marker naming the version written last, and is renamed into place only
 * when complete, so a copy cut short (the app killed, the disk full, the power cut) never
 * leaves a folder that looks installed but is not; leftovers of one are removed at the next
 * start.
 */
final class AssetInstaller {
    static final String FOLDER = "assets";
    static final String TEMPORARY_FOLDER = "assets.tmp";
    /** The previous version's folder while the new copy is renamed into place. */
    static final String OLD_FOLDER = "assets.old";
    /** Written last into a complete copy: the version it was made for. */
    static final String MARKER = ".installed";
    /**
     * The APK's top-level asset entries the engine reads. Named rather than listed, because on
     * some devices the root listing also holds the framework's own asset folders.
     */
    static final String[] GAME_ASSETS = {"fonts", "pic", "sound", "strings.xml"};

    private static final String TAG = "hexstars";
    private static final Charset UTF_8 = Charset.forName("UTF-8");

    private final AssetManager assets;
    private final File filesDir;

    AssetInstaller(AssetManager assets, File filesDir) {
        this.assets = assets;
        this.filesDir = filesDir;
    }

    /**
     * UI thread, before the GL view exists: the folder of the assets for `version`, copied now
     * unless an earlier start already did. A failed copy is logged and leaves what was there.
     */
    File install(String version) {
        File target = new File(filesDir, FOLDER);
        if (version.equals(installedVersion(target))) return target;
        File temporary = new File(filesDir, TEMPORARY_FOLDER);
        try {
            deleteTree(temporary);
            for (String entry : GAME_ASSETS) copy(entry, new File(temporary, entry));
            try (FileOutputStream out = new FileOutputStream(new File(temporary, MARKER))) {
                out.write(version.getBytes(UTF_8));
                out.getFD().sync();
            }
            replace(target, temporary);
            Log.i(TAG, "assets installed for version " + version);
        } catch (IOException e) {
            Log.e(TAG, "assets not installed: " + e.getMessage());
            deleteTree(temporary);
        }
        return target;
    }

    /** Puts the complete copy in the target's place; the old folder comes back if that fails. */
    private void replace(File target, File copy) throws IOException {
        File old = new File(filesDir, OLD_FOLDER);
        deleteTree(old);
        if (target.exists() && !target.renameTo(old)) throw new IOException("cannot move " + target + " aside");
        if (!copy.renameTo(target)) {
            if (old.exists() && !old.renameTo(target)) Log.e(TAG, "cannot move " + old + " back");
            throw new IOException("cannot rename " + copy + " to " + target);
        }
        deleteTree(old);
    }

    private static String installedVersion(File folder) {
        try (InputStream in = new FileInputStream(new File(folder, MARKER))) {
            ByteArrayOutputStream text = new ByteArrayOutputStream();
            pump(in, text);
            return new String(text.toByteArray(), UTF_8);
        } catch (IOException e) {
            return null;
        }
    }

    private static void pump(InputStream in, OutputStream out) throws IOException {
        byte[] buffer = new byte[64 * 1024];
        for (int n; (n = in.read(buffer)) > 0; ) out.write(buffer, 0, n);
    }

    /** An asset with children is a folder; one without is a file (the APK keeps no empty folders). */
    private void copy(String assetPath, File destination) throws IOException {
        String[] children = assets.list(assetPath);
        if (children != null && children.length > 0) {
            if (!destination.mkdirs()) throw new IOException("cannot make " + destination);
            for (String child : children) copy(assetPath + "/" + child, new File(destination, child));
            return;
        }
        File parent = destination.getParentFile();
        if (!parent.isDirectory() && !parent.mkdirs()) throw new IOException("cannot make " + parent);
        // Synced before the rename, so that a copy that looks complete after a power cut is.
        try (InputStream in = assets.open(assetPath); FileOutputStream out = new FileOutputStream(destination)) {
            pump(in, out);
            out.getFD().sync();
        }
    }

    private static void deleteTree(File file) {
        File[] children = file.listFiles();
        if (children != null) {
            for (File child : children) deleteTree(child);
        }
        if (file.exists() && !file.delete()) Log.w(TAG, "cannot delete " + file);
    }
}
