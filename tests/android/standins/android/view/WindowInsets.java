package android.view;

import android.graphics.Insets;

import java.util.HashMap;
import java.util.Map;

/** Stand-in: the window's insets by type; a test makes them with standIn(). */
public final class WindowInsets {
    public static final WindowInsets CONSUMED = new WindowInsets();

    private final Map<Integer, Insets> byType = new HashMap<>();

    public static final class Type {
        private Type() {}

        public static int statusBars() {
            return 1;
        }

        public static int navigationBars() {
            return 1 << 1;
        }

        public static int systemBars() {
            return statusBars() | navigationBars();
        }

        public static int displayCutout() {
            return 1 << 7;
        }
    }

    /** The union of the insets of every type in `typeMask`, edge by edge. */
    public Insets getInsets(int typeMask) {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        for (Map.Entry<Integer, Insets> entry : byType.entrySet()) {
            if ((entry.getKey() & typeMask) == 0) continue;
            Insets i = entry.getValue();
            left = Math.max(left, i.left);
            top = Math.max(top, i.top);
            right = Math.max(right, i.right);
            bottom = Math.max(bottom, i.bottom);
        }
        return Insets.of(left, top, right, bottom);
    }

    /** Stand-in only: these insets with `insets` for the single type `type`. */
    public WindowInsets standInWith(int type, Insets insets) {
        WindowInsets made = new WindowInsets();
        made.byType.putAll(byType);
        made.byType.put(type, insets);
        return made;
    }

    /** Stand-in only: no insets. */
    public static WindowInsets standIn() {
        return new WindowInsets();
    }
}
