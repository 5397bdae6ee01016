/*
 * Gathers shrunken copies of screens and lays them out as a captioned grid in one PNG. A picture
 * is averaged down as it is added, so its full-size pixels are not kept here. Saving measures the
 * stored thumbnails, paints the ground, then draws the pictures and captions in the order they
 * were added, and leaves the collection as it was.
 */
#include "ContactSheet.h"

#include <algorithm>

#include "text/TextRaster.h"

namespace korvane::test {

namespace {

constexpr int kGap = 12;
// Height added to each cell below the tallest thumbnail. A caption starts 4 pixels under its
// picture, which leaves 24 for the text before the gap.
constexpr int kCaption = 28;
constexpr float kCaptionSize = 18.f;
constexpr uint8_t kGround[4] = {14, 32, 38, 255};

// The mean of each kShrink x kShrink block.
k2d::Image shrink(const k2d::Image& image)
{
    const int f = ContactSheet::kShrink;
    // Whole division drops the pixels left over at the right and bottom: a width of 722 gives 180,
    // and the last two columns are not read.
    const int w = image.width() / f, h = image.height() / f;
    std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < f; ++dy)
                for (int dx = 0; dx < f; ++dx) {
                    const k2d::Color4B p = image.pixel(x * f + dx, y * f + dy);
                    sum[0] += p.r, sum[1] += p.g, sum[2] += p.b, sum[3] += p.a;
                }
            uint8_t* o = &out[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
            for (int c = 0; c < 4; ++c)
                o[c] = static_cast<uint8_t>(sum[c] / (f * f));
        }
    return {w, h, std::move(out), false};
}

} // namespace

void ContactSheet::add(const std::string& name, const k2d::Image& screen)
{
    // An empty screen adds no cell, so a sheet given only empty screens still makes save return
    // false.
    if (!screen.empty())
        thumbs_.push_back({name, shrink(screen)});
}

bool ContactSheet::save(const std::string& path) const
{
    if (thumbs_.empty())
        return false;
    int cellW = 0, cellH = 0;
    for (const Thumb& t : thumbs_)
        cellW = std::max(cellW, t.image.width()), cellH = std::max(cellH, t.image.height());
    cellH += kCaption;
    // At least 1, as the empty sheet has already returned, so the division below cannot be by
    // zero. Three thumbnails make 3 columns and 1 row; 30 make 8 columns and (30 + 7) / 8 = 4
    // rows.
    const int columns = std::min<int>(kColumns, static_cast<int>(thumbs_.size()));
    const int rows = (static_cast<int>(thumbs_.size()) + columns - 1) / columns;
    const int width = kGap + columns * (cellW + kGap);
    const int height = kGap + rows * (cellH + kGap);
    std::vector<uint8_t> px(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < px.size(); ++i)
        px[i] = kGround[i % 4];
    // Points off the sheet are dropped, since a long caption in the last column can run past the
    // edge. The alpha byte is not written, so it stays 255 from the ground.
    auto put = [&](int x, int y, const uint8_t* rgba, bool blend) {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        uint8_t* o = &px[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        for (int c = 0; c < 3; ++c)
            o[c] = blend ? static_cast<uint8_t>(rgba[c] + o[c] * (255 - rgba[3]) / 255) : rgba[c];
    };

    k2d::TextStyle caption;
    caption.fontName = "Noto Sans";
    caption.fontSize = kCaptionSize;
    for (size_t i = 0; i < thumbs_.size(); ++i) {
        const Thumb& t = thumbs_[i];
        const int left = kGap + static_cast<int>(i % static_cast<size_t>(columns)) * (cellW + kGap);
        const int top = kGap + static_cast<int>(i / static_cast<size_t>(columns)) * (cellH + kGap);
        for (int y = 0; y < t.image.height(); ++y)
            for (int x = 0; x < t.image.width(); ++x) {
                const k2d::Color4B p = t.image.pixel(x, y);
                const uint8_t rgba[4] = {p.r, p.g, p.b, 255};
                put(left + x, top + y, rgba, false);
            }
        // The painted caption is premultiplied: laid over the ground as it is.
        const k2d::TextImage text = k2d::TextRaster::render(t.name, caption);
        for (int y = 0; y < text.height; ++y)
            for (int x = 0; x < text.width; ++x)
                put(left + x, top + t.image.height() + 4 + y,
                    &text.pixels[(static_cast<size_t>(y) * static_cast<size_t>(text.width) +
                                  static_cast<size_t>(x)) *
                                 4],
                    true);
    }
    return k2d::Image(width, height, std::move(px), false).savePNG(path);
}

} // namespace korvane::test
