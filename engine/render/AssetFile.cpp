/*
 * Forwards file reads and existence checks to the shared FileUtils instance, adding no logging of
 * its own.
 */
#include "render/AssetFile.h"

#include "storage/FileUtils.h"

namespace k2d {

bool readAssetFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    return FileUtils::getInstance().readFile(path, bytes);
}

bool assetExists(const std::string& path)
{
    return FileUtils::getInstance().isFileExist(path);
}

} // namespace k2d
