/*
 * Copies a window's pixels from the X server into an RGBA buffer. SDL gives the X display and
 * window, and the Xlib functions are looked up by name in a library loaded at run time. The read
 * goes ahead when the whole window is viewable and inside the root window, and it runs under a
 * temporary error handler that records a failure in a file-wide flag. Each pixel is then split by
 * the image's colour masks and scaled to 8 bits a channel.
 */
#include "desktop/X11WindowImage.h"

#include <SDL_syswm.h>

#include <bit>
#include <cstring>
#include <memory>

#include "desktop/SdlLibrary.h"
#include "hosts/common/SharedLibrary.h"

namespace hexstars::desktop {
namespace {

// The libX11 functions a window's image takes; SDL has the library loaded already.
struct X11Library {
    // The decltype takes each pointer's type from the Xlib header, so a call through it is checked
    // like a direct one.
    decltype(&::XSync) Sync = nullptr;
    decltype(&::XGetWindowAttributes) GetWindowAttributes = nullptr;
    decltype(&::XGetImage) GetImage = nullptr;
    decltype(&::XTranslateCoordinates) TranslateCoordinates = nullptr;
    decltype(&::XSetErrorHandler) SetErrorHandler = nullptr;
};

// The chain stops at the first name that is not found, so after a false return the later pointers
// may still be null.
bool lookUp(const hosts::SharedLibrary& library, X11Library& x11, std::string& problem) {
    return library.find("XSync", x11.Sync, problem) &&
           library.find("XGetWindowAttributes", x11.GetWindowAttributes, problem) &&
           library.find("XGetImage", x11.GetImage, problem) &&
           library.find("XTranslateCoordinates", x11.TranslateCoordinates, problem) &&
           library.find("XSetErrorHandler", x11.SetErrorHandler, problem);
}

struct ImageDeleter {
    // XDestroyImage is a macro over this same function pointer, so the image is freed, pixel data
    // included, without another name to look up.
    void operator()(XImage* image) const { image->f.destroy_image(image); }
};

// One channel of a pixel, scaled to 8 bits from the bits `mask` selects.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const unsigned long value = (pixel & mask) >> shift;
    // Wide channels drop low bits: 10 bits of 1023 give 1023 >> 2 = 255. Narrow ones are stretched
    // to the full range: with 5 bits, 31 gives 255 and 16 gives 16 * 255 / 31 = 131.
    return static_cast<std::uint8_t>(bits >= 8 ? value >> (bits - 8) : value * 255 / ((1UL << bits) - 1));
}

// Set while an image is read: an X error then fails the read instead of ending the process.
bool failedRequest = false;

// Xlib passes the handler no caller's data, hence the file-wide flag. It ignores the returned
// value.
int noteError(Display*, XErrorEvent*) {
    failedRequest = true;
    return 0;
}

// True when all of the window is on its screen and mapped: the server has no pixels for the rest.
bool wholeOnScreen(const X11Library& x11, Display* display, Window window, const XWindowAttributes& attributes) {
    XWindowAttributes root{};
    int x = 0;
    int y = 0;
    Window child = 0;
    // IsViewable also requires the window's ancestors to be mapped, not just the window itself.
    if (attributes.map_state != IsViewable || !x11.GetWindowAttributes(display, attributes.root, &root)) return false;
    if (!x11.TranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child)) return false;
    // An 800 pixel wide window at x = 1200 ends at 2000, so on a root 1920 wide it is refused.
    return x >= 0 && y >= 0 && x + attributes.width <= root.width && y + attributes.height <= root.height;
}

}  // namespace

bool readX11WindowImage(const SdlLibrary& sdl, SDL_Window* window, std::vector<std::uint8_t>& rgba, int& width,
                        int& height, std::string& problem) {
    SDL_SysWMinfo info;
    // SDL reads the version from the struct to learn which layout the caller was built with, so it
    // must be set before the call.
    SDL_VERSION(&info.version);
    if (!sdl.GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        problem = "the window is not on an X server";
        return false;
    }
    const X11Library* x11 = hosts::SharedLibrary::loadOnce<X11Library>("libX11.so.6", lookUp, problem);
    if (!x11) return false;
    Display* display = info.info.x11.display;
    // Everything sent to the window so far is on the server before its image is read.
    x11->Sync(display, False);
    XWindowAttributes attributes{};
    if (!x11->GetWindowAttributes(display, info.info.x11.window, &attributes)) {
        problem = "the window's size cannot be read from the X server";
        return false;
    }
    if (!wholeOnScreen(*x11, display, info.info.x11.window, attributes)) {
        problem = "the window is not wholly on the screen";
        return false;
    }
    failedRequest = false;
    // The window can still move or be unmapped after the check above. XGetImage then raises an X
    // error, and Xlib's default handler would end the process.
    const auto previousHandler = x11->SetErrorHandler(noteError);
    std::unique_ptr<XImage, ImageDeleter> image(x11->GetImage(display, info.info.x11.window, 0, 0,
                                                              static_cast<unsigned>(attributes.width),
                                                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap));
    // Errors arrive asynchronously, so this waits for those still due before the previous handler
    // is put back.
    x11->Sync(display, False);
    x11->SetErrorHandler(previousHandler);
    // The loop below reads four bytes a pixel, so an image in another format is refused here.
    if (!image || failedRequest || image->bits_per_pixel != 32) {
        problem = "the window's image cannot be read from the X server";
        return false;
    }
    width = image->width;
    height = image->height;
    // The cast comes first so that the whole product is computed in size_t, not int.
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // Rows may be padded, so the step between them is bytes_per_line and not width * 4.
        const char* row = image->data + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line;
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
            // The masks apply to the pixel as a number, so on a little-endian machine an image
            // sent high byte first is swapped before they are used.
            if (image->byte_order != LSBFirst) pixel = __builtin_bswap32(pixel);
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            out[0] = channel(pixel, image->red_mask);
            out[1] = channel(pixel, image->green_mask);
            out[2] = channel(pixel, image->blue_mask);
            out[3] = 255;
        }
    }
    return true;
}

}  // namespace hexstars::desktop
