// The window back end's reading of real SDL events: pushed into SDL's own queue while
// the desktop loop runs, they must reach the game as touches (mouse and finger), the
// back key, going to the background and back, one settled size change, and the end of
// the run.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "EventRecorder.h"
#include "desktop/RunDesktop.h"
#include "scene/Director.h"

namespace k2d {
namespace {

void push(SDL_Event event)
{
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void pushButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    push(e);
}

void pushMotion(Uint32 state, int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = state;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    push(e);
}

void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
}

void pushKey(SDL_Keycode key, Uint8 repeat = 0)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    push(e);
}

void pushWindow(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    push(e);
}

// How the window is closed: the quit request, or the close of the window itself.
enum class Close { Quit, WindowClose };

void pushClose(Close how)
{
    SDL_Event e{};
    if (how == Close::Quit) {
        e.type = SDL_QUIT;
    } else {
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_CLOSE;
    }
    push(e);
}

constexpr int kCloseFrame = 40; // after the size change has settled
constexpr int kMaxFrames = 200;

// Pushes SDL events on chosen frames.
class SdlRecorder : public EventRecorder {
public:
    explicit SdlRecorder(Close close) : close_(close) {}

private:
    // Window pixels, y down, in a 432 x 768 window over a 720 x 1280 design.
    void onFrame(int n) override
    {
        if (n == 2) { // the left button drags; other buttons and touch-made mouse events do not
            pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10);
            pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 216, 384);
            pushMotion(SDL_BUTTON_LMASK, 216, 256);
            pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 216, 256);
            pushMotion(0, 300, 300); // hovering
            pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50, SDL_TOUCH_MOUSEID);
        } else if (n == 3) { // the first finger is the pointer; a second one is ignored
            pushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
            pushFinger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
            pushFinger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
            pushFinger(SDL_FINGERMOTION, 7, 0.25f, 0.25f);
            pushFinger(SDL_FINGERUP, 8, 0.8f, 0.8f);
            pushFinger(SDL_FINGERUP, 7, 0.25f, 0.25f);
        } else if (n == 4) { // Escape once; its repeat and other keys are not the back key
            pushKey(SDLK_ESCAPE);
            pushKey(SDLK_ESCAPE, 1);
            pushKey(SDLK_a);
            // Minimising is going to the background, once however often it is told.
            pushWindow(SDL_WINDOWEVENT_MINIMIZED);
            pushWindow(SDL_WINDOWEVENT_MINIMIZED);
            pushWindow(SDL_WINDOWEVENT_RESTORED);
        } else if (n == 5) {
            SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 500, 800);
        } else if (n == kCloseFrame) {
            pushClose(close_);
        }
    }

    Close close_;
};

TEST(SdlEvents, ReachTheGameAsTouchesKeysAndOneSizeAndClosingEndsTheRunWell)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    for (const Close close : {Close::Quit, Close::WindowClose}) {
        SCOPED_TRACE(close == Close::Quit ? "quit" : "window close");
        Director::resetInstance();
        SdlRecorder app(close);
        DesktopOptions options;
        options.maxFrames = kMaxFrames;
        EXPECT_EQ(runDesktop(app, options), 0);
        EXPECT_LT(app.frames, kCloseFrame + 3) << "the close ended the loop";
        const std::vector<std::string> expected = {
            "began 360,640", "moved 360,853", "ended 360,853", // the mouse
            "began 180,640", "moved 180,960", "ended 180,960", // the finger
            "key 6",         "background",    "foreground, paused yes", "size 500x800",
        };
        EXPECT_EQ(app.log, expected);
        Director::resetInstance();
    }
}

} // namespace
} // namespace k2d
