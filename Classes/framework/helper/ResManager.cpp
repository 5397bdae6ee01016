/*
 * Passes loads straight to the engine's caches and funnels texture unloads into unloadImage, the
 * one place here that removes a texture. The sheet and armature unloads first drop their
 * description and then, where an image is known, go through that same check. The delayed forms
 * queue the plain ones through nextFrame, so the reference count is judged when the step runs, not
 * when the unload was asked for.
 */
#include "framework/helper/ResManager.h"

#include "core/Log.h"
#include "core/Scheduler.h"
#include "render/ArmatureDataCache.h"
#include "render/SpriteFrameCache.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "scene/Director.h"

using namespace k2d;

namespace {
constexpr const char* kLogTag = "ResManager";
constexpr const char* kPrintKey = "delay_print_textures";
} // namespace

ResManager* ResManager::getInstance()
{
    static ResManager* instance = new ResManager();
    return instance;
}

std::string ResManager::imageOfPlist(const std::string& plist)
{
    // "ui/shop.plist" gives "ui/shop.png"; a name without a dot just gets ".png" added.
    const size_t dot = plist.rfind('.');
    return (dot == std::string::npos ? plist : plist.substr(0, dot)) + ".png";
}

void ResManager::nextFrame(std::function<void()> step)
{
    Director::getInstance()->getScheduler()->runOnGLThread(std::move(step));
}

Texture2D* ResManager::toloadImage(const std::string& path)
{
    return TextureCache::getInstance().addImage(path);
}

void ResManager::toloadImageAsync(const std::string& path, Done done)
{
    // The texture is not passed on, so `done` has to look it up itself if it needs it.
    TextureCache::getInstance().addImageAsync(path, [done = std::move(done)](Texture2D*) {
        if (done)
            done();
    });
}

void ResManager::unloadImage(const std::string& path)
{
    TextureCache& cache = TextureCache::getInstance();
    Texture2D* texture = cache.getTextureForKey(path);
    if (!texture) {
        logInfo(kLogTag, "QQQ unloadImage fail texture is null %s", path.c_str());
        return;
    }
    // One reference is the cache's own. With two or more something else still uses the texture, so
    // it stays cached, and nothing here tries again later.
    if (texture->getReferenceCount() != 1) {
        logInfo(kLogTag, "QQQ unloadImage fail reference count than one %s", path.c_str());
        return;
    }
    cache.removeTextureForKey(path);
}

void ResManager::unloadImageDelay(const std::string& path)
{
    // The path is captured by value, because the caller's string may be gone when the step runs.
    if (!path.empty())
        nextFrame([path] { getInstance()->unloadImage(path); });
}

void ResManager::toloadPlist(const std::string& plist)
{
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist);
}

void ResManager::toloadPlistAsync(const std::string& plist, Done done)
{
    TextureCache::getInstance().addImageAsync(
        imageOfPlist(plist), [plist, done = std::move(done)](Texture2D*) {
            // The frames are registered before `done` is called, so `done` can already ask for
            // them.
            SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist);
            if (done)
                done();
        });
}

void ResManager::unloadPlist(const std::string& plist)
{
    unloadPlist(plist, imageOfPlist(plist));
}

void ResManager::unloadPlist(const std::string& plist, const std::string& image)
{
    // Frames go first: a reference they hold on the page would keep its count above one, and
    // unloadImage would leave it cached.
    SpriteFrameCache::getInstance().removeSpriteFramesFromFile(plist);
    unloadImage(image);
}

void ResManager::unloadPlistDelay(const std::string& plist)
{
    if (!plist.empty())
        nextFrame([plist] { getInstance()->unloadPlist(plist); });
}

void ResManager::toloadArmature(const std::string& file)
{
    ArmatureDataCache::getInstance().addArmatureFileInfo(file);
}

void ResManager::toloadArmatureAsync(const std::string& file, const std::string& image, Done done)
{
    TextureCache::getInstance().addImageAsync(image, [file, done = std::move(done)](Texture2D*) {
        ArmatureDataCache::getInstance().addArmatureFileInfo(file);
        if (done)
            done();
    });
}

void ResManager::toloadArmatureAsync(const std::string& file, const Done& done)
{
    // Nothing is deferred in this form: `done` runs before the call returns, so the caller must be
    // ready for it by then.
    toloadArmature(file);
    if (done)
        done();
}

void ResManager::unloadArmature(const std::string& file, const std::string& image)
{
    unloadArmature(file);
    unloadImage(image);
}

void ResManager::unloadArmature(const std::string& file)
{
    ArmatureDataCache::getInstance().removeArmatureFileInfo(file);
}

void ResManager::unloadArmatureDelay(const std::string& file)
{
    // Uses the form without an image, so the armature's texture is not unloaded by this call.
    if (!file.empty())
        nextFrame([file] { getInstance()->unloadArmature(file); });
}

int ResManager::getTextureReferenceCount(const std::string& path) const
{
    const Texture2D* texture = TextureCache::getInstance().getTextureForKey(path);
    // The cache's own reference is included, so 1 means that unloadImage would remove the texture.
    return texture ? static_cast<int>(texture->getReferenceCount()) : 0;
}

void ResManager::printTextureCache(float delay)
{
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // Dropping the pending report restarts the wait: calls at 0 and 1 seconds with a delay of 2
    // print once, at about 3 seconds.
    scheduler->unschedule(kPrintKey, this);
    scheduler->schedule(
        [](float) {
            logInfo(kLogTag, "texture cache report\n%s",
                    TextureCache::getInstance().getCachedTextureInfo().c_str());
        },
        this, 0.f, 0, delay, false, kPrintKey);
}
