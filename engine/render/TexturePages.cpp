/*
 * Packs small premultiplied images into large GL textures and tells callers where their pixels
 * ended up. place finds or makes a page with room, cuts a rectangle from its free list and uploads
 * the bordered pixels; release finds the page again by index and name and returns the rectangle.
 * Both call forgetOlderContext before they touch the pages, so that the pages, the place count and
 * the size check belong to the current GL context. endFrame, meant for once a frame, ages empty
 * pages and deletes them.
 */
#include "render/TexturePages.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "core/Log.h"
#include "render/GLDevice.h"
#include "render/Image.h"

namespace k2d {

namespace {

constexpr const char* kTag = "TexturePages";
// The image with a border that repeats its edge pixels, as the page receives it.
std::vector<uint8_t> bordered(const Image& image)
{
    // The image must not be empty, as clamping to an upper bound of -1 is undefined; place turns
    // empty images away before they get here.
    const int w = image.width();
    const int h = image.height();
    const int outW = w + 2 * TexturePages::kBorder;
    const int outH = h + 2 * TexturePages::kBorder;
    const uint8_t* source = image.data().data();
    std::vector<uint8_t> out(static_cast<size_t>(outW) * outH * 4);
    for (int y = 0; y < outH; ++y) {
        // A 2 by 1 image comes out as 4 by 3: columns 0 to 3 read source columns 0, 0, 1, 1, and
        // all three rows read source row 0.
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
    // A late release of one of these places fails its generation check, so it does not count down
    // again.
    places_ = 0;
    generation_ = generation;
    // GL ES 2 promises textures of 2,048 pixels a side only: where a page is larger than the
    // device takes, every texture keeps its own.
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    pagesFit_ = largest >= kPageWidth && largest >= kPageHeight;
    if (!pagesFit_)
        logWarn(kTag, "textures of at most %d pixels a side: no shared pages", static_cast<int>(largest));
}

PagePlace TexturePages::place(const Image& premultiplied)
{
    GLDevice& device = GLDevice::instance();
    const int w = premultiplied.width();
    const int h = premultiplied.height();
    // The sides are checked before the product, which is then at most 1100 * 1100 and fits an int.
    // The limits are for the image without its border: 1100 by 600 is just taken, 1100 by 601 is
    // not.
    if (!device.hasContext() || premultiplied.empty() || w > kMaxSide || h > kMaxSide || w * h > kMaxArea ||
        !premultiplied.premultiplied())
        return {};
    forgetOlderContext(device.generation());
    if (!pagesFit_)
        return {};
    const int cutW = w + 2 * kBorder;
    const int cutH = h + 2 * kBorder;
    int x = 0;
    int y = 0;
    uint32_t index = 0;
    Page* page = nullptr;
    // The first page with room wins. A cut that fails changes neither the page nor x and y, so the
    // next page can simply be tried.
    for (; index < pages_.size(); ++index)
        if (pages_[index] && cut(*pages_[index], cutW, cutH, x, y)) {
            page = pages_[index].get();
            break;
        }
    if (!page) {
        page = newPage();
        if (!page || !cut(*page, cutW, cutH, x, y))
            return {};
        // newPage may have filled the slot of a deleted page, so the index is searched for and not
        // taken to be the last.
        index = static_cast<uint32_t>(
            std::find_if(pages_.begin(), pages_.end(), [page](const auto& p) { return p.get() == page; }) -
            pages_.begin());
    }
    upload(*page, premultiplied, x, y);
    ++page->places;
    page->emptyFrames = 0;
    ++places_;
    constexpr float side = kPageWidth;
    PagePlace placed;
    placed.page = page->name;
    placed.generation = generation_;
    constexpr float high = kPageHeight;
    // The mapping leaves the border out: for an image 100 pixels wide cut at x = 0, s runs from
    // 1/2048 to 101/2048.
    placed.mapping = {static_cast<float>(x + kBorder) / side, static_cast<float>(y + kBorder) / high,
                      static_cast<float>(w) / side, static_cast<float>(h) / high};
    placed.pageIndex = index;
    placed.x = x;
    placed.y = y;
    // The size includes the border, since release must give back exactly the rectangle that was
    // cut.
    placed.width = cutW;
    placed.height = cutH;
    return placed;
}

TexturePages::Page* TexturePages::newPage()
{
    auto page = std::make_unique<Page>();
    page->free = {{0, 0, kPageWidth, kPageHeight}};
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
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kPageWidth, kPageHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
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
    // The free rectangle that the place fits best by its shorter leftover side; what is
    // left of it is cut in two along the shorter leftover, so that the larger part stays whole.
    auto best = page.free.end();
    // One more than the longest side of a page, so the first rectangle that fits is taken.
    int bestFit = kPageHeight + 1;
    for (auto r = page.free.begin(); r != page.free.end(); ++r) {
        if (r->width < width || r->height < height)
            continue;
        const int fit = std::min(r->width - width, r->height - height);
        if (fit < bestFit) {
            best = r;
            bestFit = fit;
        }
    }
    if (best == page.free.end())
        return false;
    const Rect taken = *best;
    page.free.erase(best);
    x = taken.x;
    y = taken.y;
    const int right = taken.width - width;
    const int below = taken.height - height;
    // Cutting 102 by 52 from a whole page leaves 1946 to the right and 4044 below. The right strip
    // is then only 52 high, and the part below keeps the full width of 2048.
    const bool splitDown = right > below; // the right part keeps the whole height
    if (right > 0)
        page.free.push_back({taken.x + width, taken.y, right, splitDown ? taken.height : height});
    if (below > 0)
        page.free.push_back({taken.x, taken.y + height, splitDown ? width : taken.width, below});
    return true;
}

void TexturePages::giveBack(Page& page, Rect freed)
{
    // Joins the freed rectangle with free ones that share a whole edge, as long as any does.
    for (bool joined = true; joined;) {
        joined = false;
        for (auto r = page.free.begin(); r != page.free.end(); ++r) {
            const bool sideBySide = r->y == freed.y && r->height == freed.height &&
                                    (r->x + r->width == freed.x || freed.x + freed.width == r->x);
            const bool stacked = r->x == freed.x && r->width == freed.width &&
                                 (r->y + r->height == freed.y || freed.y + freed.height == r->y);
            if (!sideBySide && !stacked)
                continue;
            // Giving back that 102 by 52 cut at the origin first joins the strip on its right into
            // 2048 by 52, then the 4044 rows below, and the page is whole.
            const int x0 = std::min(r->x, freed.x);
            const int y0 = std::min(r->y, freed.y);
            freed = {x0, y0, sideBySide ? r->width + freed.width : freed.width,
                     stacked ? r->height + freed.height : freed.height};
            // The erase invalidates the iterator, and the grown rectangle may now match one
            // already passed over, so the search starts again. Each round removes a free
            // rectangle, so the loop ends.
            page.free.erase(r);
            joined = true;
            break;
        }
    }
    page.free.push_back(freed);
}

void TexturePages::release(const PagePlace& place)
{
    // A place of an older context went with it, whatever was placed since.
    GLDevice& device = GLDevice::instance();
    if (!place.placed() || !device.hasContext() || place.generation != device.generation())
        return;
    forgetOlderContext(device.generation());
    if (place.pageIndex >= pages_.size())
        return;
    Page* page = pages_[place.pageIndex].get();
    if (!page || page->name != place.page)
        return;
    giveBack(*page, {place.x, place.y, place.width, place.height});
    --places_;
    if (--page->places == 0) {
        // Joining needs whole shared edges and may leave the free space in pieces, so an empty
        // page is reset to one rectangle.
        page->free = {{0, 0, kPageWidth, kPageHeight}};
        page->emptyFrames = 0;
    }
}

void TexturePages::endFrame()
{
    GLDevice& device = GLDevice::instance();
    if (!device.hasContext() || device.generation() != generation_)
        return;
    for (auto& page : pages_) {
        // The order matters: emptyFrames rises only on a page without places, and reaches the
        // limit on the 120th such frame. pageCount is asked afresh for each page, so when the last
        // two are due together the second stays.
        if (!page || page->places > 0 || ++page->emptyFrames < kEmptyFramesBeforeDelete || pageCount() == 1)
            continue;
        device.forgetTexture(page->name);
        glDeleteTextures(1, &page->name);
        // The slot stays as a null, because places on later pages remember their index.
        page = nullptr;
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
