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
 */
final class AppBridge implements HostBridge.Actions {
    /** The preference holding the host's music switch; on unless set off. */
    static final String MUSIC = "music";

    private static final String TAG = "hexstars";

    private final Activity activity;
    private final SharedPreferences preferences;

    AppBridge(Activity activity, SharedPreferences preferences) {
        this.activity = activity;
        this.preferences = preferences;
    }

    @Override
    public void moreGame() {
        activity.runOnUiThread(() -> {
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
            if (activity.isFinishing()) return;
            new AlertDialog.Builder(activity)
                    .setTitle(R.string.app_name)
                    .setMessage(R.string.about_text)
                    .setPositiveButton(android.R.string.ok, null)
                    .show();
        });
    }

    @Override
    public void exitGame() {
        activity.runOnUiThread(activity::finish);
    }

    @Override
    public boolean isMusicOn() {
        return preferences.getBoolean(MUSIC, true);
    }
}
