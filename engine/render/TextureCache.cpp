/*
 * Keeps textures by path and fills the map by two routes. addImage reads, decodes and uploads on
 * the calling thread; addImageAsync queues the path for one loader thread, which decodes it and
 * sends finish through the scheduler to make the texture and run the callbacks. textures_ has no
 * lock and belongs to the GL thread, while mutex_ guards queue_, waiting_ and stopping_.
 */
#include "render/TextureCache.h"

#include <cstdio>
#include <utility>

#include "core/Log.h"
#include "core/Scheduler.h"
#include "render/AssetFile.h"
#include "render/Image.h"
#include "scene/Director.h"

namespace k2d {

namespace {

constexpr const char* kTag = "TextureCache";

// Reads and decodes one image file; safe on any thread.
std::shared_ptr<Image> loadImage(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!readAssetFile(path, bytes)) {
        logWarn(kTag, "missing image %s", path.c_str());
        return nullptr;
    }
    auto image = std::make_shared<Image>();
    if (!image->decode(bytes.data(), bytes.size(), path)) {
        return nullptr;
    }
    // Without this mark Texture2D::update would multiply the colours by alpha a second time and
    // darken soft edges.
    image->markPremultiplied();
    return image;
}

} // namespace

TextureCache& TextureCache::getInstance()
{
    // Lives until the process ends, so nothing destroyed at exit reaches a dead cache.
    static auto* cache = new TextureCache();
    return *cache;
}

TextureCache::~TextureCache()
{
    // Destroying a std::thread that is still joinable ends the program, so the loader is joined
    // first.
    stopLoader();
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    if (Texture2D* cached = getTextureForKey(path)) {
        return cached;
    }
    const std::shared_ptr<Image> image = loadImage(path);
    return image ? addImage(*image, path) : nullptr;
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key)
{
    Texture2D* texture = Texture2D::create(image);
    if (texture) {
        // Replaces only the cache's reference: a sprite holding the old texture goes on showing
        // it. A failed create leaves the old entry alone.
        textures_[key] = texture;
    }
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, Loaded done)
{
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (getTextureForKey(path)) {
        scheduler->runOnGLThread([this, path, done = std::move(done)] {
            if (done) {
                // Looked up again when the call runs, so a texture removed in the meantime arrives
                // as null, not as a dead pointer.
                done(getTextureForKey(path));
            }
        });
        return;
    }
    const std::lock_guard lock(mutex_);
    auto& callbacks = waiting_[path];
    // An empty list means no request for this path is under way. Three calls before finish runs
    // give one decode and three callbacks, in the order of the calls; a null callback is stored
    // too and so still marks the path as requested.
    const bool first = callbacks.empty();
    callbacks.push_back(std::move(done));
    if (!first) {
        return;
    }
    queue_.push_back({path, scheduler});
    // True for the first request and again after stopLoader has joined the thread, which is why
    // stopping_ is reset here.
    if (!loader_.joinable()) {
        stopping_ = false;
        loader_ = std::thread([this] { loaderMain(); });
    }
    wake_.notify_one();
}

void TextureCache::loaderMain()
{
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                return;
            }
            request = std::move(queue_.front());
            queue_.pop_front();
        }
        // Runs outside the lock, so addImageAsync on another thread need not wait for a decode.
        std::shared_ptr<Image> image = loadImage(request.path);
        request.scheduler->runOnGLThread(
            [this, path = std::move(request.path), image = std::move(image)] { finish(path, image); });
    }
}

void TextureCache::finish(const std::string& path, const std::shared_ptr<Image>& image)
{
    std::vector<Loaded> callbacks;
    {
        const std::lock_guard lock(mutex_);
        const auto found = waiting_.find(path);
        // stopLoader has dropped the callbacks, so the decoded image is let go without an upload.
        if (found == waiting_.end()) {
            return;
        }
        // Taken out before any of them runs: mutex_ is not recursive, and a callback may call
        // addImageAsync, even for the same path.
        callbacks = std::move(found->second);
        waiting_.erase(found);
    }
    // addImage may have cached the path during the decode; that texture is then shared and the new
    // pixels are dropped.
    Texture2D* texture = getTextureForKey(path);
    if (!texture && image) {
        texture = addImage(*image, path);
    }
    // Holds the texture while callbacks run, in case one of them removes it from the cache.
    const RefPtr<Texture2D> keep = texture;
    for (Loaded& done : callbacks) {
        if (done) {
            done(texture);
        }
    }
}

void TextureCache::stopLoader()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
        waiting_.clear();
    }
    wake_.notify_all();
    // Joined after the lock is released, because the loader needs mutex_ to see stopping_ and
    // would otherwise never end.
    if (loader_.joinable()) {
        loader_.join();
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    const auto found = textures_.find(key);
    return found == textures_.end() ? nullptr : found->second.get();
}

std::string TextureCache::getKeyForTexture(const Texture2D* texture) const
{
    // A linear search in key order: a texture cached under two keys gives the first, and one that
    // is not cached gives an empty string.
    for (const auto& [key, cached] : textures_) {
        if (cached.get() == texture) {
            return key;
        }
    }
    return {};
}

void TextureCache::removeTexture(Texture2D* texture)
{
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    const auto found = textures_.find(key);
    if (found != textures_.end()) {
        textures_.erase(found);
    }
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        // erase returns the next entry, so the loop never steps on from a removed one.
        it = it->second->getReferenceCount() == 1 ? textures_.erase(it) : std::next(it);
    }
}

void TextureCache::removeAllTextures()
{
    textures_.clear();
}

std::vector<std::string> TextureCache::getTextureKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(textures_.size());
    for (const auto& entry : textures_) {
        keys.push_back(entry.first);
    }
    return keys;
}

std::string TextureCache::getCachedTextureInfo() const
{
    std::string report;
    size_t bytes = 0;
    for (const auto& [key, texture] : textures_) {
        // Four bytes for each pixel, so 256 x 128 counts as 128 KB. The cast comes first so that
        // the product is computed in size_t.
        const size_t size = static_cast<size_t>(texture->getPixelsWide()) * texture->getPixelsHigh() * 4;
        bytes += size;
        char line[512];
        std::snprintf(line, sizeof line, "\"%s\" rc=%u %dx%d %zu KB\n", key.c_str(),
                      texture->getReferenceCount(), texture->getPixelsWide(), texture->getPixelsHigh(),
                      size / 1024);
        report += line;
    }
    char total[128];
    // The bytes are summed before rounding, so the lines may add up to less: three 24 x 16
    // textures show 1 KB each and 4 KB in total.
    std::snprintf(total, sizeof total, "TextureCache: %zu textures, %zu KB", textures_.size(), bytes / 1024);
    report += total;
    return report;
}

} // namespace k2d
