/*
 * Fills the SdlLibrary table of function pointers from the SDL2 shared library at run time.
 * SdlLibrary::get() passes the library's name and lookUp() to the shared loader, and lookUp() then
 * binds the entries one by one. Callers reach SDL through the returned table, so they have to deal
 * with a null result before the first call.
 */
#include "desktop/SdlLibrary.h"

#include "hosts/common/SharedLibrary.h"

namespace hexstars::desktop {
namespace {

// SDL2's ABI name on every Linux distribution.
constexpr const char* kSoname = "libSDL2-2.0.so.0";

// All or nothing: the && chain ends at the first symbol that is not found, so `problem` is about
// that one and the entries after it stay null. The soname is the same for all SDL2 releases, so
// finding the library does not prove that a function added in a later release is there. A new
// member of SdlLibrary needs its own line here, or it stays null even though the lookup succeeds.
bool lookUp(const hosts::SharedLibrary& library, SdlLibrary& sdl, std::string& problem) {
    return library.find("SDL_InitSubSystem", sdl.InitSubSystem, problem) &&
           library.find("SDL_QuitSubSystem", sdl.QuitSubSystem, problem) &&
           library.find("SDL_GetError", sdl.GetError, problem) && library.find("SDL_getenv", sdl.getenv, problem) &&
           library.find("SDL_GetCurrentVideoDriver", sdl.GetCurrentVideoDriver, problem) &&
           library.find("SDL_GetDisplayUsableBounds", sdl.GetDisplayUsableBounds, problem) &&
           library.find("SDL_GL_SetAttribute", sdl.GL_SetAttribute, problem) &&
           library.find("SDL_CreateWindow", sdl.CreateWindow, problem) &&
           library.find("SDL_DestroyWindow", sdl.DestroyWindow, problem) &&
           library.find("SDL_GetWindowSize", sdl.GetWindowSize, problem) &&
           library.find("SDL_SetWindowSize", sdl.SetWindowSize, problem) &&
           library.find("SDL_SetWindowIcon", sdl.SetWindowIcon, problem) &&
           library.find("SDL_GL_CreateContext", sdl.GL_CreateContext, problem) &&
           library.find("SDL_GL_DeleteContext", sdl.GL_DeleteContext, problem) &&
           library.find("SDL_GL_MakeCurrent", sdl.GL_MakeCurrent, problem) &&
           library.find("SDL_GL_SetSwapInterval", sdl.GL_SetSwapInterval, problem) &&
           library.find("SDL_GL_GetDrawableSize", sdl.GL_GetDrawableSize, problem) &&
           library.find("SDL_GL_SwapWindow", sdl.GL_SwapWindow, problem) &&
           library.find("SDL_CreateRGBSurfaceWithFormatFrom", sdl.CreateRGBSurfaceWithFormatFrom, problem) &&
           library.find("SDL_FreeSurface", sdl.FreeSurface, problem) &&
           library.find("SDL_PollEvent", sdl.PollEvent, problem) &&
           library.find("SDL_WaitEventTimeout", sdl.WaitEventTimeout, problem) &&
           library.find("SDL_PumpEvents", sdl.PumpEvents, problem) &&
           library.find("SDL_FlushEvents", sdl.FlushEvents, problem) &&
           library.find("SDL_ShowSimpleMessageBox", sdl.ShowSimpleMessageBox, problem) &&
           library.find("SDL_RWFromFile", sdl.RWFromFile, problem) && library.find("SDL_SetHint", sdl.SetHint, problem) &&
           library.find("SDL_ShowWindow", sdl.ShowWindow, problem) &&
           library.find("SDL_GetWindowSurface", sdl.GetWindowSurface, problem) &&
           library.find("SDL_UpdateWindowSurfaceRects", sdl.UpdateWindowSurfaceRects, problem) &&
           library.find("SDL_ConvertPixels", sdl.ConvertPixels, problem) &&
           library.find("SDL_GetWindowWMInfo", sdl.GetWindowWMInfo, problem);
}

}  // namespace

// The table is handed out as const, so callers share the pointers but cannot rebind them.
const SdlLibrary* SdlLibrary::get(std::string& problem) {
    return hosts::SharedLibrary::loadOnce<SdlLibrary>(kSoname, lookUp, problem);
}

}  // namespace hexstars::desktop
