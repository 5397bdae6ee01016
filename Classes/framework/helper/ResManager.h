// ResManager: the one way screens load and let go of their images, sprite sheets and
// skeletal-animation descriptions. It wraps the engine's texture, sprite-frame and
// armature-data caches with one policy: loads are plain
// (now, or on the loader thread with a completion call), and a texture leaves the cache
// only when the cache holds the last reference to it. What a screen loads it
// lets go of with the delayed forms, which run at the next frame, once the destroyed
// screen's sprites have let go.
//
// Sheets and armature files carry a load count in their caches, so a sheet that the next screen loaded
// again survives the delayed unload of the screen before it.
//
// Screens do not pair these calls by hand: they hold a ResLease (ResLease.h), which loads
// here and lets go here with the delayed forms.
#pragma once

#include <functional>
#include <string>

namespace k2d {
class Texture2D;
}

class ResManager {
public:
    using Done = std::function<void()>;

    static ResManager* getInstance();

    k2d::Texture2D* toloadImage(const std::string& path);
    void toloadImageAsync(const std::string& path, Done done);
    // Drops the texture when only the cache holds it; otherwise logs why it stays.
    void unloadImage(const std::string& path);
    void unloadImageDelay(const std::string& path);

    void toloadPlist(const std::string& plist);
    void toloadPlistAsync(const std::string& plist, Done done);
    // One load of the sheet less, then unloadImage of its page (the description's path
    // ending in ".png", or the given image).
    void unloadPlist(const std::string& plist);
    void unloadPlist(const std::string& plist, const std::string& image);
    void unloadPlistDelay(const std::string& plist);

    // Registers a skeletal-animation description now; the asynchronous form with an image
    // loads the image on the loader thread first, the one without registers at once.
    void toloadArmature(const std::string& file);
    void toloadArmatureAsync(const std::string& file, const std::string& image, Done done);
    void toloadArmatureAsync(const std::string& file, const Done& done);
    // One load of the description less, then unloadImage of the image when given.
    void unloadArmature(const std::string& file, const std::string& image);
    void unloadArmature(const std::string& file);
    void unloadArmatureDelay(const std::string& file);

    // 0 when the texture is not cached.
    int getTextureReferenceCount(const std::string& path) const;
    // The texture cache report after `delay` seconds; calls within the delay print once.
    void printTextureCache(float delay);

    // The page of a sheet description: everything from the last "." on becomes ".png".
    static std::string imageOfPlist(const std::string& plist);

    ResManager(const ResManager&) = delete;
    ResManager& operator=(const ResManager&) = delete;

private:
    ResManager() = default;
    static void nextFrame(std::function<void()> step);
};
