/*
 * Fills SDL's event queue with input and other events, has SdlWindow drop the queued input, and
 * polls what is left. The fixture starts just SDL's event subsystem, and skips the test where the
 * library cannot be loaded.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/SdlLibrary.h"
#include "desktop/SdlWindow.h"

namespace hexstars::desktop {
namespace {

// SDL's own event queue, with no window: what a modal dialog leaves queued when it closes.
class SdlWindowInput : public ::testing::Test {
protected:
    void SetUp() override {
        std::string problem;
        sdl = SdlLibrary::get(problem);
        if (!sdl) GTEST_SKIP() << "SDL2 is not loadable: " << problem;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    void TearDown() override {
        // gtest runs TearDown after a skipped SetUp too, where sdl is still null and the subsystem
        // was not started.
        if (sdl) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    static void push(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) event.button.button = SDL_BUTTON_LEFT;
        if (type == SDL_WINDOWEVENT) event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative value on error.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    const SdlLibrary* sdl = nullptr;
};

TEST_F(SdlWindowInput, InputQueuedWhileADialogWasUpIsDroppedAndTheRestKept) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEMOTION, SDL_WINDOWEVENT, SDL_MOUSEBUTTONUP, SDL_KEYDOWN, SDL_KEYUP,
                        SDL_TEXTINPUT, SDL_FINGERDOWN, SDL_FINGERUP, SDL_MOUSEWHEEL, SDL_QUIT}) {
        push(type);
    }
    SdlWindow::dropQueuedInput(*sdl);
    std::vector<Uint32> left;
    SDL_Event event;
    while (SDL_PollEvent(&event)) left.push_back(event.type);
    // Of the eleven events pushed, the two that are not input survive, in their original order.
    EXPECT_EQ(left, (std::vector<Uint32>{SDL_WINDOWEVENT, SDL_QUIT}));
}

}  // namespace
}  // namespace hexstars::desktop
