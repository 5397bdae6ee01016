/*
 * Runs a game in a desktop window: run() opens the window, connects the renderer to the director,
 * launches the application and then loops until the director has ended. Each pass handles posted
 * events, then window events, then a settled resize, and after that either draws a frame or, in
 * the background, waits. Events from outside enter through postDesktopEvent(), which finds the
 * loop by gRunning. The director is shared and outlives the loop, so shutdown() detaches
 * everything the loop lent it.
 */
#include "desktop/RunDesktop.h"

#include <chrono>
#include <deque>
#include <memory>
#include <thread>

#include "app/Application.h"
#include "core/Log.h"
#include "desktop/GLWindow.h"
#include "input/EventDispatcher.h"
#include "input/KeyCode.h"
#include "render/FrameDrawer.h"
#include "render/Renderer.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/View.h"
#include "storage/FileUtils.h"

namespace k2d {

namespace {

constexpr const char* kTag = "Desktop";
// Also bounds how late a posted event is noticed in the background, since post() does not wake the
// wait.
constexpr int kBackgroundPollMs = 100;

// The size a resize settles on: SDL reports every step of a drag, the game wants the end.
class ResizeSettler {
public:
    void changed(int width, int height, double nowMs)
    {
        width_ = width;
        height_ = height;
        // Each step restarts the wait: after changes at 0 and 50 ms, the size settles
        // kResizeSettleMs after the second one.
        lastMs_ = nowMs;
        pending_ = true;
    }
    bool settled(double nowMs, int& width, int& height)
    {
        if (!pending_ || nowMs - lastMs_ < kResizeSettleMs) {
            return false;
        }
        pending_ = false;
        width = width_;
        height = height_;
        return true;
    }

private:
    int width_ = 0;
    int height_ = 0;
    double lastMs_ = 0.0;
    bool pending_ = false;
};

class DesktopLoop;
// Set and cleared by the loop's constructor and destructor, so there should be one loop at a time.
DesktopLoop* gRunning = nullptr;

class DesktopLoop {
public:
    DesktopLoop(Application& app, const DesktopOptions& options) : app_(app), options_(options)
    {
        gRunning = this;
    }
    ~DesktopLoop() { gRunning = nullptr; }
    DesktopLoop(const DesktopLoop&) = delete;
    DesktopLoop& operator=(const DesktopLoop&) = delete;

    // The deque has no lock, so events must be posted from the thread that runs the loop.
    void post(const WindowEvent& event) { posted_.push_back(event); }

    int run()
    {
        WindowOptions windowOptions;
        windowOptions.width = options_.width;
        windowOptions.height = options_.height;
        windowOptions.title = options_.title;
        // The application chooses its context attributes before the window exists, because they
        // cannot be changed once the context is made.
        app_.initGLContextAttrs(windowOptions.attrs);
        window_ = GLWindow::create(windowOptions);
        // The order matters: the renderer is set up only once the window has made a GL context
        // current.
        if (!window_ || !renderer_.init()) {
            return 1;
        }
        if (!options_.dataDir.empty()) {
            FileUtils& files = FileUtils::getInstance();
            if (!files.createDirectory(options_.dataDir)) {
                logWarn(kTag, "cannot make the data folder %s", options_.dataDir.c_str());
            }
            // Set before the application launches, so that files it writes during launch already
            // go to this folder. A folder that could not be made only brings a warning.
            files.setWritablePath(options_.dataDir);
        }
        Director* director = Director::getInstance();
        if (!director->getView()) {
            director->setView(View::create(options_.title, {static_cast<float>(window_->drawableWidth()),
                                                            static_cast<float>(window_->drawableHeight())}));
        }
        director->setRenderer(&renderer_);
        director->setSceneDrawer([this](Scene& scene) {
            drawFrame(renderer_, scene, Director::getInstance()->getView(), window_->drawableWidth(),
                      window_->drawableHeight());
        });
        if (!app_.applicationDidFinishLaunching()) {
            logError(kTag, "the application did not launch");
            // The director already holds the renderer and a drawer that captures this loop, so a
            // failed launch has to detach them too.
            shutdown();
            return 1;
        }
        loop();
        shutdown();
        return 0;
    }

private:
    void loop()
    {
        Director* director = Director::getInstance();
        int frames = 0;
        while (!director->hasEnded()) {
            const double frameStart = window_->nowMs();
            while (!posted_.empty()) {
                const WindowEvent event = posted_.front();
                posted_.pop_front();
                handle(event);
            }
            WindowEvent event;
            while (window_->pollEvent(event)) {
                handle(event);
            }
            int width = 0;
            int height = 0;
            if (settler_.settled(window_->nowMs(), width, height)) {
                app_.applicationScreenSizeChanged(width, height);
            }
            // In the background no frame is drawn or counted. Once the director has ended, the
            // wait is skipped and mainLoop() gets one last pass.
            if (background_ && !director->hasEnded()) {
                window_->waitEvent(kBackgroundPollMs);
                continue;
            }
            director->mainLoop();
            ++frames;
            // 0 means no limit. The picture is read before swapBuffers(), because the back
            // buffer's content is undefined after a swap.
            if (options_.maxFrames > 0 && frames >= options_.maxFrames) {
                if (!options_.screenshotPath.empty() &&
                    renderer_.readViewport().savePNG(options_.screenshotPath)) {
                    logInfo(kTag, "screenshot %s", options_.screenshotPath.c_str());
                }
                director->end();
                // Gives the director a pass after end(), as it also gets when a Quit event
                // arrives.
                director->mainLoop();
                break;
            }
            window_->swapBuffers();
            pace(frameStart, director->getAnimationInterval());
        }
    }

    void handle(const WindowEvent& event)
    {
        Director* director = Director::getInstance();
        EventDispatcher* input = director->getEventDispatcher();
        using T = WindowEvent::Type;
        switch (event.type) {
        case T::Quit:
            director->end();
            break;
        case T::PointerDown:
            input->dispatchTouchBegan(0, {event.x, event.y});
            break;
        case T::PointerMove:
            input->dispatchTouchMoved(0, {event.x, event.y});
            break;
        case T::PointerUp:
            input->dispatchTouchEnded(0, {event.x, event.y});
            break;
        case T::BackKey:
            // The window reports no release for this key, so one event stands for both press and
            // release.
            input->dispatchKey(KeyCode::Back, true);
            input->dispatchKey(KeyCode::Back, false);
            break;
        case T::Minimized:
            // background_ ignores repeated events, so pause and resume stay paired. Coming back
            // undoes the steps in reverse: the application first, then the director.
            if (!background_) {
                background_ = true;
                director->pause();
                app_.applicationDidEnterBackground();
            }
            break;
        case T::Restored:
            if (background_) {
                background_ = false;
                app_.applicationWillEnterForeground();
                director->resume();
            }
            break;
        case T::Resized:
            settler_.changed(event.width, event.height, window_->nowMs());
            break;
        }
    }

    // The swap may not wait for the display (offscreen): sleep out the rest of the frame.
    void pace(double frameStartMs, double intervalSeconds) const
    {
        // At 60 frames a second the interval is about 16.7 ms; a frame that took 5 ms sleeps about
        // 11.7. A remainder of 1 ms or less is not slept, since a sleep may well overrun it.
        const double left = intervalSeconds * 1000.0 - (window_->nowMs() - frameStartMs);
        if (left > 1.0) {
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
        }
    }

    void shutdown()
    {
        Director* director = Director::getInstance();
        director->setSceneDrawer(nullptr);
        director->setRenderer(nullptr);
        // Stops the loader while the window and its context still exist; they go only with the
        // loop's members.
        TextureCache::getInstance().stopLoader();
    }

    Application& app_;
    const DesktopOptions& options_;
    // Declared before renderer_, so it is destroyed after it and the renderer's destructor still
    // runs with a live context.
    std::unique_ptr<GLWindow> window_;
    Renderer renderer_;
    ResizeSettler settler_;
    std::deque<WindowEvent> posted_;
    bool background_ = false;
};

} // namespace

int runDesktop(Application& app, const DesktopOptions& options)
{
    // The loop keeps a reference to the options, which is enough because the temporary lives only
    // until run() returns.
    return DesktopLoop(app, options).run();
}

bool postDesktopEvent(const WindowEvent& event)
{
    if (!gRunning) {
        return false;
    }
    gRunning->post(event);
    return true;
}

} // namespace k2d
