// ResManager: the one way screens load and let go of their images and sprite sheets. It
// wraps the engine's texture and sprite-frame caches with one policy: loads are plain
// (now, or on the loader thread with a completion call), and a texture leaves the cache
// only when the cache holds the last reference to it. Screens load what they need when
// they are built and release it from their destructors with the delayed forms, which run
// at the next frame, once the destroyed screen's sprites have let go.
//
// Sheets carry a load count in the frame cache, so a sheet that the next screen loaded
// again survives the delayed unload of the screen before it.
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
