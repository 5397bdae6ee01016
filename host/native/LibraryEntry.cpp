// The library's entry from the desktop host. JNI_OnLoad keeps the VM and the host's class
// loader; the host's native run builds the application object and plays the game in the
// desktop loop on the calling thread, which becomes the GL thread, until the window is
// closed. A phone port has an entry of its own that drives the same application object
// from its GL view.
#include <jni.h>

#include <filesystem>
#include <system_error>

#include "app/AppDelegate.h"
#include "core/Log.h"
#include "desktop/RunDesktop.h"
#include "java/JniHelper.h"
#include "storage/FileUtils.h"

namespace {

constexpr const char* kTag = "main";
constexpr const char* kHostClass = "com/korvane/host/GameHost";

} // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*)
{
    return k2d::JniHelper::onLoad(vm, kHostClass);
}

// Frames above 0 make an unattended run that stops after that many, saving the last one
// as a PNG when a screenshot path is given.
extern "C" JNIEXPORT jint JNICALL Java_com_korvane_host_GameHost_nativeRun(JNIEnv* env, jclass,
                                                                           jstring assetsDir, jstring dataDir,
                                                                           jint width, jint height,
                                                                           jint frames, jstring screenshot)
{
    k2d::DesktopOptions options;
    options.width = width;
    options.height = height;
    options.dataDir = k2d::JniHelper::toUtf8(env, dataDir);
    options.maxFrames = frames;
    options.screenshotPath = k2d::JniHelper::toUtf8(env, screenshot);

    // Packaged files are named relative to the package's assets folder.
    const std::string assets = k2d::JniHelper::toUtf8(env, assetsDir);
    std::error_code error;
    if (!std::filesystem::is_directory(assets, error)) {
        k2d::logError(kTag, "no assets folder %s", assets.c_str());
        return 1;
    }
    k2d::FileUtils& files = k2d::FileUtils::getInstance();
    files.addSearchPath(assets);
    if (!options.dataDir.empty())
        files.setWritablePath(options.dataDir);

    k2d::logInfo(kTag, "starting, %dx%d, data in %s", width, height, options.dataDir.c_str());
    AppDelegate app;
    return k2d::runDesktop(app, options);
}
