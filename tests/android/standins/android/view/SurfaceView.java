package android.view;

import android.content.Context;

/** Stand-in: a view with a surface of its own. */
public class SurfaceView extends View {
    public SurfaceView(Context context) {
        super(context);
    }
}
