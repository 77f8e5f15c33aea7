package android.app;

import android.content.Context;
import android.content.DialogInterface;
import android.os.Looper;

import java.util.ArrayList;
import java.util.List;

/**
 * Stand-in: a dialog, recorded as "title: message" when shown; shown and dismissed only from
 * the main thread. The dialogs showing are counted: one left showing leaks its window.
 */
public class AlertDialog implements DialogInterface {
    private static final List<String> SHOWN = new ArrayList<>();
    private static int showing;

    private final String text;
    private boolean isShowing;

    AlertDialog(String text) {
        this.text = text;
    }

    @Override
    public void dismiss() {
        mainThreadOnly("dismissed");
        synchronized (SHOWN) {
            if (isShowing) showing--;
            isShowing = false;
        }
    }

    static void mainThreadOnly(String what) {
        if (!Looper.getMainLooper().isCurrentThread()) {
            throw new IllegalStateException("a dialog " + what + " from thread " + Thread.currentThread().getName());
        }
    }

    /** Stand-in only: the dialogs shown and not dismissed. */
    public static int standInShowing() {
        synchronized (SHOWN) {
            return showing;
        }
    }

    /** Stand-in only: the dialogs shown since the previous call. */
    public static List<String> standInTakeShown() {
        synchronized (SHOWN) {
            List<String> taken = new ArrayList<>(SHOWN);
            SHOWN.clear();
            return taken;
        }
    }

    public static class Builder {
        private final Context context;
        private String title = "";
        private String message = "";

        public Builder(Context context) {
            this.context = context;
        }

        public Builder setTitle(int titleId) {
            title = context.getString(titleId);
            return this;
        }

        public Builder setMessage(int messageId) {
            message = context.getString(messageId);
            return this;
        }

        public Builder setPositiveButton(int textId, DialogInterface.OnClickListener listener) {
            context.getString(textId);
            return this;
        }

        public AlertDialog show() {
            mainThreadOnly("shown");
            AlertDialog dialog = new AlertDialog(title + ": " + message);
            synchronized (SHOWN) {
                SHOWN.add(dialog.text);
                dialog.isShowing = true;
                showing++;
            }
            return dialog;
        }
    }
}
