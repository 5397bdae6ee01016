// The window back end: SDL2 video with an OpenGL ES 2 context through EGL.
#include <SDL2/SDL.h>

#include <cstring>

#include "core/Log.h"
#include "desktop/GLWindow.h"
#include "render/GLDevice.h"
#include "render/ShaderCache.h"

namespace k2d {

namespace {

constexpr const char* kTag = "GLWindow";

// SDL falls back to these when no real display answers; only an explicit request counts.
bool isHeadlessDriver(const char* driver)
{
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Acquires the video subsystem, the window and the context in open(), and gives them back in
// reverse in the destructor. The two pointers stay null until their step succeeds, so the
// destructor also cleans up after an open() that stopped halfway. The other methods need an open()
// that returned true.
class GLWindowSdl final : public GLWindow {
public:
    ~GLWindowSdl() override
    {
        if (context_) {
            // Both calls come before the context is deleted, while any GL work they do still has a
            // context to act on.
            ShaderCache::instance().purge();
            GLDevice::instance().contextDestroyed();
            SDL_GL_DeleteContext(context_);
        }
        if (window_) {
            SDL_DestroyWindow(window_);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool open(const WindowOptions& options)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            logError(kTag, "no display: %s", SDL_GetError());
            return false;
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        // The driver in use must match the request by name. If SDL settles on offscreen with the
        // variable unset, or set to dummy, open() fails; with SDL_VIDEODRIVER=offscreen it goes
        // on.
        if (isHeadlessDriver(driver) && !(asked && std::strcmp(asked, driver) == 0)) {
            logError(kTag, "no display (set DISPLAY, or SDL_VIDEODRIVER=offscreen to run without one)");
            return false;
        }
        const GLContextAttrs& a = options.attrs;
        // SDL reads these attributes when it creates the window and the context, so they must all
        // be set before SDL_CreateWindow; later changes would not reach this window.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
        // SDL wants a switch and a count: 4 samples give 1 and 4, none gives 0 and 0.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.multisamples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.multisamples);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // With high density allowed, the drawable can have more pixels than the window has units,
        // which is why mouse positions go through toDrawable().
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.resizable) {
            flags |= SDL_WINDOW_RESIZABLE;
        }
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, flags);
        if (!window_) {
            logError(kTag, "cannot open a window: %s", SDL_GetError());
            return false;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (!context_) {
            logError(kTag, "no OpenGL ES 2 context: %s", SDL_GetError());
            return false;
        }
        SDL_GL_MakeCurrent(window_, context_);
        // The swap interval belongs to the current context, so it is set after SDL_GL_MakeCurrent.
        // 1 asks swaps to wait for the display's refresh; the result is not checked, so callers
        // cannot count on that wait.
        SDL_GL_SetSwapInterval(1);
        GLDevice::instance().contextCreated();
        logInfo(kTag, "%s window %dx%d", driver, drawableWidth(), drawableHeight());
        return true;
    }

    int drawableWidth() const override
    {
        int w = 0;
        int h = 0;
        // Asked from SDL on every call instead of being stored, so the answer follows a resize at
        // once.
        SDL_GL_GetDrawableSize(window_, &w, &h);
        return w;
    }

    int drawableHeight() const override
    {
        int w = 0;
        int h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        return h;
    }

    void swapBuffers() override { SDL_GL_SwapWindow(window_); }

    bool pollEvent(WindowEvent& out) override
    {
        SDL_Event e;
        // Goes on past events that translate() turns down, so false means the queue is empty and
        // not merely that the next event was of no interest.
        while (SDL_PollEvent(&e)) {
            if (translate(e, out)) {
                return true;
            }
        }
        return false;
    }

    // With a null event pointer SDL leaves the event in its queue, where the next pollEvent()
    // finds it.
    void waitEvent(int timeoutMs) override { SDL_WaitEventTimeout(nullptr, timeoutMs); }

    double nowMs() const override
    {
        // Converted to double before the multiplication, so the large counter can neither overflow
        // nor lose its fraction of a millisecond.
        return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }

private:
    // Window pixels to drawable pixels (they differ on high-density screens).
    void toDrawable(int x, int y, WindowEvent& out) const
    {
        // Starting at 1 and checking again below keeps the division away from zero. For a window
        // 432 wide with a drawable of 864, x = 100 becomes 200.
        int ww = 1;
        int wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        out.x =
            static_cast<float>(x) * static_cast<float>(drawableWidth()) / static_cast<float>(ww > 0 ? ww : 1);
        out.y = static_cast<float>(y) * static_cast<float>(drawableHeight()) /
                static_cast<float>(wh > 0 ? wh : 1);
    }

    // A touch screen's first finger is the pointer; the mouse events SDL makes from
    // touches are dropped above, so each press arrives once. Finger positions are
    // fractions of the window.
    bool translateFinger(const SDL_TouchFingerEvent& f, Uint32 type, WindowEvent& out)
    {
        using T = WindowEvent::Type;
        if (type == SDL_FINGERDOWN) {
            // One finger is followed at a time. Others are ignored while it is down, and one still
            // resting on the screen when it lifts stays ignored until it is put down anew.
            if (fingerDown_) {
                return false;
            }
            fingerDown_ = true;
            finger_ = f.fingerId;
            out.type = T::PointerDown;
        } else if (!fingerDown_ || f.fingerId != finger_) {
            return false;
        } else if (type == SDL_FINGERUP) {
            fingerDown_ = false;
            out.type = T::PointerUp;
        } else {
            out.type = T::PointerMove;
        }
        // A fraction needs only the drawable size: 0.5 on a drawable 864 wide gives 432, with no
        // step through window units.
        out.x = f.x * static_cast<float>(drawableWidth());
        out.y = f.y * static_cast<float>(drawableHeight());
        return true;
    }

    // Fills `out` and returns true for events the loop cares about. Only the fields that belong to
    // the type are written; the others keep what the caller's event held before, so a reader must
    // look at the type first.
    bool translate(const SDL_Event& e, WindowEvent& out)
    {
        using T = WindowEvent::Type;
        switch (e.type) {
        case SDL_QUIT:
            out.type = T::Quit;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp;
            toDrawable(e.button.x, e.button.y, out);
            return true;
        case SDL_MOUSEMOTION:
            // Motion carries a mask of all the buttons held, unlike a click, which names one
            // button; a drag with several buttons down still counts.
            if (!(e.motion.state & SDL_BUTTON_LMASK) || e.motion.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            out.type = T::PointerMove;
            toDrawable(e.motion.x, e.motion.y, out);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return translateFinger(e.tfinger, e.type, out);
        case SDL_KEYDOWN:
            if (e.key.keysym.sym != SDLK_ESCAPE || e.key.repeat) {
                return false;
            }
            out.type = T::BackKey;
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            // One click on the close button can thus yield Quit twice, once from here and once
            // from SDL_QUIT.
            case SDL_WINDOWEVENT_CLOSE: // the quit that follows it may be switched off
                out.type = T::Quit;
                return true;
            case SDL_WINDOWEVENT_MINIMIZED:
                out.type = T::Minimized;
                return true;
            case SDL_WINDOWEVENT_RESTORED:
                out.type = T::Restored;
                return true;
            // Sent for resizes by the user and by the program alike. Its own data is in window
            // units, so the drawable size is asked for instead.
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                out.type = T::Resized;
                out.width = drawableWidth();
                out.height = drawableHeight();
                return true;
            default:
                return false;
            }
        default:
            return false;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    // Means something only while fingerDown_ is true, since 0 may be a real finger's id.
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
};

} // namespace

std::unique_ptr<GLWindow> GLWindow::create(const WindowOptions& options)
{
    auto window = std::make_unique<GLWindowSdl>();
    // On failure the unique_ptr destroys the half-opened window, and its destructor releases what
    // open() had reached.
    if (!window->open(options)) {
        return nullptr;
    }
    return window;
}

} // namespace k2d
