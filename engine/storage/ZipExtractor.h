// ZipExtractor: unpacks a whole downloaded zip archive into a folder. Every entry name is
// checked before anything is written: one that is absolute, climbs out with "..", or is a
// symbolic link refuses the archive. Each file is written under a temporary name and put
// in place only after its CRC is right, so a broken archive never leaves half a file where
// a packaged one would be shadowed. Runs on the download worker thread.
#pragma once

#include <string>

namespace k2d {

class ZipExtractor {
public:
    // Result codes; the library's own codes are negative and are added to the base, as
    // the download analytics report them (a CRC error while reading is 8000 + (-105)).
    enum Result : int {
        kOk = 0,
        kMissingArgument = 1000,
        kArchiveNotOpened = 2000,
        kArchiveInfo = 3000, // also a directory whose first record cannot be read
        kEntryInfo = 4000,   // also an entry refused for its name or kind
        kFolderNotCreated = 5000,
        kEntryNotOpenedBase = 6000,
        kOutputNotCreated = 7000,
        kReadErrorBase = 8000,
        kNextEntryBase = 9000,
    };

    // 0 when every entry is in place under `folder` (created when missing).
    static int extract(const std::string& archivePath, const std::string& folder);

    // The check each entry name passes: relative, no ".." component, no drive letter.
    [[nodiscard]] static bool isSafeEntryName(const std::string& name);
};

} // namespace k2d
