/*
 * Lets Java code look into the running game and drive parts of it through native methods.
 * registerTestHooks binds a table of small functions to a Java class by name and signature. Each
 * function goes straight to the shared object it concerns, such as the director, the settings
 * store, the host bridge or the renderer, on the thread that calls it. State kept here is limited
 * to the map of notification counts. Missing objects are reported as values (0, -1, false or a
 * null array), so a caller can ask before a game or renderer exists.
 */
#include "jni/TestHooks.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Classes/app/GameSnapshot.h"
#include "Classes/game/BoardRules.h"
#include "Classes/host/Globals.h"
#include "Classes/host/HostBridge.h"
#include "Classes/host/JNIUtil.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/JniLocalRef.h"
#include "engine/platform/Notifications.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/ImageCache.h"
#include "jni/JniText.h"
#include "jni/RendererHost.h"

namespace hexstars {
namespace {

engine::Director& director() { return engine::Director::shared(); }

// Packs two floats into a new Java array. A null from NewFloatArray means that an OutOfMemoryError
// is pending, so the function returns without another JNI call and the error surfaces in Java.
jfloatArray floatPair(JNIEnv* env, float a, float b) {
    jfloatArray pair = env->NewFloatArray(2);
    if (!pair) return nullptr;
    const jfloat values[2] = {a, b};
    env->SetFloatArrayRegion(pair, 0, 2, values);
    return pair;
}

// Counts by notification name. The map's address also serves as the observer's identity in
// countNotifications, so it has to be one object that lives as long as the process, which the
// function-local static provides.
std::map<std::string, int>& notificationCounts() {
    static std::map<std::string, int> counts;
    return counts;
}


// The application object's address as a number, 0 when there is none. Two equal answers mean the
// same object as long as it has not been destroyed in between.
jlong JNICALL applicationId(JNIEnv*, jclass) {
    return static_cast<jlong>(reinterpret_cast<std::intptr_t>(engine::Application::shared()));
}

jboolean JNICALL hasLaunched(JNIEnv*, jclass) {
    engine::Application* app = engine::Application::shared();
    return app && app->hasLaunched() ? JNI_TRUE : JNI_FALSE;
}

jstring JNICALL sceneName(JNIEnv* env, jclass) {
    // The snapshot is a temporary that lives until the end of this statement; NewStringUTF copies
    // the characters before then.
    return env->NewStringUTF(takeGameSnapshot(director().runningScene()).scene);
}

jboolean JNICALL haveSound(JNIEnv*, jclass) { return HAVESOUND ? JNI_TRUE : JNI_FALSE; }
void JNICALL setHaveSound(JNIEnv*, jclass, jboolean on) { HAVESOUND = on != 0; }
jint JNICALL continueScore(JNIEnv*, jclass) { return CONTINUESCORE; }
void JNICALL setContinueScore(JNIEnv*, jclass, jint score) { CONTINUESCORE = score; }

void JNICALL countNotifications(JNIEnv* env, jclass, jstring jname) {
    const std::string name = toString(env, jname);
    // The entry is created at 0 before any notification arrives, so notificationCount can tell a
    // name that is counted but not yet posted from one never asked for. Calling this again sets
    // the count back to 0.
    notificationCounts()[name] = 0;
    // The lambda copies the name, because it runs long after this call has returned and its local
    // string is gone.
    engine::Notifications::shared().addObserver(&notificationCounts(), name,
                                                [name](engine::RefCounted*) { ++notificationCounts()[name]; });
}

// Gives -1 for a name never passed to countNotifications and 0 for one that is counted but has not
// been posted. It searches with find, since operator[] would add the name and blur the two.
jint JNICALL notificationCount(JNIEnv* env, jclass, jstring name) {
    auto found = notificationCounts().find(toString(env, name));
    return found == notificationCounts().end() ? -1 : found->second;
}

jdouble JNICALL elapsedSeconds(JNIEnv*, jclass) { return director().elapsedTime(); }
jlong JNICALL framesStepped(JNIEnv*, jclass) { return static_cast<jlong>(director().frameCount()); }

// Hands over the lines in the buffer's order. No lines give an empty array; null means a JNI call
// failed and its exception is pending.
jobjectArray JNICALL takeLog(JNIEnv* env, jclass) {
    const std::vector<std::string> lines = engine::LogBuffer::shared().takeNew();
    engine::JniLocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
    if (!stringClass) return nullptr;
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass.get(), nullptr);
    if (!array) return nullptr;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Declared inside the loop so that the holder ends with each pass and a long log does not
        // pile up local references.
        engine::JniLocalRef<jstring> line(env, env->NewStringUTF(lines[i].c_str()));
        env->SetObjectArrayElement(array, static_cast<jsize>(i), line.get());
    }
    return array;
}

void JNICALL setLogEcho(JNIEnv*, jclass, jboolean on) { engine::LogBuffer::shared().setEcho(on != 0); }
void JNICALL seedRandom(JNIEnv*, jclass, jlong seed) { engine::seedRandom(static_cast<long>(seed)); }


// This and the next five natives go through JNIUtil with the game's own JNICLASSPATH, so they
// reach the host's store by the game's route. settingsInt and setSettingsInt use the engine's
// settings store instead.
void JNICALL saveInt(JNIEnv* env, jclass, jstring key, jint value) {
    JNIUtil::saveInt(toString(env, key), value, JNICLASSPATH);
}

void JNICALL saveBool(JNIEnv* env, jclass, jstring key, jboolean value) {
    JNIUtil::saveBool(toString(env, key), value != 0, JNICLASSPATH);
}

jint JNICALL getInt(JNIEnv* env, jclass, jstring key, jint defaultValue) {
    return JNIUtil::getInt(toString(env, key), defaultValue, JNICLASSPATH);
}

jboolean JNICALL getBool(JNIEnv* env, jclass, jstring key, jboolean defaultValue) {
    return JNIUtil::getBool(toString(env, key), defaultValue != 0, JNICLASSPATH) ? JNI_TRUE : JNI_FALSE;
}

// Takes the board row after row in one flat array. A null array counts as length 0, so it is
// refused unless rows x columns is 0 or less. With 10 rows and 9 columns, 90 cells pass and 89
// throw.
void JNICALL saveIntArr(JNIEnv* env, jclass, jstring key, jintArray data, jint rows, jint columns) {
    const jsize length = data ? env->GetArrayLength(data) : 0;
    std::vector<int> cells(static_cast<std::size_t>(length));
    if (length > 0) env->GetIntArrayRegion(data, 0, length, reinterpret_cast<jint*>(cells.data()));
    if (static_cast<long>(length) < static_cast<long>(rows) * columns) {
        engine::JniLocalRef<jclass> illegal(env, env->FindClass("java/lang/IllegalArgumentException"));
        if (illegal) env->ThrowNew(illegal.get(), "saveIntArr: fewer cells than rows x columns");
        // ThrowNew only marks the exception as pending; the native has to return for Java to see
        // it, and the store must not be called meanwhile.
        return;
    }
    JNIUtil::saveIntArr(toString(env, key), cells.data(), rows, columns, JNICLASSPATH);
}

jintArray JNICALL getIntArr(JNIEnv* env, jclass, jstring key, jint rows, jint columns) {
    std::unique_ptr<int[]> cells = JNIUtil::getIntArr(toString(env, key), rows, columns, JNICLASSPATH);
    // A null from the store is passed on as a null array, which keeps "nothing to return" apart
    // from a board full of zeros.
    if (!cells) return nullptr;
    const jsize count = rows * columns;
    jintArray array = env->NewIntArray(count);
    if (array) env->SetIntArrayRegion(array, 0, count, reinterpret_cast<const jint*>(cells.get()));
    return array;
}

void JNICALL moreGame(JNIEnv*, jclass) { HostBridge::getInstance().cMoreGame(); }
void JNICALL about(JNIEnv*, jclass) { HostBridge::getInstance().cAbout(); }
void JNICALL exitGame(JNIEnv*, jclass) { HostBridge::getInstance().cExitGame(); }
jboolean JNICALL musicOn(JNIEnv*, jclass) { return HostBridge::getInstance().getMusicOn() ? JNI_TRUE : JNI_FALSE; }

void JNICALL playEffect(JNIEnv* env, jclass, jstring path) { engine::Audio::shared().playEffect(toString(env, path)); }

jint JNICALL settingsInt(JNIEnv* env, jclass, jstring key, jint defaultValue) {
    return engine::SettingsStore::shared().getInt(toString(env, key), defaultValue);
}

// As an app would have written the value into the settings file before the first start.
void JNICALL setSettingsInt(JNIEnv* env, jclass, jstring key, jint value) {
    engine::SettingsStore::shared().setInt(toString(env, key), value);
}


// Turns a design point (origin bottom left) into a surface pixel (origin top left), the form
// RendererHost's touch methods take. With the viewport at (240, 0), scale 1 and a surface 800
// high, (100, 200) becomes x = 240 + 100 = 340 and y = 800 - 200 = 600.
jfloatArray JNICALL toPixels(JNIEnv* env, jclass, jfloat x, jfloat y) {
    const engine::View& view = director().view();
    const engine::Rect viewport = view.viewport();
    const float fromLeft = viewport.origin.x + x * view.scaleX();
    const float fromBottom = viewport.origin.y + y * view.scaleY();
    return floatPair(env, fromLeft, view.pixelSize().height - fromBottom);
}

// The middle of a cell's tap area in design points; null when the touch handler's cell rule
// would not map it back to the same cell.
jfloatArray JNICALL cellPoint(JNIEnv* env, jclass, jint row, jint col) {
    // Even rows sit kEvenRowShift further along than odd ones. Adding half a column pitch moves
    // from the cell's edge to its middle, so column 0 of an odd row lies at kColumnPitch / 2.
    const float x = (static_cast<float>(col) + 0.5f) * board::kColumnPitch + (row % 2 == 0 ? board::kEvenRowShift : 0.0f);
    const float y = board::kRowPitch * static_cast<float>(row) + board::kRowPitch / 2;
    // Asks the game's own rule for the cell at the computed point, so a row or column for which
    // that rule disagrees yields null, not a tap on some other cell.
    if (!(board::cellAtPoint(x, y) == board::Cell{row, col})) return nullptr;
    return floatPair(env, x, y);
}

// The star map flattened row by row: the cell at (row, col) is at index row * kCols + col. Null
// when the running scene's snapshot holds no game.
jintArray JNICALL gameBoard(JNIEnv* env, jclass) {
    const std::optional<GameFields> game = takeGameSnapshot(director().runningScene()).game;
    if (!game) return nullptr;
    jintArray array = env->NewIntArray(board::kCells);
    if (!array) return nullptr;
    for (int row = 0; row < board::kRows; ++row) {
        env->SetIntArrayRegion(array, row * board::kCols, board::kCols, reinterpret_cast<const jint*>(game->starMap[row]));
    }
    return array;
}


// True only when a renderer exists and it is also the one the director draws with; a renderer made
// but not installed answers false.
jboolean JNICALL drawing(JNIEnv*, jclass) {
    engine::GlRenderer* renderer = RendererHost::shared().renderer();
    return renderer && director().renderer() == renderer ? JNI_TRUE : JNI_FALSE;
}

// The renderer counters answer -1 when there is no renderer, which a real count of 0 cannot be
// mistaken for.
jlong JNICALL textureUploads(JNIEnv*, jclass) {
    engine::GlRenderer* renderer = RendererHost::shared().renderer();
    return renderer ? static_cast<jlong>(renderer->textureUploads()) : -1;
}

jlong JNICALL labelRasterisations(JNIEnv*, jclass) {
    engine::GlRenderer* renderer = RendererHost::shared().renderer();
    return renderer ? static_cast<jlong>(renderer->labelRasterisations()) : -1;
}

jint JNICALL lastDrawCalls(JNIEnv*, jclass) {
    engine::GlRenderer* renderer = RendererHost::shared().renderer();
    return renderer ? renderer->lastDrawCalls() : -1;
}

jint JNICALL lastRenderTargets(JNIEnv*, jclass) {
    engine::GlRenderer* renderer = RendererHost::shared().renderer();
    return renderer ? renderer->lastFrameStats().renderTargets : -1;
}

jint JNICALL cachedTextures(JNIEnv*, jclass) { return static_cast<jint>(engine::ImageCache::shared().size()); }

// Fills one row of the table. The const_casts are there because some jni.h versions declare the
// fields as plain char*. The function pointer loses its type here, so the compiler cannot check it
// against the signature string: change a native's parameters and its signature together.
template <class F>
JNINativeMethod hook(const char* name, const char* signature, F* function) {
    return {const_cast<char*>(name), const_cast<char*>(signature), reinterpret_cast<void*>(function)};
}

}  // namespace

bool registerTestHooks(JNIEnv& env, const char* classPath) {
    engine::JniLocalRef<jclass> hooks(&env, env.FindClass(classPath));
    if (!hooks) {
        // A failed FindClass leaves an exception pending. It is cleared because a missing class is
        // an expected outcome, and further JNI calls need a clean state.
        env.ExceptionClear();
        return false;
    }
    // Each name and signature has to match a native method declared on the Java class; a row
    // without its counterpart makes RegisterNatives fail and the function return false.
    const JNINativeMethod methods[] = {
        hook("applicationId", "()J", applicationId),
        hook("hasLaunched", "()Z", hasLaunched),
        hook("sceneName", "()Ljava/lang/String;", sceneName),
        hook("haveSound", "()Z", haveSound),
        hook("setHaveSound", "(Z)V", setHaveSound),
        hook("continueScore", "()I", continueScore),
        hook("setContinueScore", "(I)V", setContinueScore),
        hook("countNotifications", "(Ljava/lang/String;)V", countNotifications),
        hook("notificationCount", "(Ljava/lang/String;)I", notificationCount),
        hook("elapsedSeconds", "()D", elapsedSeconds),
        hook("framesStepped", "()J", framesStepped),
        hook("takeLog", "()[Ljava/lang/String;", takeLog),
        hook("setLogEcho", "(Z)V", setLogEcho),
        hook("seedRandom", "(J)V", seedRandom),
        hook("saveInt", "(Ljava/lang/String;I)V", saveInt),
        hook("saveBool", "(Ljava/lang/String;Z)V", saveBool),
        hook("getInt", "(Ljava/lang/String;I)I", getInt),
        hook("getBool", "(Ljava/lang/String;Z)Z", getBool),
        hook("saveIntArr", "(Ljava/lang/String;[III)V", saveIntArr),
        hook("getIntArr", "(Ljava/lang/String;II)[I", getIntArr),
        hook("moreGame", "()V", moreGame),
        hook("about", "()V", about),
        hook("exitGame", "()V", exitGame),
        hook("musicOn", "()Z", musicOn),
        hook("playEffect", "(Ljava/lang/String;)V", playEffect),
        hook("settingsInt", "(Ljava/lang/String;I)I", settingsInt),
        hook("setSettingsInt", "(Ljava/lang/String;I)V", setSettingsInt),
        hook("toPixels", "(FF)[F", toPixels),
        hook("cellPoint", "(II)[F", cellPoint),
        hook("gameBoard", "()[I", gameBoard),
        hook("drawing", "()Z", drawing),
        hook("textureUploads", "()J", textureUploads),
        hook("labelRasterisations", "()J", labelRasterisations),
        hook("lastDrawCalls", "()I", lastDrawCalls),
        hook("lastRenderTargets", "()I", lastRenderTargets),
        hook("cachedTextures", "()I", cachedTextures),
    };
    const jint result =
        env.RegisterNatives(hooks.get(), methods, static_cast<jint>(sizeof methods / sizeof methods[0]));
    if (result != JNI_OK) {
        // The failure comes with a pending NoSuchMethodError; it is cleared so that the caller
        // gets only the false and the warning.
        env.ExceptionClear();
        engine::warn("test hooks: the natives of %s could not be registered", classPath);
        return false;
    }
    return true;
}

}  // namespace hexstars
