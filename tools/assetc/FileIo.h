// Whole-file reads and writes for the compiler. Outputs are written to a temporary file and
// renamed into place, so an interrupted build never leaves a half file that looks fresh.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "assetc/BuildError.h"

namespace assetc {

Result<std::string> readWholeFile(const std::filesystem::path& path);
Failure writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace assetc
