package android.app;

import android.content.Context;
import android.content.DialogInterface;
import android.os.Looper;

import java.util.ArrayList;
import java.util.List;

/** Stand-in: a dialog, recorded as "title: message" when shown; shown only from the main thread. */
public class AlertDialog implements DialogInterface {
    private static final List<String> SHOWN = new ArrayList<>();

    private final String text;

    AlertDialog(String text) {
        this.text = text;
    }

    @Override
    public void dismiss() {}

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
            if (!Looper.getMainLooper().isCurrentThread()) {
                throw new IllegalStateException("a dialog shown from thread " + Thread.currentThread().getName());
            }
            AlertDialog dialog = new AlertDialog(title + ": " + message);
            synchronized (SHOWN) {
                SHOWN.add(dialog.text);
            }
            return dialog;
        }
    }
}
