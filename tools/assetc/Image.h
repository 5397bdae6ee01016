// An RGBA picture in memory, premultiplied by alpha, rows top to bottom: what the SVG and
// text renderers produce and what the sheet packer cuts, places and writes out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "assetc/PixelRect.h"

namespace assetc {

class Image {
public:
    static constexpr int kChannels = 4;

    Image() = default;
    Image(int width, int height);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] PixelRect bounds() const { return {0, 0, width_, height_}; }
    [[nodiscard]] const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    uint8_t* at(int x, int y) { return &pixels_[(static_cast<size_t>(y) * width_ + x) * kChannels]; }
    [[nodiscard]] const uint8_t* at(int x, int y) const
    {
        return &pixels_[(static_cast<size_t>(y) * width_ + x) * kChannels];
    }

    // The smallest rectangle that holds every pixel that is not fully transparent; empty
    // for a picture with nothing in it.
    [[nodiscard]] PixelRect opaqueBounds() const;
    [[nodiscard]] bool fullyOpaque() const;
    // Copies the part `from` of `source` so that its corner lands on (x, y).
    void blit(const Image& source, const PixelRect& from, int x, int y);
    // Repeats the outermost rows and columns of `area` outward by `border` pixels, on the
    // sides flagged, so that smooth sampling at the edge of a frame meets its own colour.
    struct Sides {
        bool left = false, top = false, right = false, bottom = false;
    };
    void extrude(const PixelRect& area, int border, Sides sides);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

} // namespace assetc
