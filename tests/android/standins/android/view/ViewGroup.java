package android.view;

import android.content.Context;

import java.util.ArrayList;
import java.util.List;

/** Stand-in: a view holding others; a removed child is detached, as from a window. */
public abstract class ViewGroup extends View {
    private final List<View> children = new ArrayList<>();

    public ViewGroup(Context context) {
        super(context);
    }

    public void addView(View child) {
        children.add(child);
    }

    public void removeView(View child) {
        if (children.remove(child)) child.standInDetach();
    }

    public int getChildCount() {
        return children.size();
    }

    public View getChildAt(int index) {
        return children.get(index);
    }

    @Override
    public void standInDetach() {
        for (View child : new ArrayList<>(children)) child.standInDetach();
    }
}
