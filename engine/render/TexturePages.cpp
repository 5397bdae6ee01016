#include "render/TexturePages.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "core/Log.h"
#include "render/GLDevice.h"
#include "render/Image.h"

namespace k2d {

namespace {

constexpr const char* kTag = "TexturePages";
// Shelves are made in steps of this many pixels high, and take a place at most this
// much lower than themselves, so that a short label does not hold a tall shelf.
constexpr int kShelfStep = 8;
constexpr int kShelfSlack = 16;

int roundUp(int value, int step)
{
    return (value + step - 1) / step * step;
}

// The image with a border that repeats its edge pixels, as the page receives it.
std::vector<uint8_t> bordered(const Image& image)
{
    const int w = image.width();
    const int h = image.height();
    const int outW = w + 2 * TexturePages::kBorder;
    const int outH = h + 2 * TexturePages::kBorder;
    const uint8_t* source = image.data().data();
    std::vector<uint8_t> out(static_cast<size_t>(outW) * outH * 4);
    for (int y = 0; y < outH; ++y) {
        const int sy = std::clamp(y - TexturePages::kBorder, 0, h - 1);
        for (int x = 0; x < outW; ++x) {
            const int sx = std::clamp(x - TexturePages::kBorder, 0, w - 1);
            std::copy_n(source + (static_cast<size_t>(sy) * w + sx) * 4, 4,
                        out.data() + (static_cast<size_t>(y) * outW + x) * 4);
        }
    }
    return out;
}

} // namespace

TexturePages& TexturePages::instance()
{
    // Never destroyed: textures in caches that outlive it give their places back at exit.
    static TexturePages* const pages = new TexturePages();
    return *pages;
}

size_t TexturePages::pageCount() const
{
    return static_cast<size_t>(
        std::count_if(pages_.begin(), pages_.end(), [](const auto& p) { return p != nullptr; }));
}

bool TexturePages::isPage(uint32_t name) const
{
    return name != 0 &&
           std::any_of(pages_.begin(), pages_.end(), [name](const auto& p) { return p && p->name == name; });
}

void TexturePages::forgetOlderContext(uint32_t generation)
{
    if (generation == generation_)
        return;
    // The older context took its pages with it; their names are not ours to delete.
    pages_.clear();
    places_ = 0;
    generation_ = generation;
}

PagePlace TexturePages::place(const Image& premultiplied)
{
    GLDevice& device = GLDevice::instance();
    const int w = premultiplied.width();
    const int h = premultiplied.height();
    if (!device.hasContext() || premultiplied.empty() || w > kMaxSide || h > kMaxSide || w * h > kMaxArea ||
        !premultiplied.premultiplied())
        return {};
    forgetOlderContext(device.generation());
    const int cutW = w + 2 * kBorder;
    const int cutH = h + 2 * kBorder;
    int x = 0;
    int y = 0;
    uint32_t index = 0;
    Page* page = nullptr;
    for (; index < pages_.size(); ++index)
        if (pages_[index] && cut(*pages_[index], cutW, cutH, x, y)) {
            page = pages_[index].get();
            break;
        }
    if (!page) {
        page = newPage();
        if (!page || !cut(*page, cutW, cutH, x, y))
            return {};
        index = static_cast<uint32_t>(
            std::find_if(pages_.begin(), pages_.end(), [page](const auto& p) { return p.get() == page; }) -
            pages_.begin());
    }
    upload(*page, premultiplied, x, y);
    ++page->places;
    ++places_;
    constexpr float side = kPageSide;
    PagePlace placed;
    placed.page = page->name;
    placed.generation = generation_;
    placed.mapping = {static_cast<float>(x + kBorder) / side, static_cast<float>(y + kBorder) / side,
                      static_cast<float>(w) / side, static_cast<float>(h) / side};
    placed.pageIndex = index;
    placed.x = x;
    placed.y = y;
    placed.width = cutW;
    placed.height = cutH;
    return placed;
}

TexturePages::Page* TexturePages::newPage()
{
    auto page = std::make_unique<Page>();
    glGenTextures(1, &page->name);
    if (page->name == 0) {
        logError(kTag, "no texture name for a page");
        return nullptr;
    }
    GLDevice::instance().bindTexture(page->name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPageSide, kPageSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const auto freeSlot = std::find(pages_.begin(), pages_.end(), nullptr);
    if (freeSlot != pages_.end()) {
        *freeSlot = std::move(page);
        return freeSlot->get();
    }
    pages_.push_back(std::move(page));
    return pages_.back().get();
}

bool TexturePages::cut(Page& page, int width, int height, int& x, int& y)
{
    // The lowest shelf that holds the place without much room to spare.
    Shelf* best = nullptr;
    std::vector<Span>::iterator bestSpan;
    for (Shelf& shelf : page.shelves) {
        if (shelf.height < height || shelf.height > height + kShelfSlack ||
            (best && best->height <= shelf.height))
            continue;
        const auto span = std::find_if(shelf.free.begin(), shelf.free.end(),
                                       [width](const Span& s) { return s.width >= width; });
        if (span != shelf.free.end()) {
            best = &shelf;
            bestSpan = span;
        }
    }
    if (!best) {
        const int shelfHeight = std::min(roundUp(height, kShelfStep), kPageSide);
        if (width > kPageSide || page.nextShelfY + shelfHeight > kPageSide)
            return false;
        page.shelves.push_back({page.nextShelfY, shelfHeight, {{0, kPageSide}}});
        page.nextShelfY += shelfHeight;
        best = &page.shelves.back();
        bestSpan = best->free.begin();
    }
    x = bestSpan->x;
    y = best->y;
    bestSpan->x += width;
    bestSpan->width -= width;
    if (bestSpan->width == 0)
        best->free.erase(bestSpan);
    return true;
}

void TexturePages::giveBack(Shelf& shelf, int x, int width)
{
    auto next = std::find_if(shelf.free.begin(), shelf.free.end(), [x](const Span& s) { return s.x > x; });
    next = shelf.free.insert(next, {x, width});
    if (next + 1 != shelf.free.end() && next->x + next->width == (next + 1)->x) {
        next->width += (next + 1)->width;
        shelf.free.erase(next + 1);
    }
    if (next != shelf.free.begin() && (next - 1)->x + (next - 1)->width == next->x) {
        (next - 1)->width += next->width;
        shelf.free.erase(next);
    }
}

void TexturePages::release(const PagePlace& place)
{
    if (!place.placed() || place.generation != generation_ || place.pageIndex >= pages_.size())
        return;
    Page* page = pages_[place.pageIndex].get();
    if (!page || page->name != place.page)
        return;
    const auto shelf = std::find_if(page->shelves.begin(), page->shelves.end(),
                                    [&place](const Shelf& s) { return s.y == place.y; });
    if (shelf == page->shelves.end())
        return;
    giveBack(*shelf, place.x, place.width);
    // Empty shelves at the top give their height back to the page.
    while (!page->shelves.empty() && page->shelves.back().free.size() == 1 &&
           page->shelves.back().free.front().width == kPageSide) {
        page->nextShelfY -= page->shelves.back().height;
        page->shelves.pop_back();
    }
    --places_;
    if (--page->places > 0)
        return;
    // Empty: deleted, but for the last page, which stays for what comes.
    if (pageCount() > 1) {
        GLDevice& device = GLDevice::instance();
        if (device.hasContext()) {
            device.forgetTexture(page->name);
            glDeleteTextures(1, &page->name);
        }
        pages_[place.pageIndex] = nullptr;
    }
}

void TexturePages::upload(const Page& page, const Image& image, int x, int y)
{
    const std::vector<uint8_t> pixels = bordered(image);
    GLDevice::instance().bindTexture(page.name);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, image.width() + 2 * kBorder, image.height() + 2 * kBorder,
                    GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

} // namespace k2d
