// The image codec back end: SDL_image decodes PNG and JPEG and writes PNG.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

#include "core/Log.h"
#include "render/Image.h"

namespace k2d {

namespace {
constexpr const char* kTag = "Image";
}

bool Image::decode(const uint8_t* bytes, size_t size, const std::string& what)
{
    if (!bytes || size == 0) {
        logWarn(kTag, "no image data in %s", what.c_str());
        return false;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!loaded) {
        logWarn(kTag, "cannot decode %s: %s", what.c_str(), IMG_GetError());
        return false;
    }
    // ABGR8888 is R, G, B, A in memory on a little-endian machine, as GL wants it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        logWarn(kTag, "cannot convert %s: %s", what.c_str(), SDL_GetError());
        return false;
    }
    width_ = rgba->w;
    height_ = rgba->h;
    premultiplied_ = false;
    rgba_.resize(static_cast<size_t>(width_) * height_ * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < height_; ++y) {
        std::memcpy(rgba_.data() + static_cast<size_t>(y) * width_ * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(width_) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool Image::savePNG(const std::string& path) const
{
    if (empty()) {
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba_.data()), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        logWarn(kTag, "cannot save %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) {
        logWarn(kTag, "cannot save %s: %s", path.c_str(), IMG_GetError());
    }
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace k2d
