#include "storage/ZipExtractor.h"

#include <minizip/unzip.h>

#include <memory>
#include <mutex>
#include <optional>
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
// closing the entry checks is right. `budget` is what the archive may still write; the
// library stops at an entry's declared size, and the budget holds even if it did not.
int extractFile(unzFile zip, const std::string& target, uint64_t& budget)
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
        if (static_cast<uint64_t>(got) > budget) {
            unzCloseCurrentFile(zip);
            return ZipExtractor::kTooLarge;
        }
        budget -= static_cast<uint64_t>(got);
        if (!out.write(buffer.data(), static_cast<size_t>(got))) {
            unzCloseCurrentFile(zip);
            return ZipExtractor::kOutputNotCreated;
        }
    }
    if (const int status = unzCloseCurrentFile(zip); status != UNZ_OK)
        return ZipExtractor::kReadErrorBase + status;
    return out.commit() ? ZipExtractor::kOk : ZipExtractor::kOutputNotCreated;
}

std::string withoutSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The first pass, before anything is written: how many entries, every name and kind, and
// the bytes the file entries say they hold.
struct Survey {
    int result = ZipExtractor::kOk;
    uint64_t bytes = 0;
    std::vector<std::string> files;
};

Survey survey(unzFile zip, uint64_t count, const std::string& archivePath)
{
    Survey found;
    if (count > ZipExtractor::kMaxEntries) {
        logWarn(kLogTag, "%s: %llu entries, more than %llu", archivePath.c_str(),
                static_cast<unsigned long long>(count),
                static_cast<unsigned long long>(ZipExtractor::kMaxEntries));
        found.result = ZipExtractor::kTooManyEntries;
        return found;
    }
    found.result = forEachEntry(zip, count, [&](const Entry& entry) -> int {
        if (!ZipExtractor::isSafeEntryName(entry.name) || isSymlink(entry.info)) {
            logWarn(kLogTag, "%s: refused entry \"%s\"", archivePath.c_str(), entry.name.c_str());
            return ZipExtractor::kEntryInfo;
        }
        if (isFolderEntry(entry.name))
            return ZipExtractor::kOk;
        found.files.push_back(entry.name);
        found.bytes += entry.info.uncompressed_size;
        if (found.bytes > ZipExtractor::kMaxTotalBytes) {
            logWarn(kLogTag, "%s: unpacks to more than %llu bytes", archivePath.c_str(),
                    static_cast<unsigned long long>(ZipExtractor::kMaxTotalBytes));
            return ZipExtractor::kTooLarge;
        }
        return ZipExtractor::kOk;
    });
    if (found.result != ZipExtractor::kOk && found.result != ZipExtractor::kEntryInfo &&
        found.result != ZipExtractor::kTooLarge)
        logWarn(kLogTag, "%s: unreadable directory (%d)", archivePath.c_str(), found.result);
    return found;
}

// Unpacks every entry under `root` (ending in "/").
int unpack(unzFile zip, uint64_t count, const std::string& root, uint64_t budget)
{
    return forEachEntry(zip, count, [&](const Entry& entry) -> int {
        std::string target = root + entry.name;
        for (char& c : target)
            if (c == '\\')
                c = '/';
        if (isFolderEntry(entry.name))
            return FileSystem::createDirectories(target) ? ZipExtractor::kOk
                                                         : ZipExtractor::kFolderNotCreated;
        const std::string parent = parentOf(target);
        if (!parent.empty() && !FileSystem::createDirectories(parent))
            return ZipExtractor::kFolderNotCreated;
        return extractFile(zip, target, budget);
    });
}

// A kill between the two moves of a swap without the one-step exchange leaves the target
// set aside: it is put back before anything else.
void recoverSetAside(const std::string& target, const std::string& aside)
{
    if (!FileSystem::entryExists(target) && FileSystem::isRealDirectory(aside))
        FileSystem::rename(aside, target);
    FileSystem::removeTree(aside);
}

// The staging folder takes the target's place; afterwards the staging name holds what the
// target held (or nothing).
bool putInPlace(const std::string& staging, const std::string& target, const std::string& aside)
{
    if (!FileSystem::entryExists(target))
        return FileSystem::rename(staging, target);
    if (!FileSystem::isRealDirectory(target)) // a link or a file is replaced, never followed
        return FileSystem::removeFile(target) && FileSystem::rename(staging, target);
    if (FileSystem::exchange(staging, target))
        return true;
    if (!FileSystem::rename(target, aside))
        return false;
    if (FileSystem::rename(staging, target))
        return true;
    FileSystem::rename(aside, target);
    return false;
}

// The staging folder, made as a copy of what the target holds. The copy is free where the
// disk links files; where it copies them, the copies may take `copyRoom` bytes.
FileSystem::TreeCopy stage(const std::string& target, const std::string& staging, uint64_t copyRoom)
{
    if (FileSystem::isRealDirectory(target))
        return FileSystem::linkTree(target, staging, copyRoom);
    return FileSystem::createDirectories(staging) ? FileSystem::TreeCopy::Made : FileSystem::TreeCopy::Failed;
}

// Extractions into the same folder must not share its staging folder.
std::mutex& extracting()
{
    static std::mutex* const lock = new std::mutex();
    return *lock;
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

int ZipExtractor::extract(const std::string& archivePath, const std::string& folder, const Check& check)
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
    const Survey found = survey(zip, global.number_entry, archivePath);
    if (found.result != kOk)
        return found.result;

    const std::lock_guard lock(extracting());
    const std::string target = withoutSlash(folder);
    const std::string staging = stagingFolder(folder);
    const std::string aside = setAsideFolder(folder);
    const std::string parent = parentOf(target);
    if (!parent.empty() && !FileSystem::createDirectories(parent))
        return kFolderNotCreated;
    recoverSetAside(target, aside);
    FileSystem::removeTree(staging);

    const std::optional<uint64_t> room = FileSystem::freeBytes(parent.empty() ? "." : parent);
    const uint64_t needed = found.bytes + kSpareBytes;
    if (room && *room < needed) {
        logWarn(kLogTag, "%s: needs %llu bytes, the disk has %llu", archivePath.c_str(),
                static_cast<unsigned long long>(found.bytes), static_cast<unsigned long long>(*room));
        return kNoRoom;
    }
    const FileSystem::TreeCopy staged = stage(target, staging, room ? *room - needed : UINT64_MAX);
    if (staged != FileSystem::TreeCopy::Made) {
        FileSystem::removeTree(staging);
        if (staged == FileSystem::TreeCopy::Failed)
            return kFolderNotCreated;
        logWarn(kLogTag, "%s: the disk has no room for a copy of %s beside the entries", archivePath.c_str(),
                target.c_str());
        return kNoRoom;
    }
    int result = unpack(zip, global.number_entry, staging + "/", found.bytes);
    if (result == kOk && check && !check(staging + "/", found.files)) {
        logWarn(kLogTag, "%s: its content was refused", archivePath.c_str());
        result = kContentRefused;
    }
    if (result == kOk && !putInPlace(staging, target, aside))
        result = kOutputNotCreated;
    FileSystem::removeTree(staging);
    FileSystem::removeTree(aside);
    if (result != kOk)
        logWarn(kLogTag, "%s: extraction into %s failed with %d", archivePath.c_str(), folder.c_str(),
                result);
    return result;
}

std::string ZipExtractor::stagingFolder(const std::string& folder)
{
    return withoutSlash(folder) + ".staging";
}

std::string ZipExtractor::setAsideFolder(const std::string& folder)
{
    return withoutSlash(folder) + ".replaced";
}

} // namespace k2d
