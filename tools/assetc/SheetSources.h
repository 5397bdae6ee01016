// The frames of one sheet folder. Every `.svg` under it is a frame named by its path in
// the folder with ".png" for ".svg" (the names the game asks the frame cache for); every
// `.frames.json` table draws further frames from one `.svgt` template.
#pragma once

#include <filesystem>
#include <vector>

#include "assetc/BuildError.h"
#include "assetc/SpriteSheet.h"

namespace assetc {

Result<std::vector<SheetFrame>> loadSheetFrames(const std::filesystem::path& folder);

} // namespace assetc
