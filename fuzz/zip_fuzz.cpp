// Downloaded zip archives: the input written to a file and extracted into a folder two
// levels down a scratch tree; afterwards the tree must hold nothing but the archive and
// what lies under that folder, and no symbolic link anywhere.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "FuzzSupport.h"
#include "storage/ZipExtractor.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fs::path root = fuzz::scratchDir();
    const std::string archive = fuzz::writeInput("pack.zip", data, size);
    const fs::path folder = root / "a" / "b" / "out";
    (void)k2d::ZipExtractor::extract(archive, folder.string());

    const std::string inside = folder.string() + "/";
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& path = it->path();
        if (it->is_symlink())
            std::abort();
        if (path == archive || path == root / "a" || path == root / "a" / "b" || path == folder)
            continue;
        if (path.string().rfind(inside, 0) != 0)
            std::abort();
    }
    std::error_code ignored;
    fs::remove_all(root / "a", ignored);
    return 0;
}
