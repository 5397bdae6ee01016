// TexturePages: the textures of up to a sheet's size share large GL textures, the pages,
// so that the labels, number fonts and sheets of a screen fall into a few batches
// instead of one draw call each. Such a texture has no GL texture of its own: its
// pixels are on its page, and whatever draws it maps its texture coordinates there
// (QuadCommand takes the mapping from the texture, Renderer applies it, also in
// drawVertices).
//
// Each texture's pixels sit on the page with a border of one pixel that repeats its
// edge pixels, so that linear filtering at its edges reads what clamped edges of its
// own texture give. Places are cut from the page's free rectangles; a freed place is
// joined to free ones beside it, and an empty page is whole again. A page left empty
// for a while (endFrame counts the frames) is deleted, but for the last one, so that
// a label that repaints beside a full page does not make and delete a page each time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace k2d {

class Image;

// A texture's coordinates (s, t) are (offsetS + s * scaleS, offsetT + t * scaleT) on its page.
struct PageMapping {
    float offsetS = 0.f;
    float offsetT = 0.f;
    float scaleS = 1.f;
    float scaleT = 1.f;
};

// Where a texture sits on a page.
struct PagePlace {
    uint32_t page = 0; // the page's GL name; 0 when the texture has no place
    uint32_t generation = 0;
    PageMapping mapping;
    // Internal: where the place was cut, to give it back.
    uint32_t pageIndex = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    [[nodiscard]] bool placed() const { return page != 0; }
};

class TexturePages {
public:
    // A page is 32 MB of RGBA; the game's labels, fonts and sheets of up to the common
    // UI's size fit on one.
    static constexpr int kPageWidth = 2048;
    static constexpr int kPageHeight = 4096;
    // Textures of at most this many pixels, and at most kMaxSide each way, are given a place.
    static constexpr int kMaxArea = 1100 * 600;
    static constexpr int kMaxSide = 1100;
    static constexpr int kBorder = 1;
    // Frames a page other than the last stays empty before it is deleted.
    static constexpr int kEmptyFramesBeforeDelete = 120;

    static TexturePages& instance();

    // Copies the premultiplied image onto a page. An unplaced PagePlace when it is too
    // large, or without a GL context.
    [[nodiscard]] PagePlace place(const Image& premultiplied);
    // Gives a place back; nothing for an unplaced one or one of an older GL context.
    void release(const PagePlace& place);
    // Once a frame: deletes pages that stayed empty long enough, but for the last one.
    void endFrame();

    // Whether a GL name is one of the pages, for statistics that name textures.
    [[nodiscard]] bool isPage(uint32_t name) const;
    // Pages made and not deleted, and places given out, for tests and statistics.
    [[nodiscard]] size_t pageCount() const;
    [[nodiscard]] size_t placeCount() const { return places_; }

private:
    struct Rect {
        int x;
        int y;
        int width;
        int height;
    };
    struct Page {
        uint32_t name = 0;
        int places = 0;
        int emptyFrames = 0;
        std::vector<Rect> free; // never overlapping
    };

    TexturePages() = default;
    void forgetOlderContext(uint32_t generation);
    [[nodiscard]] bool cut(Page& page, int width, int height, int& x, int& y);
    [[nodiscard]] Page* newPage();
    static void giveBack(Page& page, Rect freed);
    static void upload(const Page& page, const Image& image, int x, int y);

    uint32_t generation_ = 0;
    bool pagesFit_ = false;
    size_t places_ = 0;
    std::vector<std::unique_ptr<Page>> pages_; // a deleted page leaves a null
};

} // namespace k2d
