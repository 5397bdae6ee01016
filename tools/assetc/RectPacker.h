// Places rectangles on one page with stb_rect_pack, each kept `padding` pixels clear of
// its neighbours and of the page edge, on the smallest page it can find (any width and
// height; power-of-two sizes are not needed).
#pragma once

#include <optional>
#include <vector>

#include "assetc/PixelRect.h"

namespace assetc {

struct PackedPage {
    PixelSize size;
    std::vector<PixelRect> places; // one per input, in input order, without the padding
};

// Nothing when the rectangles cannot share a page of at most `largestSide` pixels a side.
std::optional<PackedPage> packRects(const std::vector<PixelSize>& sizes, int padding, int largestSide);

} // namespace assetc
