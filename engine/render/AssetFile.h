// How render/ reads the packaged files it loads (images, sheets, particles): through the
// engine's file lookup, so search paths and the writable directory apply.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace k2d {

// False, with nothing logged, when the file is missing or unreadable; the caller says why
// it wanted it.
bool readAssetFile(const std::string& path, std::vector<uint8_t>& bytes);
// Whether the lookup finds the file; a probe, not a request, so nothing counts as missing.
bool assetExists(const std::string& path);

} // namespace k2d
