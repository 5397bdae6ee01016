// TextureCache: the textures loaded from image files, keyed by the path they were asked
// for. The cache holds one reference to each; a texture that only the cache still holds
// (reference count 1) is unused and can be dropped. Images load at once (addImage) or on
// the loader thread (addImageAsync), which decodes and hands the pixels to the GL
// thread through the scheduler's queue for the upload.
//
// Packaged PNG files hold premultiplied pixels (the asset compiler writes them so) and
// JPEG files are opaque, so nothing is multiplied again at load.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/RefPtr.h"
#include "render/Texture2D.h"

namespace k2d {

class Image;
class Scheduler;

class TextureCache {
public:
    using Loaded = std::function<void(Texture2D* texture)>;

    static TextureCache& getInstance();

    // The cached texture, or a new one from the file; null (one log line) when the file
    // is missing or not an image.
    Texture2D* addImage(const std::string& path);
    // A texture of an image made in memory, cached under `key` (replacing any other).
    Texture2D* addImage(const Image& image, const std::string& key);
    // Decodes on the loader thread and calls `done` on the GL thread (from the
    // scheduler's queue) with the texture, or null when loading failed. A texture that
    // is already cached is handed over the same way, on the next frame.
    void addImageAsync(const std::string& path, Loaded done);

    [[nodiscard]] Texture2D* getTextureForKey(const std::string& key) const;
    [[nodiscard]] std::string getKeyForTexture(const Texture2D* texture) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops every texture that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    [[nodiscard]] size_t getTextureCount() const { return textures_.size(); }
    [[nodiscard]] std::vector<std::string> getTextureKeys() const;
    // One line per texture (key, reference count, pixels) and a total: the debug report.
    [[nodiscard]] std::string getCachedTextureInfo() const;

    // Stops the loader thread after the request it is on; pending callbacks are dropped.
    void stopLoader();

    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

private:
    TextureCache() = default;
    struct Request {
        std::string path;
        Scheduler* scheduler;
    };
    void loaderMain();
    void finish(const std::string& path, const std::shared_ptr<Image>& image);

    std::map<std::string, RefPtr<Texture2D>, std::less<>> textures_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> queue_;
    std::map<std::string, std::vector<Loaded>, std::less<>> waiting_;
    std::thread loader_;
    bool stopping_ = false;
};

} // namespace k2d
