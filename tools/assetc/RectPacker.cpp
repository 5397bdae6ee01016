// Smallest-page search over stb_rect_pack's skyline packer.
#include "assetc/RectPacker.h"

#include <algorithm>
#include <cmath>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

namespace assetc {

namespace {

// Packs into a page `width` wide and as tall as allowed; returns the height used.
std::optional<int> packInto(std::vector<stbrp_rect>& rects, int width, int largestSide)
{
    stbrp_context context;
    std::vector<stbrp_node> nodes(static_cast<size_t>(width));
    stbrp_init_target(&context, width, largestSide, nodes.data(), static_cast<int>(nodes.size()));
    if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())))
        return std::nullopt;
    int height = 0;
    for (const stbrp_rect& r : rects)
        height = std::max(height, r.y + r.h);
    return height;
}

} // namespace

std::optional<PackedPage> packRects(const std::vector<PixelSize>& sizes, int padding, int largestSide)
{
    // Each rectangle takes its padding on its right and bottom; the page keeps a margin of
    // the same width on its left and top, so every gap is at least `padding` wide.
    std::vector<stbrp_rect> rects(sizes.size());
    long long area = 0;
    int widest = 1;
    for (size_t i = 0; i < sizes.size(); ++i) {
        if (sizes[i].width < 0 || sizes[i].height < 0)
            return std::nullopt;
        rects[i].id = static_cast<int>(i);
        rects[i].w = sizes[i].width + padding;
        rects[i].h = sizes[i].height + padding;
        area += static_cast<long long>(rects[i].w) * rects[i].h;
        widest = std::max(widest, rects[i].w);
    }
    const int usable = largestSide - padding;
    if (widest > usable)
        return std::nullopt;

    // Try page widths from the square root of the area up, keep the smallest page.
    constexpr int kWidthStep = 8;
    const int firstWidth = std::max(widest, static_cast<int>(std::sqrt(static_cast<double>(area))));
    std::optional<PackedPage> best;
    long long bestArea = 0;
    for (int width = firstWidth; width <= usable; width += kWidthStep) {
        std::vector<stbrp_rect> trial = rects;
        const auto height = packInto(trial, width, usable);
        if (!height)
            continue;
        int usedWidth = 0;
        for (const stbrp_rect& r : trial)
            usedWidth = std::max(usedWidth, r.x + r.w);
        const PixelSize page{usedWidth + padding, *height + padding};
        const long long pageArea = static_cast<long long>(page.width) * page.height;
        const bool squarer =
            best && pageArea == bestArea &&
            std::abs(page.width - page.height) < std::abs(best->size.width - best->size.height);
        if (!best || pageArea < bestArea || squarer) {
            PackedPage packed{page, std::vector<PixelRect>(sizes.size())};
            for (const stbrp_rect& r : trial)
                packed.places[static_cast<size_t>(r.id)] = {r.x + padding, r.y + padding, sizes[r.id].width,
                                                            sizes[r.id].height};
            best = std::move(packed);
            bestArea = pageArea;
        }
        // Once the page is wider than tall, wider pages only grow.
        if (*height + padding < width / 2)
            break;
    }
    return best;
}

} // namespace assetc
