package org.hexstars.app;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.content.SharedPreferences;
import android.net.Uri;
import android.util.Log;

import org.hexstars.host.HostBridge;

/**
 * What the game's bridge calls do in the app. The game calls on the GL thread; the dialog, the
 * link and finishing the activity are posted to the UI thread and not waited for, so the GL
 * thread never blocks on the UI thread (which itself waits for the GL thread while pausing).
 * Once the activity goes ({@link #release}) what is still posted does nothing.
 */
final class AppBridge implements HostBridge.Actions {
    /** The preference holding the host's music switch; on unless set off. */
    static final String MUSIC = "music";

    private static final String TAG = "hexstars";

    private final Activity activity;
    private final SharedPreferences preferences;
    /** UI thread only. */
    private AlertDialog dialog;
    private boolean released;

    AppBridge(Activity activity, SharedPreferences preferences) {
        this.activity = activity;
        this.preferences = preferences;
    }

    @Override
    public void moreGame() {
        activity.runOnUiThread(() -> {
            if (released) return;
            String link = activity.getString(R.string.more_games_url);
            try {
                activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(link)));
            } catch (ActivityNotFoundException e) {
                Log.w(TAG, "no app opens " + link);
            }
        });
    }

    @Override
    public void about() {
        activity.runOnUiThread(() -> {
            if (released || activity.isFinishing()) return;
            if (dialog != null) dialog.dismiss();
            dialog = new AlertDialog.Builder(activity)
                    .setTitle(R.string.app_name)
                    .setMessage(R.string.about_text)
                    .setPositiveButton(android.R.string.ok, null)
                    .show();
        });
    }

    @Override
    public void exitGame() {
        activity.runOnUiThread(() -> {
            if (!released) activity.finish();
        });
    }

    /** UI thread, when the activity is destroyed: a dialog it shows would leak its window. */
    void release() {
        released = true;
        if (dialog != null) dialog.dismiss();
        dialog = null;
    }

    @Override
    public boolean isMusicOn() {
        return preferences.getBoolean(MUSIC, true);
    }
}
