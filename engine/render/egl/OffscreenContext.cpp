/*
 * Opens one EGL display per process, makes a GLES2 context on it without a surface, and gives that
 * context a framebuffer object whose pixels can be read back or saved as a PNG. Creation goes from
 * display to context, makes the context current and then builds the target; a failed step returns
 * null and the destructor releases what was stored by then. GL calls act on whichever context is
 * current on the thread, and building or deleting the target does not switch contexts, so the
 * caller must have done that first.
 */
#include "engine/render/egl/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/egl/PngFile.h"

namespace engine {
namespace {

// Extension lists are separated by spaces, and one name can begin another, so a match counts just
// when it is a whole word: "EGL_KHR_image" must not be found inside "EGL_KHR_image_base". A null
// list, which EGL returns when the query fails, holds nothing.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + length, name)) {
        const bool startsWord = at == list || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord) return true;
    }
    return false;
}

EGLDisplay initialiseDisplay() {
    // Asking without a display gives the client extensions, which can be read before a display is
    // initialised.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        // An extension function need not be exported by the EGL library, so its address is looked
        // up at run time.
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            EGLint major = 0, minor = 0;
            if (display != EGL_NO_DISPLAY && eglInitialize(display, &major, &minor)) return display;
            warn("EGL surfaceless platform did not initialise (error 0x%x); trying the default display",
                eglGetError());
        }
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    if (display != EGL_NO_DISPLAY && eglInitialize(display, &major, &minor)) return display;
    warn("No EGL display: eglInitialize failed (error 0x%x)", eglGetError());
    return EGL_NO_DISPLAY;
}

// One display for the process, never terminated: terminating makes Mesa drop (and leak) its
// driver state, and the next context would have to load the driver again.
EGLDisplay openDisplay() {
    // The static is initialised once even when threads race for it. A failure is remembered too:
    // later calls return EGL_NO_DISPLAY without another try.
    static EGLDisplay display = initialiseDisplay();
    return display;
}

EGLContext makeContext(EGLDisplay display) {
    // The bound API is state of the calling thread and decides which kind of context
    // eglCreateContext makes.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        warn("EGL cannot bind the OpenGL ES API (error 0x%x)", eglGetError());
        return EGL_NO_CONTEXT;
    }
    // No surface type is named, so EGL applies its default and looks for configurations that can
    // draw to windows; a platform without windows may offer none.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_RED_SIZE, 8,
                                       EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    const bool configless = hasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_no_config_context");
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0) {
        if (!configless) {
            warn("EGL has no RGBA8 GLES2 configuration (error 0x%x)", eglGetError());
            return EGL_NO_CONTEXT;
        }
        // With the no-config extension a null configuration is valid for eglCreateContext, and as
        // no surface is created here, nothing else needs one.
        config = nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) warn("EGL cannot create a GLES2 context (error 0x%x)", eglGetError());
    return context;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        warn("Offscreen context not made: size %d x %d is not usable", width, height);
        return nullptr;
    }
    EGLDisplay display = openDisplay();
    if (display == EGL_NO_DISPLAY) return nullptr;
    EGLContext context = makeContext(display);
    if (context == EGL_NO_CONTEXT) return nullptr;
    // From here the object owns the context, so the early returns below destroy it through the
    // destructor.
    std::unique_ptr<OffscreenContext> result(new OffscreenContext());
    result->display_ = display;
    result->context_ = context;
    result->width_ = width;
    result->height_ = height;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        warn("EGL cannot make the offscreen context current without a surface (error 0x%x)", eglGetError());
        return nullptr;
    }
    if (!result->createTarget()) return nullptr;
    return result;
}

OffscreenContext::~OffscreenContext() {
    if (!display_) return;
    EGLDisplay display = static_cast<EGLDisplay>(display_);
    if (context_) {
        // The names to delete belong to this context, so they are deleted just when it could be
        // made current; otherwise the calls could hit another context's objects. Destroying the
        // context frees its objects anyway, as it shares them with no other.
        if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context_))) {
            destroyTarget();
        }
        // Released first, because EGL puts off destroying a context that is still current.
        // Afterwards the calling thread has no current context.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, static_cast<EGLContext>(context_));
    }
}

bool OffscreenContext::makeCurrent() {
    if (!eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                        static_cast<EGLContext>(context_))) {
        warn("EGL cannot make the offscreen context current (error 0x%x)", eglGetError());
        return false;
    }
    // Bound again on each call, since drawing code may have left another framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

bool OffscreenContext::resize(int width, int height) {
    if (width <= 0 || height <= 0) {
        warn("Offscreen target not re-sized: %d x %d is not usable", width, height);
        return false;
    }
    // The same size keeps the picture, and the context is not made current in this case.
    if (width == width_ && height == height_) return true;
    if (!makeCurrent()) return false;
    // The old buffers go first, so that two targets do not take memory at once. The new size must
    // be stored before createTarget, which reads it from the members.
    destroyTarget();
    width_ = width;
    height_ = height;
    return createTarget();
}

bool OffscreenContext::createTarget() {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width_ > maxSize || height_ > maxSize) {
        warn("Offscreen target %d x %d exceeds the GL limit of %d pixels", width_, height_, maxSize);
        return false;
    }
    GLuint names[2] = {0, 0};
    glGenRenderbuffers(2, names);
    colourBuffer_ = names[0];
    depthBuffer_ = names[1];
    glBindRenderbuffer(GL_RENDERBUFFER, colourBuffer_);
    // RGBA8 comes with GL_OES_rgb8_rgba8; RGB565-only drivers would lose the picture's precision.
    glRenderbufferStorage(GL_RENDERBUFFER, 0x8058 /* GL_RGBA8_OES */, width_, height_);
    // An unsupported format raises a GL error and leaves no usable storage; RGB565 is part of core
    // GLES2. readPixels still asks for RGBA, and GL converts.
    if (glGetError() != GL_NO_ERROR) glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB565, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);

    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    framebuffer_ = framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colourBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    // GLES2 requires the attached buffers to have the same size, so both storages above use width_
    // and height_.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        warn("Offscreen framebuffer incomplete (status 0x%x)", status);
        return false;
    }
    // A context takes its first viewport from its surface; there is none here, so it must be set
    // by hand. The clear is needed because new renderbuffers have undefined contents.
    glViewport(0, 0, width_, height_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

// Needs this context to be current. Zeroing the names makes a second call harmless, as GL ignores
// name 0 when deleting.
void OffscreenContext::destroyTarget() {
    if (framebuffer_) {
        GLuint framebuffer = framebuffer_;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
    }
    GLuint names[2] = {colourBuffer_, depthBuffer_};
    glDeleteRenderbuffers(2, names);
    framebuffer_ = colourBuffer_ = depthBuffer_ = 0;
}

std::vector<std::uint8_t> OffscreenContext::readPixels() {
    // Four bytes per pixel, widened before multiplying: 2 x 3 pixels take 24 bytes.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
    if (!makeCurrent()) return {};
    // Rows must be packed without gaps: an alignment of 8 left by other code would pad a 3 pixel
    // row from 12 to 16 bytes and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    flipRows(pixels, width_, height_);
    return pixels;
}

bool OffscreenContext::writePng(const std::string& path) {
    const std::vector<std::uint8_t> pixels = readPixels();
    // Empty means the context could not be made current, which makeCurrent has already logged.
    if (pixels.empty()) return false;
    return writePngFile(path, width_, height_, pixels);
}

// Asks the context current on the thread, whichever that is; with none current GL returns null,
// which becomes an empty string.
std::string OffscreenContext::rendererName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

}  // namespace engine
