#include "app/AppDelegate.h"

#include "app/ShowcaseScene.h"
#include "core/Clock.h"
#include "core/Random.h"
#include "scene/Director.h"
#include "scene/View.h"
#include "storage/FileUtils.h"

using namespace k2d;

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
    View* view = director->getView();
    if (!view) {
        director->setView(View::create("Korvane"));
        view = director->getView();
    }
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::ShowAll);
    director->setDisplayStats(false);
    // Downloaded files take the place of packaged ones of the same name.
    FileUtils& files = FileUtils::getInstance();
    files.addSearchPath(files.getWritablePath(), true);

    Scene* scene = ShowcaseScene::create();
    if (!scene)
        return false;
    director->runWithScene(scene);
    return true;
}
