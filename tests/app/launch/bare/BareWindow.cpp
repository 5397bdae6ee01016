// The native half of the launch-time yardstick: the engine's desktop window and frame
// loop with an application that shows an empty scene for one frame.
#include <jni.h>

#include "app/Application.h"
#include "desktop/RunDesktop.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace {

class EmptyApp : public k2d::Application {
public:
    bool applicationDidFinishLaunching() override
    {
        k2d::Director::getInstance()->runWithScene(k2d::Scene::create());
        return true;
    }
};

} // namespace

extern "C" JNIEXPORT jint JNICALL Java_com_korvane_launchtest_BareWindow_run(JNIEnv*, jclass, jint width,
                                                                             jint height)
{
    k2d::DesktopOptions options;
    options.width = width;
    options.height = height;
    options.maxFrames = 1;
    EmptyApp app;
    return k2d::runDesktop(app, options);
}
