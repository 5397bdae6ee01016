// SVG art to pixels: librsvg draws the document at its own size in pixels (times a scale)
// into a premultiplied picture. Art is drawn in design units, so scale 1 is 1:1.
#pragma once

#include <filesystem>
#include <string_view>

#include "assetc/BuildError.h"
#include "assetc/Image.h"

namespace assetc {

// `file` names the source in errors and anchors relative references inside the document.
Result<Image> renderSvg(std::string_view svgText, const std::filesystem::path& file, double scale = 1.0);
Result<Image> renderSvgFile(const std::filesystem::path& file, double scale = 1.0);

} // namespace assetc
