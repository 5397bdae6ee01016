// Whole-file reads and atomic whole-file writes.
#include "assetc/FileIo.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace assetc {

namespace fs = std::filesystem;

Result<std::string> readWholeFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return BuildError{path.string(), "cannot be read"};
    std::ostringstream bytes;
    // An empty file sets the fail flag on `bytes`, not on `in`, so it comes back as an empty
    // string rather than an error.
    bytes << in.rdbuf();
    if (in.bad())
        return BuildError{path.string(), "cannot be read"};
    return bytes.str();
}

Failure writeWholeFile(const fs::path& path, std::string_view bytes)
{
    std::error_code ec;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), ec);
    if (ec)
        return BuildError{path.string(), "its folder cannot be made: " + ec.message()};
    fs::path temporary = path;
    // Added after the extension ("a.png" gives "a.png.part"), so the rename stays within one
    // folder.
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing lets a write error show in the stream state before the check; leaving the block
        // closes the file before the rename.
        out.flush();
        if (!out)
            return BuildError{path.string(), "cannot be written"};
    }
    fs::rename(temporary, path, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return BuildError{path.string(), "cannot be put in place"};
    }
    return std::nullopt;
}

} // namespace assetc
