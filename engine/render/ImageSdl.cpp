// The image codec back end: SDL_image decodes PNG and JPEG and writes PNG.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <cstring>

#include "core/Log.h"
#include "render/Image.h"

namespace k2d {

namespace {
constexpr const char* kTag = "Image";

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};
constexpr size_t kPngChunkFrame = 12; // length, type, and the CRC after the data
// Larger than any texture the game's GPUs take.
constexpr uint32_t kMaxSide = 8192;

uint32_t bigEndian32(const uint8_t* p)
{
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

bool sideInRange(uint32_t side)
{
    return side > 0 && side <= kMaxSide;
}

bool startsWith(const uint8_t* bytes, size_t size, const uint8_t* signature, size_t length)
{
    return size >= length && std::memcmp(bytes, signature, length) == 0;
}

// The PNG reader keeps reading a chunk that claims more bytes than the file holds, for
// minutes on a few hundred bytes, so PNG data is refused unless every chunk up to the end
// lies inside it and the picture's sides are sane.
const char* pngFault(const uint8_t* bytes, size_t size)
{
    for (size_t at = sizeof kPngSignature; at < size;) {
        if (size - at < kPngChunkFrame)
            return "a chunk is cut short";
        const uint32_t length = bigEndian32(bytes + at);
        if (length > size - at - kPngChunkFrame)
            return "a chunk runs past the end";
        const uint8_t* type = bytes + at + 4;
        if (at == sizeof kPngSignature) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length < 8)
                return "no header";
            const uint32_t width = bigEndian32(type + 4);
            const uint32_t height = bigEndian32(type + 8);
            if (!sideInRange(width) || !sideInRange(height))
                return "its size is out of range";
        }
        if (std::memcmp(type, "IEND", 4) == 0)
            return nullptr;
        at += kPngChunkFrame + length;
    }
    return "no end";
}

// A JPEG's picture is allocated at the size its frame header gives before any pixel is
// read, so that size is checked first: the segments before the scan must lie inside the
// data and hold a frame header of sane sides.
const char* jpegFault(const uint8_t* bytes, size_t size)
{
    for (size_t at = sizeof kJpegSignature - 1; at < size;) {
        while (size - at > 1 && bytes[at] == 0xFF && bytes[at + 1] == 0xFF)
            ++at; // fill bytes before a marker
        if (size - at < 4 || bytes[at] != 0xFF)
            return "a segment is cut short";
        const uint8_t marker = bytes[at + 1];
        const size_t length = size_t{bytes[at + 2]} << 8 | bytes[at + 3];
        if (length < 2 || length > size - at - 2)
            return "a segment runs past the end";
        // Start-of-frame markers are C0 to CF but for C4 (tables), C8 (reserved), CC (coding).
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7)
                return "a frame header is cut short";
            const uint32_t height = uint32_t{bytes[at + 5]} << 8 | bytes[at + 6];
            const uint32_t width = uint32_t{bytes[at + 7]} << 8 | bytes[at + 8];
            return sideInRange(width) && sideInRange(height) ? nullptr : "its size is out of range";
        }
        if (marker == 0xDA)
            return "no frame header before the scan";
        at += 2 + length;
    }
    return "no frame header";
}
} // namespace

bool Image::decode(const uint8_t* bytes, size_t size, const std::string& what)
{
    if (!bytes || size == 0) {
        logWarn(kTag, "no image data in %s", what.c_str());
        return false;
    }
    // Only the readers of the two formats the game ships see the data: left to guess, the
    // library would also run its readers of a dozen others on whatever a download holds.
    SDL_Surface* (*reader)(SDL_RWops*) = nullptr;
    if (startsWith(bytes, size, kPngSignature, sizeof kPngSignature)) {
        if (const char* fault = pngFault(bytes, size)) {
            logWarn(kTag, "cannot decode %s: %s", what.c_str(), fault);
            return false;
        }
        reader = IMG_LoadPNG_RW;
    } else if (startsWith(bytes, size, kJpegSignature, sizeof kJpegSignature)) {
        if (const char* fault = jpegFault(bytes, size)) {
            logWarn(kTag, "cannot decode %s: %s", what.c_str(), fault);
            return false;
        }
        reader = IMG_LoadJPG_RW;
    }
    if (!reader || size > size_t{INT32_MAX}) {
        logWarn(kTag, "cannot decode %s: neither PNG nor JPEG", what.c_str());
        return false;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    SDL_Surface* loaded = stream ? reader(stream) : nullptr;
    if (stream)
        SDL_RWclose(stream);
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
