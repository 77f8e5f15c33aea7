package org.hexstars.app;

/**
 * The text form in which the store keeps an int array with its shape: "ROWSxCOLUMNS:v,v,...",
 * so that a board is read back only as the shape it was saved in.
 */
final class ShapedInts {
    private ShapedInts() {}

    static String encode(int[] data, int rows, int columns) {
        StringBuilder text = new StringBuilder().append(rows).append('x').append(columns).append(':');
        for (int i = 0; i < data.length; i++) {
            if (i > 0) text.append(',');
            text.append(data[i]);
        }
        return text.toString();
    }

    /** The values of `text` when it holds exactly rows x columns of them; else null. */
    static int[] decode(String text, int rows, int columns) {
        String shape = rows + "x" + columns + ":";
        if (!text.startsWith(shape)) return null;
        String body = text.substring(shape.length());
        String[] parts = body.isEmpty() ? new String[0] : body.split(",", -1);
        if (parts.length != rows * columns) return null;
        int[] values = new int[parts.length];
        try {
            for (int i = 0; i < parts.length; i++) values[i] = Integer.parseInt(parts[i]);
        } catch (NumberFormatException e) {
            return null;
        }
        return values;
    }
}
