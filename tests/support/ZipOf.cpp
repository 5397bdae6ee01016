/*
 * Writes the archive through minizip, entry by entry in the order given, then reads the finished
 * file back as the result.
 */
#include "ZipOf.h"

#include <minizip/zip.h>

#include <fstream>
#include <iterator>

namespace platformtest {

std::string zipOf(const std::vector<std::pair<std::string, std::string>>& entries,
                  const std::filesystem::path& at)
{
    zipFile zip = zipOpen(at.string().c_str(), APPEND_STATUS_CREATE);
    for (const auto& [name, content] : entries) {
        zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_DEFAULT_COMPRESSION);
        zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size()));
        zipCloseFileInZip(zip);
    }
    // Closing writes the archive's central directory, so the file has to be closed before it is
    // read back below.
    zipClose(zip, nullptr);
    std::ifstream in(at, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace platformtest
