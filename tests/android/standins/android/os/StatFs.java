package android.os;

import java.io.File;

/** Stand-in: free space of a file system; -Dstandin.availableBytes pretends a fuller one. */
public class StatFs {
    private final String path;

    public StatFs(String path) {
        this.path = path;
    }

    public long getAvailableBytes() {
        Long pretended = Long.getLong("standin.availableBytes");
        return pretended != null ? pretended : new File(path).getUsableSpace();
    }
}
