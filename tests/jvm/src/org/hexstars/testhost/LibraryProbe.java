package org.hexstars.testhost;

import java.io.File;

/** Looks at libhexstars from outside, through the test helper library. */
public final class LibraryProbe {
    private LibraryProbe() {}

    static {
        System.loadLibrary("hexstars_testhost");
    }

    /**
     * Calls JNI_OnLoad of the already loaded library at `path` again with this VM and returns
     * what it answers; -1 when the library is not loaded or exports no JNI_OnLoad.
     */
    public static native int callOnLoad(String path);

    /** The file System.loadLibrary took for `name`, searched along java.library.path. */
    public static String libraryFile(String name) {
        String fileName = System.mapLibraryName(name);
        for (String folder : System.getProperty("java.library.path", "").split(File.pathSeparator)) {
            File candidate = new File(folder, fileName);
            if (candidate.isFile()) return candidate.getAbsolutePath();
        }
        throw new IllegalStateException(fileName + " is not on java.library.path");
    }
}
