// The floor of the start-up figures: the offscreen EGL context the headless player draws into,
// one cleared frame, a line on standard output once it is finished, and exit.
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>

#include "engine/render/egl/OffscreenContext.h"

int main() {
    setenv("LP_NUM_THREADS", "1", 0);
    auto context = engine::OffscreenContext::create(480, 800);
    if (!context) {
        std::fprintf(stderr, "egl_floor: no offscreen GL context\n");
        return 1;
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
    std::printf("frame\n");
    std::fflush(stdout);
    return 0;
}
