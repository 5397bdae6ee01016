// ZipExtractor: unpacks a whole downloaded zip archive into a folder, whole or not at all.
// Every entry name is checked before anything is written: one that is absolute, climbs
// out with "..", or is a symbolic link refuses the archive, and so does an archive of more
// entries or more bytes than any real content pack comes near, or one that the disk has
// no room for (the entries, and the copies of the target's files where the disk makes
// no hard links). The entries are unpacked into a staging folder beside the target (a copy
// of what the target holds, its files hard links), each checked against its CRC, then the
// caller's check looks at them, and only then does the staging folder take the target's
// place in one step. A failure at any point leaves the target as it was and nothing
// beside it. Runs on the download worker thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace k2d {

class ZipExtractor {
public:
    // Result codes; the library's own codes are negative and are added to the base, as
    // the download analytics report them (a CRC error while reading is 8000 + (-105)).
    // The codes from 10000 on are this extractor's own limits and the caller's check.
    enum Result : int {
        kOk = 0,
        kMissingArgument = 1000,
        kArchiveNotOpened = 2000,
        kArchiveInfo = 3000, // also a directory whose first record cannot be read
        kEntryInfo = 4000,   // also an entry refused for its name or kind
        kFolderNotCreated = 5000,
        kEntryNotOpenedBase = 6000,
        kOutputNotCreated = 7000, // also the staging folder not put in place
        kReadErrorBase = 8000,
        kNextEntryBase = 9000,
        kTooManyEntries = 10100,
        kTooLarge = 10200, // the entries' sizes add up to more than kMaxTotalBytes
        kNoRoom = 10300,   // the disk has less free space than the entries (and copies) need
        kContentRefused = 10400,
    };

    // A few times the largest content pack the project makes: an event's pack holds 9
    // entries of at most 475,395 bytes in all (docs/formats.md).
    static constexpr uint64_t kMaxEntries = 40;
    static constexpr uint64_t kMaxTotalBytes = 2u * 1024u * 1024u;
    // Room left on the disk beyond the entries themselves, for the saves that follow.
    static constexpr uint64_t kSpareBytes = 1024u * 1024u;

    // The caller's look at the unpacked entries before they are put in place: the staging
    // folder (ending in "/") and the names of the archive's file entries. False refuses
    // the archive (kContentRefused).
    using Check = std::function<bool(const std::string& staged, const std::vector<std::string>& files)>;

    // 0 when every entry is in place under `folder` (created when missing).
    static int extract(const std::string& archivePath, const std::string& folder, const Check& check = {});

    // The check each entry name passes: relative, no ".." component, no drive letter.
    [[nodiscard]] static bool isSafeEntryName(const std::string& name);

    // The folders an extraction into `folder` uses beside it, for staging and for what it
    // replaces while the two change places; neither outlives an extraction.
    [[nodiscard]] static std::string stagingFolder(const std::string& folder);
    [[nodiscard]] static std::string setAsideFolder(const std::string& folder);
};

} // namespace k2d
