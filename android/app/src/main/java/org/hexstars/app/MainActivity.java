package org.hexstars.app;

import android.app.Activity;
import android.content.SharedPreferences;
import android.content.pm.ApplicationInfo;
import android.content.pm.PackageInfo;
import android.content.pm.PackageManager;
import android.graphics.Insets;
import android.media.AudioManager;
import android.os.Build;
import android.os.Bundle;
import android.os.StrictMode;
import android.util.Log;
import android.view.Gravity;
import android.view.KeyEvent;
import android.view.View;
import android.view.WindowInsets;
import android.widget.FrameLayout;
import android.widget.TextView;

import java.io.File;
import java.util.concurrent.FutureTask;

import org.hexstars.host.HostActivity;
import org.hexstars.host.HostBridge;
import org.hexstars.host.HostSound;

/**
 * The game's one activity: a GL view driving libhexstars, kept clear of the system bars, with
 * the host store on SharedPreferences, sound effects on a SoundPool and the bridge's actions on
 * this activity. Lifecycle and key callbacks arrive on the UI thread; everything the library
 * does runs on the view's GL thread, so they are queued there. The asset copy runs on a worker
 * the GL thread waits for before it starts the game.
 */
public final class MainActivity extends Activity implements GameRenderer.Listener {
    static {
        System.loadLibrary("hexstars");
    }

    /** The SharedPreferences file holding the host store and the music switch. */
    static final String PREFERENCES = "hexstars";

    private static final String TAG = "hexstars";

    private FrameLayout root;
    private GameView view;
    private SoundPoolPlayer sounds;
    private AppBridge bridge;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        if ((getApplicationInfo().flags & ApplicationInfo.FLAG_DEBUGGABLE) != 0) watchDiskOnUiThread();
        // The volume keys set the game's volume, also when no sound is playing.
        setVolumeControlStream(AudioManager.STREAM_MUSIC);
        String version = installedVersion();
        FutureTask<File> assets = new FutureTask<>(() -> new AssetInstaller(getAssets(), getFilesDir(), version).install());
        new Thread(assets, "hexstars-assets").start();

        SharedPreferences preferences = getSharedPreferences(PREFERENCES, MODE_PRIVATE);
        PreferencesStore store = new PreferencesStore(preferences);
        HostActivity.setStore(store);
        bridge = new AppBridge(this, preferences);
        HostBridge.setActions(bridge);
        sounds = new SoundPoolPlayer();
        HostSound.setPlayer(sounds);
        view = new GameView(this, new GameRenderer(assets, store, sounds, this));
        root = new FrameLayout(this);
        root.addView(view);
        root.setOnApplyWindowInsetsListener(MainActivity::padForSystemBars);
        setContentView(root);
    }

    /** Debug builds: disk reads and writes on the UI thread are logged; they belong on workers. */
    private static void watchDiskOnUiThread() {
        StrictMode.setThreadPolicy(new StrictMode.ThreadPolicy.Builder()
                .detectDiskReads()
                .detectDiskWrites()
                .penaltyLog()
                .build());
    }

    /**
     * The window is drawn edge to edge (always from SDK 35): the game's view is kept inside the
     * system bars and the display cutout, so no bar covers the board.
     */
    private static WindowInsets padForSystemBars(View root, WindowInsets insets) {
        // Before SDK 30 the window this theme makes is not edge to edge: the insets are the system's.
        if (Build.VERSION.SDK_INT < Build.VERSION_CODES.R) return insets;
        Insets bars = insets.getInsets(WindowInsets.Type.systemBars() | WindowInsets.Type.displayCutout());
        root.setPadding(bars.left, bars.top, bars.right, bars.bottom);
        return WindowInsets.CONSUMED;
    }

    @Override
    protected void onPause() {
        super.onPause();
        if (view != null) view.pauseGame();
    }

    @Override
    protected void onResume() {
        super.onResume();
        if (view != null) view.resumeGame();
    }

    @Override
    protected void onDestroy() {
        bridge.release();
        HostBridge.releaseActions(bridge);
        HostSound.releasePlayer(sounds);
        sounds.release();
        super.onDestroy();
    }

    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode != KeyEvent.KEYCODE_BACK) return super.onKeyDown(keyCode, event);
        // A held key repeats; the game takes one back press per press.
        if (event.getRepeatCount() == 0 && view != null) view.queueBackKey();
        return true;
    }

    /** GL thread: without its pictures the game does not start; the player is told why. */
    @Override
    public void assetsMissing(AssetInstaller.Failure failure) {
        runOnUiThread(() -> showFailure(failure));
    }

    private void showFailure(AssetInstaller.Failure failure) {
        if (isFinishing() || view == null) return;
        root.removeView(view);
        view = null;
        TextView message = new TextView(this);
        long megabytes = (failure.neededBytes + (1L << 20) - 1) >> 20;
        message.setText(failure.neededBytes > 0
                ? getString(R.string.assets_no_space, megabytes)
                : getString(R.string.assets_failed));
        message.setTextColor(0xffffffff);
        message.setGravity(Gravity.CENTER);
        int margin = (int) (24 * getResources().getDisplayMetrics().density);
        message.setPadding(margin, margin, margin, margin);
        root.addView(message);
        Log.e(TAG, "the game cannot start: " + failure.getMessage());
    }

    /**
     * Names the installed build: its version code and the time it was installed, so that an
     * update, and a reinstall of the same version, copy the assets again.
     */
    private String installedVersion() {
        try {
            PackageInfo info = packageInfo();
            return versionCode(info) + "-" + info.lastUpdateTime;
        } catch (PackageManager.NameNotFoundException e) {
            return "unknown";
        }
    }

    /** The flags overload from SDK 33; the int one, deprecated there, before. */
    @SuppressWarnings("deprecation")
    private PackageInfo packageInfo() throws PackageManager.NameNotFoundException {
        PackageManager manager = getPackageManager();
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.TIRAMISU) return Sdk33.packageInfo(manager, getPackageName());
        return manager.getPackageInfo(getPackageName(), 0);
    }

    /** Calls of SDK 33, in a class of their own so that older phones never resolve them. */
    private static final class Sdk33 {
        static PackageInfo packageInfo(PackageManager manager, String name) throws PackageManager.NameNotFoundException {
            return manager.getPackageInfo(name, PackageManager.PackageInfoFlags.of(0));
        }
    }

    /** The long version code from SDK 28; the int field, deprecated there, before. */
    @SuppressWarnings("deprecation")
    private static long versionCode(PackageInfo info) {
        return Build.VERSION.SDK_INT >= Build.VERSION_CODES.P ? info.getLongVersionCode() : info.versionCode;
    }
}
