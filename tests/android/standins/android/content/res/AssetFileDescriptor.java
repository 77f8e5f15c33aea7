package android.content.res;

import java.io.Closeable;

/** Stand-in: an opened asset as a descriptor; it knows its asset path. */
public class AssetFileDescriptor implements Closeable {
    private final String path;
    private boolean closed;

    AssetFileDescriptor(String path) {
        this.path = path;
    }

    @Override
    public void close() {
        closed = true;
    }

    /** Stand-in only. */
    public String standInPath() {
        return path;
    }

    /** Stand-in only. */
    public boolean standInClosed() {
        return closed;
    }
}
