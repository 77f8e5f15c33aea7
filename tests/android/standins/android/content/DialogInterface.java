package android.content;

/** Stand-in: a dialog and its button listener. */
public interface DialogInterface {
    void dismiss();

    interface OnClickListener {
        void onClick(DialogInterface dialog, int which);
    }
}
