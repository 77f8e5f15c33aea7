#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "desktop/SdlLibrary.h"
#include "desktop/SurfacePresenter.h"
#include "engine/render/egl/OffscreenContext.h"

namespace hexstars::desktop {
namespace {

constexpr int kWidth = 24;
constexpr int kHeight = 16;

struct Colour {
    Uint8 r = 0, g = 0, b = 0;
    bool operator==(const Colour&) const = default;
};
constexpr Colour kRed{255, 0, 0};
constexpr Colour kBlue{0, 0, 255};

// A window of SDL's dummy driver (its surface lives in memory) and an offscreen GL target of
// the same size, as the surface path has them.
class SurfacePresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string problem;
        sdl = SdlLibrary::get(problem);
        if (!sdl) GTEST_SKIP() << "SDL2 is not loadable: " << problem;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window = SDL_CreateWindow("surface", 0, 0, kWidth, kHeight, 0);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        context = engine::OffscreenContext::create(kWidth, kHeight);
        if (!context) GTEST_SKIP() << "no offscreen GL context";
    }
    void TearDown() override {
        context.reset();
        if (window) SDL_DestroyWindow(window);
        if (sdl) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    static void fill(Colour colour) {
        glClearColor(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The window surface's pixel at (x, y), origin top left.
    Colour shown(int x, int y) const {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        Uint32 pixel = 0;
        std::memcpy(&pixel, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4, 4);
        Colour colour;
        SDL_GetRGB(pixel, surface->format, &colour.r, &colour.g, &colour.b);
        return colour;
    }
    // Pixels of the surface that are not `colour`, outside the rectangle [left, right) × [top,
    // bottom) (origin top left), which must all be `inside`.
    int wrongPixels(Colour colour, int left, int top, int right, int bottom, Colour inside) const {
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool in = x >= left && x < right && y >= top && y < bottom;
                wrong += shown(x, y) != (in ? inside : colour);
            }
        }
        return wrong;
    }

    const SdlLibrary* sdl = nullptr;
    SDL_Window* window = nullptr;
    std::unique_ptr<engine::OffscreenContext> context;
};

// Only the damaged rectangles reach the surface, the right way up (the framebuffer's bottom
// rows are the surface's last); a rectangle reaching past the frame is cut to it; after a
// change of the window's picture the whole frame is sent, whatever the damage.
TEST_F(SurfacePresenterTest, DamagedRectanglesLandTheRightWayUpAndAWholeFrameFollowsALostPicture) {
    SurfacePresenter presenter(*sdl, window);
    fill(kRed);
    ASSERT_TRUE(presenter.present({}, true, kWidth, kHeight));
    EXPECT_EQ(wrongPixels(kRed, 0, 0, 0, 0, kRed), 0) << "the whole first frame";

    fill(kBlue);
    ASSERT_TRUE(presenter.present({{2, 1, 5, 3}}, false, kWidth, kHeight));
    EXPECT_EQ(wrongPixels(kRed, 2, kHeight - 4, 7, kHeight - 1, kBlue), 0) << "only the damage, bottom rows last";

    ASSERT_TRUE(presenter.present({{kWidth - 3, kHeight - 2, 10, 10}}, false, kWidth, kHeight));
    EXPECT_EQ(shown(kWidth - 1, 0), kBlue) << "the part of a rectangle inside the frame";

    presenter.showWholeNext();
    ASSERT_TRUE(presenter.present({{0, 0, 1, 1}}, false, kWidth, kHeight));
    EXPECT_EQ(wrongPixels(kBlue, 0, 0, 0, 0, kBlue), 0) << "the whole frame after the picture was lost";
}

}  // namespace
}  // namespace hexstars::desktop
