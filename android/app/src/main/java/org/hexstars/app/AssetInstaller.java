package org.hexstars.app;

import android.content.res.AssetManager;
import android.os.StatFs;
import android.util.Log;

import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.Charset;
import java.util.ArrayList;
import java.util.List;

/**
 * Copies the game's assets out of the APK into the app's files folder, where the engine reads
 * them, once for each installed version. The copy goes into a temporary folder first, its
 * files synced and a marker naming the version written last, and is renamed into place only
 * when complete, so a copy cut short (the app killed, the disk full, the power cut) never
 * leaves a folder that looks installed but is not; leftovers of one are removed at the next
 * start. It reads and writes the disk for a while (a sync per file), so it runs on a worker
 * thread, never on the UI thread.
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

    /** Free space kept beyond the copy's own size: folders, the marker, the game's saves. */
    static final long SPARE_BYTES = 1L << 20;

    private static final String TAG = "hexstars";
    private static final Charset UTF_8 = Charset.forName("UTF-8");

    /** Why there is no complete copy; `neededBytes` is non-zero when free space was short. */
    static final class Failure extends Exception {
        private static final long serialVersionUID = 1L;
        final long neededBytes;

        Failure(String message, long neededBytes) {
            super(message);
            this.neededBytes = neededBytes;
        }
    }

    private final AssetManager assets;
    private final File filesDir;
    private final String version;

    /** `version` names the installed build; a copy made for another is made again. */
    AssetInstaller(AssetManager assets, File filesDir, String version) {
        this.assets = assets;
        this.filesDir = filesDir;
        this.version = version;
    }

    /**
     * Worker thread: the folder of the assets for this version, copied now unless an earlier
     * start already did. Without a complete copy (storage too full, a failed write) it throws,
     * logged, and leaves what was there.
     */
    File install() throws Failure {
        File target = new File(filesDir, FOLDER);
        File temporary = new File(filesDir, TEMPORARY_FOLDER);
        // What a start killed while copying or renaming left behind.
        deleteTree(temporary);
        deleteTree(new File(filesDir, OLD_FOLDER));
        if (version.equals(installedVersion(target))) return target;
        try {
            List<String> files = new ArrayList<>();
            for (String entry : GAME_ASSETS) listFiles(entry, files);
            checkSpace(files);
            for (String path : files) copy(path, new File(temporary, path));
            try (FileOutputStream out = new FileOutputStream(new File(temporary, MARKER))) {
                out.write(version.getBytes(UTF_8));
                out.getFD().sync();
            }
            replace(target, temporary);
            Log.i(TAG, "assets installed for version " + version);
            return target;
        } catch (IOException e) {
            deleteTree(temporary);
            Log.e(TAG, "assets not installed: " + e.getMessage());
            throw new Failure(e.getMessage(), 0);
        } catch (Failure e) {
            Log.e(TAG, "assets not installed: " + e.getMessage());
            throw e;
        }
    }

    /** Fails before the first write when the copy and its spare room do not fit. */
    private void checkSpace(List<String> files) throws IOException, Failure {
        long size = SPARE_BYTES;
        for (String path : files) {
            try (InputStream in = assets.open(path)) {
                size += in.available();
            }
        }
        // The old copy is replaced only once the new one is complete, so both must fit.
        long free = new StatFs(filesDir.getPath()).getAvailableBytes();
        if (free < size) throw new Failure("storage full: " + size + " bytes needed, " + free + " free", size - free);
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
    private void listFiles(String assetPath, List<String> files) throws IOException {
        String[] children = assets.list(assetPath);
        if (children == null || children.length == 0) {
            files.add(assetPath);
            return;
        }
        for (String child : children) listFiles(assetPath + "/" + child, files);
    }

    private void copy(String assetPath, File destination) throws IOException {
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
