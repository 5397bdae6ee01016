// The compiler's view of the package for the layout validator (engine/layout): which
// sheets and frames, files, font families and string keys a layout may name. Included
// layouts are read from the sources, everything else from the compiled package.
#pragma once

#include <filesystem>
#include <string_view>

#include "assetc/BuildError.h"
#include "assetc/StringTableCheck.h"

namespace assetc {

Failure checkLayout(std::string_view json, const std::filesystem::path& file,
                    const std::filesystem::path& sourceRoot, const std::filesystem::path& packageRoot);

} // namespace assetc
