// Image: decoded RGBA8 pixels in memory, top row first. Textures are made from it, and
// the renderer's read-back returns one, so tests look at pixels and screenshots are
// saved as PNG.
//
// Decoding (PNG, JPEG) and PNG encoding live in the back end ImageSdl.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Color.h"

namespace k2d {

class Image {
public:
    Image() = default;
    Image(int width, int height, std::vector<uint8_t> rgba, bool premultiplied);

    // Decodes PNG or JPEG bytes; false (with a log line naming `what`) on bad data.
    bool decode(const uint8_t* bytes, size_t size, const std::string& what);
    // Encodes as PNG; false when the file cannot be written.
    [[nodiscard]] bool savePNG(const std::string& path) const;

    void premultiply();
    // The package's PNG files already hold premultiplied pixels: say so after decoding.
    void markPremultiplied() { premultiplied_ = true; }
    void flipVertically();

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool empty() const { return width_ == 0 || height_ == 0; }
    [[nodiscard]] bool premultiplied() const { return premultiplied_; }
    [[nodiscard]] const std::vector<uint8_t>& data() const { return rgba_; }
    // The pixel at column x, row y counted from the top; out of range gives transparent black.
    [[nodiscard]] Color4B pixel(int x, int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    bool premultiplied_ = false;
    std::vector<uint8_t> rgba_;
};

} // namespace k2d
