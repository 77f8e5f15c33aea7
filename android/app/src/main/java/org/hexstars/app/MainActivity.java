package org.hexstars.app;

import android.app.Activity;
import android.content.SharedPreferences;
import android.content.pm.PackageInfo;
import android.content.pm.PackageManager;
import android.os.Bundle;
import android.view.KeyEvent;

import java.io.File;

import org.hexstars.host.HostActivity;
import org.hexstars.host.HostBridge;
import org.hexstars.host.HostSound;

/**
 * The game's one activity: a full-screen GL view driving libhexstars, with the host store on
 * SharedPreferences, sound effects on a SoundPool and the bridge's actions on this activity.
 * Lifecycle and key callbacks arrive on the UI thread; everything the library does runs on the
 * view's GL thread, so they are queued there.
 */
public final class MainActivity extends Activity {
    static {
        System.loadLibrary("hexstars");
    }

    /** The SharedPreferences file holding the host store and the music switch. */
    static final String PREFERENCES = "hexstars";
    /** The engine's settings file (the prop counts), in the app's private files. */
    static final String SETTINGS_FILE = "settings.txt";

    private GameView view;
    private SoundPoolPlayer sounds;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        File assetRoot = new AssetInstaller(getAssets(), getFilesDir()).install(installedVersion());
        SharedPreferences preferences = getSharedPreferences(PREFERENCES, MODE_PRIVATE);
        HostActivity.setStore(new PreferencesStore(preferences));
        HostBridge.setActions(new AppBridge(this, preferences));
        sounds = new SoundPoolPlayer(getAssets());
        HostSound.setPlayer(sounds);
        view = new GameView(this, new GameRenderer(assetRoot, new File(getFilesDir(), SETTINGS_FILE)));
        setContentView(view);
    }

    @Override
    protected void onPause() {
        super.onPause();
        view.queuePause();
        view.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.onResume();
        view.queueResume();
    }

    @Override
    protected void onDestroy() {
        sounds.release();
        super.onDestroy();
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode != KeyEvent.KEYCODE_BACK) return super.onKeyDown(keyCode, event);
        // A held key repeats; the game takes one back press per press.
        if (event.getRepeatCount() == 0) view.queueBackKey();
        return true;
    }

    /**
     * Names the installed build: its version code and the time it was installed, so that an
     * update, and a reinstall of the same version, copy the assets again.
     */
    private String installedVersion() {
        try {
            PackageInfo info = getPackageManager().getPackageInfo(getPackageName(), 0);
            return info.versionCode + "-" + info.lastUpdateTime;
        } catch (PackageManager.NameNotFoundException e) {
            return "unknown";
        }
    }
}
