package org.hexstars.testhost;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;

import org.hexstars.host.HostActivity;

/**
 * The host store over a map, recording every call as "method key argument" (reads with the
 * default they were asked with, arrays as "saveIntArr key ROWSxCOLS"). Can be told to throw,
 * as a broken host would.
 */
public final class RecordingStore implements HostActivity.Store {
    private final Map<String, Object> values = new HashMap<>();
    private final List<String> calls = new ArrayList<>();
    private boolean throwing;

    public synchronized List<String> calls() {
        return new ArrayList<>(calls);
    }

    public synchronized List<String> takeCalls() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }

    public synchronized void put(String key, Object value) {
        values.put(key, value instanceof int[] ? ((int[]) value).clone() : value);
    }

    public synchronized Object value(String key) {
        Object value = values.get(key);
        return value instanceof int[] ? ((int[]) value).clone() : value;
    }

    public synchronized void setThrowing(boolean on) {
        throwing = on;
    }

    private void record(String call) {
        calls.add(call);
        if (throwing) throw new IllegalStateException("store unavailable: " + call);
    }

    @Override
    public synchronized void saveInt(String key, int value) {
        record("saveInt " + key + " " + value);
        values.put(key, value);
    }

    @Override
    public synchronized void saveBool(String key, boolean value) {
        record("saveBool " + key + " " + value);
        values.put(key, value);
    }

    @Override
    public synchronized int getInt(String key, int defaultValue) {
        record("getInt " + key + " " + defaultValue);
        Object value = values.get(key);
        return value instanceof Integer ? (Integer) value : defaultValue;
    }

    @Override
    public synchronized boolean getBool(String key, boolean defaultValue) {
        record("getBool " + key + " " + defaultValue);
        Object value = values.get(key);
        return value instanceof Boolean ? (Boolean) value : defaultValue;
    }

    @Override
    public synchronized void saveIntArr(String key, int[] data, int rows, int columns) {
        record("saveIntArr " + key + " " + rows + "x" + columns);
        values.put(key, Arrays.copyOf(data, data.length));
    }

    @Override
    public synchronized int[] getIntArr(String key, int rows, int columns) {
        record("getIntArr " + key + " " + rows + "x" + columns);
        Object value = values.get(key);
        return value instanceof int[] ? ((int[]) value).clone() : null;
    }
}
