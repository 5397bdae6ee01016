// The packer keeps every frame on the page and clear of its neighbours by the padding.
#include <gtest/gtest.h>

#include "assetc/RectPacker.h"

using assetc::packRects;
using assetc::PixelRect;
using assetc::PixelSize;

namespace {

std::vector<PixelSize> many(int count, PixelSize size)
{
    return std::vector<PixelSize>(static_cast<size_t>(count), size);
}

// Forty sizes from modular steps, widths 8 to 97 and heights 5 to 74, so the mix is varied yet the
// same on each run. For i = 3 the size is 8 + 21 = 29 by 5 + 19 = 24. The two pushed afterwards
// add the extremes.
std::vector<PixelSize> mixed()
{
    std::vector<PixelSize> sizes;
    for (int i = 0; i < 40; ++i)
        sizes.push_back({8 + (i * 37) % 90, 5 + (i * 53) % 70});
    sizes.push_back({720, 140}); // a strip as wide as the screen
    sizes.push_back({1, 1});
    return sizes;
}

} // namespace

TEST(RectPacker, PlacesEveryRectOnThePageApartByThePadding)
{
    const struct {
        const char* name;
        std::vector<PixelSize> sizes;
        int padding;
    } cases[] = {
        {"one", {{64, 64}}, 4},     {"jewels", many(22, {64, 64}), 4}, {"mixed", mixed(), 4},
        {"no padding", mixed(), 0}, {"thin", many(30, {2, 200}), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto page = packRects(c.sizes, c.padding, 4096);
        ASSERT_TRUE(page);
        // Places answer to sizes by index, so the counts must agree before the loop below pairs
        // them up.
        ASSERT_EQ(page->places.size(), c.sizes.size());
        const PixelRect pageRect{0, 0, page->size.width, page->size.height};
        for (size_t i = 0; i < c.sizes.size(); ++i) {
            const PixelRect& a = page->places[i];
            EXPECT_EQ(a.width, c.sizes[i].width);
            EXPECT_EQ(a.height, c.sizes[i].height);
            // Growing the rect by the padding before the containment test demands the same gap at
            // the page edge as between neighbours.
            EXPECT_TRUE(pageRect.contains(a.grown(c.padding))) << "rect " << i << " is too near the edge";
            // One rect of the pair is grown and the other is not, so one padding is required
            // between them, not two. Starting at i + 1 tests each pair once.
            for (size_t j = i + 1; j < c.sizes.size(); ++j)
                EXPECT_FALSE(a.grown(c.padding).intersects(page->places[j])) << "rects " << i << " and " << j;
        }
    }
}

TEST(RectPacker, FindsAPageNotMuchLargerThanTheRects)
{
    const auto page = packRects(many(16, {64, 64}), 4, 4096);
    ASSERT_TRUE(page);
    // Counts each 64-pixel rect with one padding, 68 by 68, or 73984 pixels in all. A 4 by 4 grid
    // with padding on its outer sides too is 276 by 276 = 76176, well under the limit of about
    // 96179.
    const double used = 16.0 * 68 * 68;
    EXPECT_LT(page->size.width * page->size.height, used * 1.3);
}

TEST(RectPacker, RefusesWhatCannotFitOnOnePage)
{
    EXPECT_FALSE(packRects({{5000, 10}}, 4, 4096));
    // Two rects across take 2000 + 3 * 4 = 2012 of the 2048 pixels and a third does not fit, so
    // the page holds four and the fifth must be refused.
    EXPECT_FALSE(packRects(many(5, {1000, 1000}), 4, 2048));
}
