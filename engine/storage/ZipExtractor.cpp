#include "storage/ZipExtractor.h"

#include <minizip/unzip.h>

#include <memory>
#include <vector>

#include "core/Log.h"
#include "storage/FileSystem.h"

namespace k2d {

namespace {

constexpr const char* kLogTag = "ZipExtractor";
constexpr size_t kReadChunk = 64 * 1024;

// Zip's "made by" host for Unix keeps the file mode in the top half of the external
// attributes; a symbolic link there is refused.
constexpr unsigned kHostUnix = 3;
constexpr unsigned long kModeTypeMask = 0170000;
constexpr unsigned long kModeSymlink = 0120000;

struct ArchiveCloser {
    void operator()(void* zip) const { unzClose(zip); }
};
using Archive = std::unique_ptr<void, ArchiveCloser>;

struct Entry {
    unz_file_info64 info{};
    std::string name;
};

bool readEntry(unzFile zip, Entry& entry)
{
    if (unzGetCurrentFileInfo64(zip, &entry.info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    std::vector<char> name(entry.info.size_filename + 1);
    if (unzGetCurrentFileInfo64(zip, &entry.info, name.data(), name.size(), nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    entry.name.assign(name.data(), entry.info.size_filename);
    return true;
}

bool isSymlink(const unz_file_info64& info)
{
    return (info.version >> 8) == kHostUnix && ((info.external_fa >> 16) & kModeTypeMask) == kModeSymlink;
}

bool isFolderEntry(const std::string& name)
{
    return name.back() == '/' || name.back() == '\\';
}

std::string parentOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Walks every entry of the archive, calling `visit` on each; returns 0 or an error code.
// A directory whose first record cannot be read is the archive's information failing;
// a later record that cannot be reached is the next entry failing.
template <typename Visit>
int forEachEntry(unzFile zip, uint64_t count, Visit&& visit)
{
    if (count > 0 && unzGoToFirstFile(zip) != UNZ_OK)
        return ZipExtractor::kArchiveInfo;
    int status = UNZ_OK;
    for (uint64_t i = 0; i < count; ++i) {
        if (status != UNZ_OK)
            return ZipExtractor::kNextEntryBase + status;
        Entry entry;
        if (!readEntry(zip, entry))
            return ZipExtractor::kEntryInfo;
        if (const int result = visit(entry); result != ZipExtractor::kOk)
            return result;
        if (i + 1 < count)
            status = unzGoToNextFile(zip);
    }
    return ZipExtractor::kOk;
}

// Streams the current entry into a pending file and puts it in place once the CRC that
// closing the entry checks is right.
int extractFile(unzFile zip, const std::string& target)
{
    if (const int status = unzOpenCurrentFile(zip); status != UNZ_OK)
        return ZipExtractor::kEntryNotOpenedBase + status;
    PendingFile out(target);
    if (!out.isOpen()) {
        unzCloseCurrentFile(zip);
        return ZipExtractor::kOutputNotCreated;
    }
    std::vector<uint8_t> buffer(kReadChunk);
    for (;;) {
        const int got = unzReadCurrentFile(zip, buffer.data(), static_cast<unsigned>(buffer.size()));
        if (got < 0) {
            unzCloseCurrentFile(zip);
            return ZipExtractor::kReadErrorBase + got;
        }
        if (got == 0)
            break;
        if (!out.write(buffer.data(), static_cast<size_t>(got))) {
            unzCloseCurrentFile(zip);
            return ZipExtractor::kOutputNotCreated;
        }
    }
    if (const int status = unzCloseCurrentFile(zip); status != UNZ_OK)
        return ZipExtractor::kReadErrorBase + status;
    return out.commit() ? ZipExtractor::kOk : ZipExtractor::kOutputNotCreated;
}

} // namespace

bool ZipExtractor::isSafeEntryName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find('\0') != std::string::npos)
        return false;
    if (name.size() >= 2 && name[1] == ':')
        return false; // a drive letter
    size_t start = 0;
    while (start <= name.size()) {
        const size_t stop = name.find_first_of("/\\", start);
        const size_t end = stop == std::string::npos ? name.size() : stop;
        if (name.compare(start, end - start, "..") == 0)
            return false;
        if (stop == std::string::npos)
            break;
        start = stop + 1;
    }
    return true;
}

int ZipExtractor::extract(const std::string& archivePath, const std::string& folder)
{
    if (archivePath.empty() || folder.empty()) {
        logWarn(kLogTag, "extraction needs an archive and a folder");
        return kMissingArgument;
    }
    Archive archive(unzOpen64(archivePath.c_str()));
    if (!archive) {
        logWarn(kLogTag, "%s is not a readable zip archive", archivePath.c_str());
        return kArchiveNotOpened;
    }
    unzFile zip = archive.get();
    unz_global_info64 global{};
    if (unzGetGlobalInfo64(zip, &global) != UNZ_OK) {
        logWarn(kLogTag, "%s: no archive information", archivePath.c_str());
        return kArchiveInfo;
    }

    // Every name is checked before the first byte is written.
    int result = forEachEntry(zip, global.number_entry, [&](const Entry& entry) -> int {
        if (isSafeEntryName(entry.name) && !isSymlink(entry.info))
            return kOk;
        logWarn(kLogTag, "%s: refused entry \"%s\"", archivePath.c_str(), entry.name.c_str());
        return kEntryInfo;
    });
    if (result != kOk) {
        if (result != kEntryInfo)
            logWarn(kLogTag, "%s: unreadable directory (%d)", archivePath.c_str(), result);
        return result;
    }

    std::string root = folder;
    if (root.back() != '/')
        root += '/';
    if (!FileSystem::createDirectories(root))
        return kFolderNotCreated;

    result = forEachEntry(zip, global.number_entry, [&](const Entry& entry) -> int {
        std::string target = root + entry.name;
        for (char& c : target)
            if (c == '\\')
                c = '/';
        if (isFolderEntry(entry.name))
            return FileSystem::createDirectories(target) ? kOk : kFolderNotCreated;
        const std::string parent = parentOf(target);
        if (!parent.empty() && !FileSystem::createDirectories(parent))
            return kFolderNotCreated;
        return extractFile(zip, target);
    });
    if (result != kOk)
        logWarn(kLogTag, "%s: extraction into %s failed with %d", archivePath.c_str(), folder.c_str(),
                result);
    return result;
}

} // namespace k2d
