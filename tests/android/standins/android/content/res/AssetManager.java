package android.content.res;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.IOException;
import java.io.InputStream;
import java.util.Arrays;
import java.util.concurrent.atomic.AtomicInteger;

/** Stand-in: the APK's assets, read from a folder; counts the files opened, and on which thread. */
public final class AssetManager {
    private final File root;
    private final AtomicInteger opened = new AtomicInteger();
    private final AtomicInteger openedOnMain = new AtomicInteger();

    private AssetManager(File root) {
        this.root = root;
    }

    /** Stand-in only. */
    public static AssetManager standInOver(File root) {
        return new AssetManager(root);
    }

    /** The names in an asset folder; none for a file or a missing path. */
    public String[] list(String path) throws IOException {
        String[] names = new File(root, path).list();
        if (names == null) return new String[0];
        Arrays.sort(names);
        return names;
    }

    public InputStream open(String fileName) throws IOException {
        File file = existing(fileName);
        opened.incrementAndGet();
        if (android.os.Looper.getMainLooper().isCurrentThread()) openedOnMain.incrementAndGet();
        return new FileInputStream(file);
    }

    private File existing(String fileName) throws FileNotFoundException {
        File file = new File(root, fileName);
        if (!file.isFile()) throw new FileNotFoundException(fileName);
        return file;
    }

    /** Stand-in only: files opened with open() so far. */
    public int standInOpened() {
        return opened.get();
    }

    /** Stand-in only: of those, the files opened on the main thread. */
    public int standInOpenedOnMain() {
        return openedOnMain.get();
    }
}
