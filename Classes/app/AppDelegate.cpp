/*
 * Starts the game and answers the platform's events. Launch makes sure there is a view, fits the
 * design to it, extends the file search path and only then runs the splash scene. Going to the
 * background and back pauses and resumes the director, and a size change sets a new design
 * resolution before the screen is rebuilt.
 */
#include "app/AppDelegate.h"

#include <cstdlib>

#include "app/AppAdapter.h"
#include "app/SceneManager.h"
#include "app/SplashScene.h"
#include "core/Clock.h"
#include "core/Random.h"
#include "framework/platform/PlatformHelper.h"
#include "scene/Director.h"
#include "scene/View.h"
#include "storage/FileUtils.h"

using namespace k2d;

namespace {

constexpr const char* kWindowTitle = "Korvane";
// The desktop window, 0.6 of the design, when the platform has made none.
constexpr Size kDesktopFrame{432.00003f, 768.f};

} // namespace

AppDelegate::AppDelegate()
{
    // The star chance of a new classic piece draws from the C library's generator.
    Random::seedC(static_cast<unsigned>(Clock::now()));
}

void AppDelegate::initGLContextAttrs(GLContextAttrs& attrs)
{
    attrs = {8, 8, 8, 8, 24, 8, 0};
}

bool AppDelegate::applicationDidFinishLaunching()
{
    Director* director = Director::getInstance();
    if (!director->getView())
        director->setView(View::create(kWindowTitle, kDesktopFrame));
    // Needs the view set above: without one, adpativeScreen returns before it sets any size.
    AppAdapter::getInstance()->adpativeScreen(kDesignSize);
    director->setDisplayStats(false);
    FileUtils& files = FileUtils::getInstance();
    files.addSearchPath(files.getWritablePath(), true);

    SplashScene* splash = SplashScene::create();
    if (!splash)
        return false;
    // If a scene is already running at this point, the splash takes its place.
    if (director->getRunningScene())
        director->replaceScene(splash);
    else
        director->runWithScene(splash);
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    Director::getInstance()->pause();
}

void AppDelegate::applicationWillEnterForeground()
{
    Director::getInstance()->resume();
}

void AppDelegate::applicationScreenSizeChanged(int width, int height)
{
    Director* director = Director::getInstance();
    View* view = director->getView();
    if (!view)
        return;
    const bool chromebook = PlatformHelper::getInstance()->isChromeBook();
    const Size frame = view->getFrameSize();
    // Ignored only when both sides moved by less than 10: from 1080 x 2400, a change to 1085 x
    // 2409 is dropped and one to 1085 x 2410 counts.
    if (std::abs(static_cast<float>(width) - frame.width) < kResizeThreshold &&
        std::abs(static_cast<float>(height) - frame.height) < kResizeThreshold)
        return;
    Application::applicationScreenSizeChanged(width, height);
    const Size design = designForWindow(static_cast<float>(width), static_cast<float>(height), chromebook);
    view->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::ShowAll);
    // Comes last, so that the screen is rebuilt under the new design resolution.
    SceneManager::getInstance().resetScene();
}
