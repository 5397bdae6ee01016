// Trim, pack, extrude and describe a sheet.
#include "assetc/SpriteSheet.h"

#include <algorithm>
#include <cstdio>

#include "assetc/RectPacker.h"

namespace assetc {

namespace {

// Builds a sprite page from loose frames, then describes it as a property list. Packing trims each
// frame to its opaque part, finds places for the trimmed sizes, and copies the pixels over. The
// frames, their sizes and their places are matched by index alone, so their order must not change
// once they are sorted. The description is worked out from the stored rectangles and the page
// size, with points and rectangles written as brace-enclosed text.
std::string formatNumber(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// The "%g" format drops trailing zeros, so 12 and -0.5 give "{12,-0.5}".
std::string pointText(double x, double y)
{
    return "{" + formatNumber(x) + "," + formatNumber(y) + "}";
}

std::string rectText(const PixelRect& r)
{
    return "{" + pointText(r.x, r.y) + "," + pointText(r.width, r.height) + "}";
}

} // namespace

Result<SpriteSheet> SpriteSheet::pack(std::vector<SheetFrame> frames, const std::string& file)
{
    if (frames.empty())
        return BuildError{file, "holds no frames"};
    // Sorting brings equal names side by side for the check below, and makes the order handed to
    // the packer independent of the order the frames arrived in.
    std::sort(frames.begin(), frames.end(),
              [](const SheetFrame& a, const SheetFrame& b) { return a.name < b.name; });
    for (size_t i = 1; i < frames.size(); ++i) {
        if (frames[i].name == frames[i - 1].name)
            return BuildError{file, "has two frames named '" + frames[i].name + "'"};
    }

    SpriteSheet sheet;
    std::vector<PixelSize> sizes;
    for (const SheetFrame& frame : frames) {
        const PixelRect trimmed = frame.image.opaqueBounds();
        if (trimmed.empty())
            return BuildError{file, "frame '" + frame.name + "' draws nothing"};
        // The page rectangle stays empty here, since places are known only once every size has
        // been collected.
        sheet.frames_.push_back({frame.name, {}, trimmed, {frame.image.width(), frame.image.height()}});
        sizes.push_back({trimmed.width, trimmed.height});
    }
    // The error text below states kLargestSide as a number, so the two must change together.
    const auto packed = packRects(sizes, kGap, kLargestSide);
    if (!packed)
        return BuildError{file, "its frames do not fit on one page of 4096 x 4096 pixels"};

    sheet.page_ = Image(packed->size.width, packed->size.height);
    for (size_t i = 0; i < frames.size(); ++i) {
        PlacedFrame& placed = sheet.frames_[i];
        placed.rect = packed->places[i];
        // Only the trimmed part is copied. It has to be on the page before the extrusion, which
        // repeats its edge pixels outwards.
        sheet.page_.blit(frames[i].image, placed.sourceRect, placed.rect.x, placed.rect.y);
        // Extrude only the sides where the art reaches its own border: elsewhere the true
        // neighbour of the edge pixel is transparent, which the gap already is.
        const PixelRect& s = placed.sourceRect;
        // The flags run left, top, right, bottom. A frame 100 wide with its art from x 0 to 60 is
        // extruded on the left but not on the right.
        sheet.page_.extrude(placed.rect, kExtrusion,
                            {s.x == 0, s.y == 0, s.right() == placed.sourceSize.width,
                             s.bottom() == placed.sourceSize.height});
    }
    return sheet;
}

Plist SpriteSheet::describe(const std::string& textureFileName) const
{
    Plist framesDict;
    for (const PlacedFrame& f : frames_) {
        const PixelRect& s = f.sourceRect;
        // Offset of the trimmed centre from the untrimmed centre, y up.
        const double offsetX = s.x + s.width / 2.0 - f.sourceSize.width / 2.0;
        // Image rows count downwards, so the subtraction is turned round to make up positive. For
        // a 100 x 80 frame trimmed to 60 x 40 at (10, 0), the offset is (10 + 30 - 50, 40 - 20) =
        // (-10, 20).
        const double offsetY = f.sourceSize.height / 2.0 - (s.y + s.height / 2.0);
        Plist entry;
        entry.set("frame", rectText(f.rect));
        entry.set("offset", pointText(offsetX, offsetY));
        // Holds for every frame, because pack copies them upright.
        entry.set("rotated", false);
        entry.set("sourceColorRect", rectText(s));
        entry.set("sourceSize", pointText(f.sourceSize.width, f.sourceSize.height));
        framesDict.set(f.name, std::move(entry));
    }
    Plist metadata;
    metadata.set("format", 2);
    // Matches the pixels renderSvg produces, whose colours are already multiplied by alpha.
    metadata.set("premultiplyAlpha", true);
    metadata.set("realTextureFileName", textureFileName);
    metadata.set("size", pointText(page_.width(), page_.height()));
    metadata.set("textureFileName", textureFileName);
    Plist root;
    root.set("frames", std::move(framesDict));
    root.set("metadata", std::move(metadata));
    return root;
}

} // namespace assetc
