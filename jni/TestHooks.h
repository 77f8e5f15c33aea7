#pragma once

#include <jni.h>

namespace hexstars {

// Test only (built with HEXSTARS_TEST_HOOKS): registers natives on the Java class at
// `classPath` through which the JVM tests observe the library from inside (the running
// scene, the globals, the log, the renderer's counters) and call the store, the bridge and
// the sound player as the game does. Does nothing when the class does not exist, as on a
// phone; returns whether the natives were registered.
bool registerTestHooks(JNIEnv& env, const char* classPath);

}  // namespace hexstars
