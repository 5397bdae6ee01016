// One sprite-sheet page: frames trimmed of their transparent margins, packed, and written
// with their edges extruded where the art runs to its border (so smooth scaling at 0.6
// meets the frame's own colour) and transparent gaps where it was trimmed.
#pragma once

#include <string>
#include <vector>

#include "assetc/BuildError.h"
#include "assetc/Image.h"
#include "assetc/Plist.h"

namespace assetc {

struct SheetFrame {
    std::string name;
    Image image;
};

struct PlacedFrame {
    std::string name;
    PixelRect rect;       // its pixels on the page
    PixelRect sourceRect; // the same pixels' place in the untrimmed frame
    PixelSize sourceSize; // the untrimmed frame
};

class SpriteSheet {
public:
    static constexpr int kExtrusion = 2;
    // Neighbours each extrude into the gap between them, so it is twice as wide.
    static constexpr int kGap = 2 * kExtrusion;
    static constexpr int kLargestSide = 4096;

    // `file` names the sheet in errors. Frames that draw nothing are refused.
    static Result<SpriteSheet> pack(std::vector<SheetFrame> frames, const std::string& file);

    [[nodiscard]] const Image& page() const { return page_; }
    [[nodiscard]] const std::vector<PlacedFrame>& frames() const { return frames_; }
    // The sheet's description: frames with rect, offset, rotated, sourceSize, and metadata
    // naming the page image, which lies beside the description.
    [[nodiscard]] Plist describe(const std::string& textureFileName) const;

private:
    Image page_;
    std::vector<PlacedFrame> frames_;
};

} // namespace assetc
