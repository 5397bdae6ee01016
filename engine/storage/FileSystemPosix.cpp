// FileSystem and PendingFile on POSIX: open/write/fsync/rename for whole-file writes, and
// std::filesystem for the rest (it reports through error codes, never by throwing here).
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "storage/FileSystem.h"

namespace k2d {

namespace {

namespace stdfs = std::filesystem;

constexpr std::string_view kTemporaryMark = ".tmp";

// Unique within the process and across processes, so two writers never share a temporary:
// the target, ".tmp", the writer's process and a count.
std::string temporaryNameFor(const std::string& path)
{
    // The count is atomic because threads may name temporaries at once. In process 4321 the third
    // name for "save.dat" is "save.dat.tmp4321-2"; it stays in the target's folder because a
    // rename cannot cross disks.
    static std::atomic<unsigned> counter{0};
    return path + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// The writer's process of a temporary's name; 0 when the name is no temporary's.
pid_t writerOfTemporary(std::string_view name)
{
    // For "save.dat.tmp4321-7" the last mark leaves the tail "4321-7", and the digits before its
    // dash give 4321. A name with nothing before the mark, or with no digits on one side of the
    // dash, gives 0.
    const size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0)
        return 0;
    const std::string_view tail = name.substr(mark + kTemporaryMark.size());
    const size_t dash = tail.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == tail.size())
        return 0;
    long pid = 0;
    for (size_t i = 0; i < tail.size(); ++i) {
        if (i == dash)
            continue;
        // Digits after the dash are checked but not added to the number; a second dash fails here
        // too.
        if (tail[i] < '0' || tail[i] > '9')
            return 0;
        if (i < dash && pid < 1'000'000'000)
            pid = pid * 10 + (tail[i] - '0');
    }
    return static_cast<pid_t>(pid);
}

bool writeAll(int fd, const void* data, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write may take fewer bytes than asked: of 10 bytes, 6 may go first, and the next turn
        // offers the remaining 4.
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// The rename is durable only once the folder's entry is on disk too.
void syncParentDirectory(const std::string& path)
{
    const stdfs::path parent = stdfs::path(path).parent_path();
    // A bare file name has no parent part, so its folder is the working one. Failure is not
    // reported: by then the rename has already happened.
    const int fd = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool FileSystem::isFile(const std::string& path)
{
    struct stat info {};
    // stat follows links, so a link to a regular file counts as a file; entryExists and
    // isRealDirectory use lstat to look at the link itself.
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FileSystem::isDirectory(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool FileSystem::readFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    // The check is made on the open descriptor, so it concerns the very file that is read, even if
    // the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    std::vector<uint8_t> data(static_cast<size_t>(info.st_size));
    size_t filled = 0;
    bool ok = true;
    for (;;) {
        // A full buffer must grow before the next read, since a read of zero bytes would look like
        // the end. A file of 100 bytes fills the buffer, grows it to 4196, reads 0 and is cut back
        // to 100.
        if (filled == data.size())
            data.resize(data.size() + 4096); // the file may have grown since fstat
        const ssize_t got = ::read(fd, data.data() + filled, data.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        filled += static_cast<size_t>(got);
    }
    ::close(fd);
    if (!ok)
        return false;
    data.resize(filled);
    // The caller's vector is replaced only here, so a failed read leaves it as it was.
    bytes = std::move(data);
    return true;
}

bool FileSystem::writeFileAtomic(const std::string& path, const void* data, size_t size)
{
    PendingFile file(path);
    // When a step fails the rest are skipped, and the destructor of `file` removes the temporary.
    return file.isOpen() && file.write(data, size) && file.commit();
}

bool FileSystem::createDirectories(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code error;
    stdfs::create_directories(path, error);
    // The answer comes from the disk, because create_directories also returns false for a folder
    // that already existed.
    return isDirectory(path);
}

bool FileSystem::removeFile(const std::string& path)
{
    if (path.empty())
        return false;
    // unlink removes a link itself, not its target, and errno is read only after a failure.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool FileSystem::removeTree(const std::string& path)
{
    if (path.empty())
        return false;
    std::error_code error;
    stdfs::remove_all(path, error);
    return !stdfs::exists(stdfs::symlink_status(path, error));
}

bool FileSystem::rename(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0;
}

int FileSystem::removeStaleTemporaries(const std::string& folder)
{
    int removed = 0;
    std::error_code error;
    for (const auto& entry : stdfs::directory_iterator(folder, error)) {
        const pid_t writer = writerOfTemporary(entry.path().filename().native());
        if (writer <= 0 || !entry.is_regular_file(error))
            continue;
        // Signal 0 sends nothing and only tests whether the process exists. Only ESRCH proves it
        // gone: a refusal for lack of permission means it runs, so its file stays. This process's
        // own temporaries may be in use and are passed over.
        const bool gone = writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH;
        if (gone && ::unlink(entry.path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

std::string FileSystem::absolutePath(const std::string& path)
{
    std::error_code error;
    const stdfs::path absolute = stdfs::absolute(path, error);
    // Normalising works on the text alone and does not resolve links: in the working folder /srv,
    // "data/../saves" becomes "/srv/saves".
    return error ? path : absolute.lexically_normal().string();
}

std::string FileSystem::defaultWritablePath()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    std::string base;
    // A variable that is set but empty counts as unset.
    if (dataHome && *dataHome)
        base = dataHome;
    else if (home && *home)
        base = std::string(home) + "/.local/share";
    else
        base = ".";
    return absolutePath(base + "/korvane") + "/";
}

bool FileSystem::entryExists(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::lstat(path.c_str(), &info) == 0;
}

bool FileSystem::isRealDirectory(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::FILE* FileSystem::createFresh(const std::string& path)
{
    // unlink refuses a folder, so a folder at the path ends in null and stays.
    if (path.empty() || (::unlink(path.c_str()) != 0 && errno != ENOENT))
        return nullptr;
    // Exclusive and without following: a link made in between fails the open.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return nullptr;
    std::FILE* file = ::fdopen(fd, "wb+");
    // Until fdopen succeeds the descriptor belongs to this function; afterwards fclose on the
    // stream closes it.
    if (!file)
        ::close(fd);
    return file;
}

FileSystem::TreeCopy FileSystem::linkTree(const std::string& from, const std::string& to, uint64_t copyRoom)
{
    std::error_code error;
    // create_directory makes one level only, so the parent of `to` must exist already.
    if (!isRealDirectory(from) || entryExists(to) || !stdfs::create_directory(to, error))
        return TreeCopy::Failed;
    auto walk = stdfs::recursive_directory_iterator(from, error);
    if (error)
        return TreeCopy::Failed;
    for (; walk != stdfs::recursive_directory_iterator(); walk.increment(error)) {
        if (error)
            return TreeCopy::Failed;
        // The place below `from` is kept below `to`: with "/a" and "/b", "/a/x/y" goes to
        // "/b/x/y". The walk meets a folder before its contents, so the target's parent is there.
        const stdfs::path target = stdfs::path(to) / stdfs::relative(walk->path(), from, error);
        const stdfs::file_status status = walk->symlink_status(error);
        if (error)
            return TreeCopy::Failed;
        if (stdfs::is_directory(status)) {
            if (!stdfs::create_directory(target, error))
                return TreeCopy::Failed;
        } else if (stdfs::is_regular_file(status)) {
            // Both names then share the same bytes and none of copyRoom is used. Changing such a
            // file in place would change it in both trees; a whole-file write replaces just one
            // name.
            if (::link(walk->path().c_str(), target.c_str()) == 0)
                continue;
            const uintmax_t size = stdfs::file_size(walk->path(), error);
            if (error)
                return TreeCopy::Failed;
            // Testing before subtracting keeps the unsigned room from wrapping. With room for 10
            // bytes, copies of 4 and 5 leave 1, and a file of 2 then gives NoRoom.
            if (size > copyRoom)
                return TreeCopy::NoRoom;
            copyRoom -= size;
            if (!stdfs::copy_file(walk->path(), target, error))
                return TreeCopy::Failed;
        }
    }
    return TreeCopy::Made;
}

bool FileSystem::exchange(const std::string& a, const std::string& b)
{
#if defined(__linux__) && defined(RENAME_EXCHANGE)
    // Both entries must exist, and no moment shows either name empty, which two or three plain
    // renames could not promise.
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
#else
    (void)a;
    (void)b;
    return false;
#endif
}

std::optional<uint64_t> FileSystem::freeBytes(const std::string& path)
{
    struct statvfs disk {};
    if (::statvfs(path.c_str(), &disk) != 0)
        return std::nullopt;
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize: 1000 blocks of 4096
    // give 4,096,000 bytes. Widening first keeps the product in 64 bits.
    return static_cast<uint64_t>(disk.f_bavail) * static_cast<uint64_t>(disk.f_frsize);
}

// tempPath_ is built from path_, not from the moved-from parameter, so path_ must stay declared
// before it in the class. The target's folder must exist, or the open fails and isOpen is false.
PendingFile::PendingFile(std::string path) : path_(std::move(path)), tempPath_(temporaryNameFor(path_))
{
    fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

PendingFile::~PendingFile()
{
    // After a commit fd_ is -1, so this does nothing and the renamed file stays.
    abandon();
}

bool PendingFile::write(const void* data, size_t size)
{
    // A failed write may leave part of the bytes in the temporary; the caller must then abandon or
    // destroy the object, not commit it.
    return fd_ >= 0 && writeAll(fd_, data, size);
}

bool PendingFile::commit()
{
    if (fd_ < 0)
        return false;
    // The bytes must reach the disk before the rename, or a power cut could leave the target's
    // name on an incomplete file. The close runs even when the flush failed, and its result counts
    // because some file systems report write errors there.
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed || ::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        ::unlink(tempPath_.c_str());
        return false;
    }
    syncParentDirectory(path_);
    return true;
}

void PendingFile::abandon()
{
    if (fd_ < 0)
        return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(tempPath_.c_str());
}

} // namespace k2d
