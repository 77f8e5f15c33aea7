package android.widget;

import android.content.Context;
import android.view.View;
import android.view.ViewGroup;

/** Stand-in: lays every child out over its own area inside its padding. */
public class FrameLayout extends ViewGroup {
    public FrameLayout(Context context) {
        super(context);
    }

    @Override
    public void standInLayout(int newWidth, int newHeight) {
        super.standInLayout(newWidth, newHeight);
        int width = Math.max(0, newWidth - getPaddingLeft() - getPaddingRight());
        int height = Math.max(0, newHeight - getPaddingTop() - getPaddingBottom());
        for (int i = 0; i < getChildCount(); i++) {
            View child = getChildAt(i);
            child.standInLayout(width, height);
        }
    }
}
