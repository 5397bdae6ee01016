/*
 * Changes and reads pixels in place, four bytes each in rows without padding. flipVertically() and
 * pixel() index by width and height, so the buffer given to the constructor must hold width *
 * height * 4 bytes. The premultiplied flag makes a second premultiply() do nothing, where it would
 * otherwise darken the colours again.
 */
#include "render/Image.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace k2d {

Image::Image(int width, int height, std::vector<uint8_t> rgba, bool premultiplied)
    : width_(width), height_(height), premultiplied_(premultiplied), rgba_(std::move(rgba))
{
}

void Image::premultiply()
{
    if (premultiplied_) {
        return;
    }
    for (size_t i = 0; i + 3 < rgba_.size(); i += 4) {
        const unsigned a = rgba_[i + 3];
        for (size_t c = 0; c < 3; ++c) {
            // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
            rgba_[i + c] = static_cast<uint8_t>((rgba_[i + c] * a + 127) / 255);
        }
    }
    premultiplied_ = true;
}

void Image::flipVertically()
{
    const size_t stride = static_cast<size_t>(width_) * 4;
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(rgba_.begin() + static_cast<std::ptrdiff_t>(top * stride),
                         rgba_.begin() + static_cast<std::ptrdiff_t>((top + 1) * stride),
                         rgba_.begin() + static_cast<std::ptrdiff_t>(bottom * stride));
    }
}

Color4B Image::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return {0, 0, 0, 0};
    }
    const size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
    return {rgba_[i], rgba_[i + 1], rgba_[i + 2], rgba_[i + 3]};
}

} // namespace k2d
