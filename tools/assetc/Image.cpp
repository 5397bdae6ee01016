// Pixel work on premultiplied RGBA pictures: bounds, copies and edge extrusion.
#include "assetc/Image.h"

#include <algorithm>
#include <cstring>

namespace assetc {

// Members are initialised in declaration order, so the buffer is sized from the clamped width and
// height, and a negative size gives an empty picture. The zero bytes make a new picture fully
// transparent.
Image::Image(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_ * kChannels, 0)
{
}

PixelRect Image::opaqueBounds() const
{
    // The edges start inside out, so the first visible pixel sets all four; `right` still at -1
    // means none was found. A single pixel at (3, 5) gives {3, 5, 1, 1}.
    int left = width_, top = height_, right = -1, bottom = -1;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            if (at(x, y)[3] == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

bool Image::fullyOpaque() const
{
    // Alpha is every fourth byte, starting at index 3. A picture without pixels passes.
    for (size_t i = 3; i < pixels_.size(); i += kChannels) {
        if (pixels_[i] != 255)
            return false;
    }
    return true;
}

// Replaces target pixels, alpha included, without blending. Pixels that fall outside either
// picture are skipped, so a part may overhang.
void Image::blit(const Image& source, const PixelRect& from, int x, int y)
{
    for (int row = 0; row < from.height; ++row) {
        const int ty = y + row;
        const int sy = from.y + row;
        if (ty < 0 || ty >= height_ || sy < 0 || sy >= source.height())
            continue;
        for (int col = 0; col < from.width; ++col) {
            const int tx = x + col;
            const int sx = from.x + col;
            if (tx < 0 || tx >= width_ || sx < 0 || sx >= source.width())
                continue;
            std::memcpy(at(tx, ty), source.at(sx, sy), kChannels);
        }
    }
}

// `area` must lie inside the picture, as copyPixel checks only the pixel it writes to. Border
// pixels beyond the picture's edge are dropped.
void Image::extrude(const PixelRect& area, int border, Sides sides)
{
    if (area.empty())
        return;
    auto copyPixel = [this](int fromX, int fromY, int toX, int toY) {
        if (toX < 0 || toY < 0 || toX >= width_ || toY >= height_)
            return;
        std::memcpy(at(toX, toY), at(fromX, fromY), kChannels);
    };
    // Rows first, then columns over the grown height, so the corners fill from the
    // corner pixel when both neighbouring sides extrude.
    for (int i = 1; i <= border; ++i) {
        for (int x = area.x; x < area.right(); ++x) {
            if (sides.top)
                copyPixel(x, area.y, x, area.y - i);
            if (sides.bottom)
                copyPixel(x, area.bottom() - 1, x, area.bottom() - 1 + i);
        }
    }
    const int top = sides.top ? area.y - border : area.y;
    const int bottom = sides.bottom ? area.bottom() + border : area.bottom();
    // Clamped because these rows are read from as well: with area.y 1 and border 2 the grown top
    // is -1, a row that does not exist.
    for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y) {
        for (int i = 1; i <= border; ++i) {
            if (sides.left)
                copyPixel(area.x, y, area.x - i, y);
            if (sides.right)
                copyPixel(area.right() - 1, y, area.right() - 1 + i, y);
        }
    }
}

} // namespace assetc
