// FileSystem: the operating-system side of storage. FileUtils, UserDefault and the zip
// extractor reach the disk only through these calls, so a phone port replaces the one
// back-end file (FileSystemPosix.cpp) and nothing above it. Paths are full paths.
// Every call is safe from any thread; none logs (the caller knows why it asked).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace k2d {

class FileSystem {
public:
    [[nodiscard]] static bool isFile(const std::string& path);
    [[nodiscard]] static bool isDirectory(const std::string& path);
    static bool readFile(const std::string& path, std::vector<uint8_t>& bytes);
    // Whole-file write: a temporary file beside the target, flushed to disk and renamed over
    // it. On failure the old file is untouched and the temporary is gone.
    static bool writeFileAtomic(const std::string& path, const void* data, size_t size);
    // Creates the folder and its parents; true when it exists afterwards.
    static bool createDirectories(const std::string& path);
    // True when the file is gone afterwards (also when it never existed).
    static bool removeFile(const std::string& path);
    // Removes the folder and everything in it; true when it is gone afterwards.
    static bool removeTree(const std::string& path);
    static bool rename(const std::string& from, const std::string& to);
    // Removes the temporaries of whole-file writes in the folder whose writing process no
    // longer runs (it was killed mid-write): they never became the file they were for.
    // Returns how many went.
    static int removeStaleTemporaries(const std::string& folder);
    // The path made absolute against the working folder (unchanged when it already is).
    [[nodiscard]] static std::string absolutePath(const std::string& path);
    // Where settings and saves go when the launcher names no folder; ends with "/".
    [[nodiscard]] static std::string defaultWritablePath();

    // No writer follows a link or writes into anything but a regular file of its own:
    // whole-file writes rename a new file over the name, and the calls below never look
    // through a link either.

    // True when anything stands at the path, a dangling link too.
    [[nodiscard]] static bool entryExists(const std::string& path);
    // True when a real folder stands at the path, not a link to one.
    [[nodiscard]] static bool isRealDirectory(const std::string& path);
    // A new, empty regular file at the path, open for reading and writing: whatever stands
    // there and is not a folder (a file, a link, a pipe) is removed first, never
    // followed. Null on failure; the caller closes it.
    [[nodiscard]] static std::FILE* createFresh(const std::string& path);
    // How linkTree came out: made whole, refused for the room its copies need, or failed.
    enum class TreeCopy { Made, NoRoom, Failed };
    // Makes `to`, which must not exist, a copy of the folder `from`: its real folders and
    // regular files, each file a hard link where the disk allows one and a copy where
    // not. The copies may take `copyRoom` bytes in all; a file that would take them past it
    // is not copied and the tree is NoRoom, so a disk that links nothing is never filled
    // by it. Links and other kinds are left out. The caller removes a tree not made.
    static TreeCopy linkTree(const std::string& from, const std::string& to, uint64_t copyRoom = UINT64_MAX);
    // Swaps two entries of the same disk in one step; false when the system cannot, and
    // then neither moved.
    static bool exchange(const std::string& a, const std::string& b);
    // Bytes that a writer may still put on the disk of the path; none when unknown.
    [[nodiscard]] static std::optional<uint64_t> freeBytes(const std::string& path);
};

// A file written in pieces that appears under its name only when committed: the bytes go
// to a temporary name beside the target; commit flushes and renames, destruction without a
// commit removes the temporary.
// The temporary is made new (never through a link), so nothing but the renamed file
// changes.
class PendingFile {
public:
    explicit PendingFile(std::string path);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    [[nodiscard]] bool isOpen() const { return fd_ >= 0; }
    bool write(const void* data, size_t size);
    bool commit();
    // Drops the bytes written so far; the target is left as it was.
    void abandon();

private:
    std::string path_;
    std::string tempPath_;
    int fd_ = -1;
};

} // namespace k2d
