#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Classes/game/StarLook.h"
#include "engine/base/Log.h"
#include "web/WebHost.h"

namespace {

std::unique_ptr<hexstars::web::WebHost>& host() {
    static std::unique_ptr<hexstars::web::WebHost> theHost;
    return theHost;
}

// The page's words: "--seed N" (a replay), "--test-hooks" and "--glyphs".
hexstars::web::WebHost::Options readOptions(int argc, char** argv) {
    hexstars::web::WebHost::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--test-hooks") {
            options.testHooks = true;
        } else if (word == "--glyphs") {
            options.glyphs = true;
        } else if (word == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            const long seed = std::strtol(argv[++i], &end, 10);
            if (*end == '\0') {
                options.seed = seed;
            } else {
                engine::warn("web: the seed '%s' is not a number; seeding from the clock", argv[i]);
            }
        } else {
            engine::warn("web: unknown page option '%s' ignored", word.c_str());
        }
    }
    return options;
}

}  // namespace

// What the page calls (page.js), under these names.
extern "C" {

EMSCRIPTEN_KEEPALIVE void hexstars_resize(int width, int height) {
    if (host()) host()->resize(width, height);
}

// phase: 0 down, 1 move, 2 up, 3 cancel; drawing-buffer pixels, origin top left.
EMSCRIPTEN_KEEPALIVE void hexstars_touch(int phase, float x, float y) {
    if (!host()) return;
    switch (phase) {
    case 0: host()->touchDown(x, y); break;
    case 1: host()->touchMove(x, y); break;
    case 2: host()->touchUp(x, y); break;
    default: host()->touchCancel(); break;
    }
}

EMSCRIPTEN_KEEPALIVE void hexstars_back() {
    if (host()) host()->back();
}

// A key as the engine codes it; 1 when the game took it.
EMSCRIPTEN_KEEPALIVE int hexstars_key(int key) { return host() && host()->key(key) ? 1 : 0; }

// The mouse over the canvas (drawing-buffer pixels, origin top left); inside 0 when it left.
EMSCRIPTEN_KEEPALIVE void hexstars_hover(int inside, float x, float y) {
    if (!host()) return;
    if (inside != 0) {
        host()->hover(x, y);
    } else {
        host()->hoverEnd();
    }
}

EMSCRIPTEN_KEEPALIVE void hexstars_visibility(int visible) {
    if (host()) host()->setVisible(visible != 0);
}

// The page is hidden or going away: the game is saved.
EMSCRIPTEN_KEEPALIVE void hexstars_leave() {
    if (host()) host()->leave();
}

EMSCRIPTEN_KEEPALIVE void hexstars_sound(int on) {
    if (host()) host()->setSound(on != 0);
}

EMSCRIPTEN_KEEPALIVE void hexstars_glyphs(int on) {
    if (host()) host()->setGlyphs(on != 0);
}

// 1 while the stars carry their glyphs (the page's query or the kept setting).
EMSCRIPTEN_KEEPALIVE int hexstars_glyphs_on() { return hexstars::starlook::glyphsOn() ? 1 : 0; }

// Another tab changed the page-storage value `name` (without the page's prefix).
EMSCRIPTEN_KEEPALIVE void hexstars_storage_changed(const char* name) {
    if (host() && name) host()->storageChanged(name);
}

// The state line, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* hexstars_state() {
    // Static so that the returned pointer outlives the call.
    static std::string line;
    line = host() ? host()->stateLine() : "null";
    return line.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    host() = std::make_unique<hexstars::web::WebHost>(readOptions(argc, argv));
    if (!host()->start()) return 1;
    return 0;
}
