/*
 * Turns the names the game uses into full paths and passes the disk work to FileSystem. Reads go
 * through fullPathForFilename, which tries the writable folder and then the search paths; a name
 * found nowhere is recorded and told to the listener. Writes and removals skip the search and use
 * the path they are given. One mutex guards the folders, the missing names and the listener, and
 * it is released before files are looked up or read and before the listener runs.
 */
#include "storage/FileUtils.h"

#include <algorithm>

#include "core/Log.h"
#include "storage/FileSystem.h"

namespace k2d {

namespace {

constexpr const char* kLogTag = "FileUtils";

// An empty path stays empty, so joining it to "a.png" gives "a.png", relative to the working
// folder; "res" becomes "res/".
std::string asFolder(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

bool isAbsolute(const std::string& name)
{
    return !name.empty() && name.front() == '/';
}

} // namespace

FileUtils& FileUtils::getInstance()
{
    // The language makes this first construction happen once even when several threads arrive
    // together.
    static FileUtils instance;
    return instance;
}

// Until the application names its folders, relative names are also tried as they stand.
FileUtils::FileUtils() : writablePath_(FileSystem::defaultWritablePath()), searchPaths_{""} {}

std::string FileUtils::getWritablePath() const
{
    std::lock_guard lock(mutex_);
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path)
{
    std::lock_guard lock(mutex_);
    // Absolute, so that a save path built from it is never searched for again.
    writablePath_ =
        path.empty() ? FileSystem::defaultWritablePath() : asFolder(FileSystem::absolutePath(path));
    // A kill during a whole-file write leaves its temporary beside the old file.
    if (const int stale = FileSystem::removeStaleTemporaries(writablePath_); stale > 0)
        logInfo(kLogTag, "removed %d unfinished write(s) in %s", stale, writablePath_.c_str());
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    std::lock_guard lock(mutex_);
    searchPaths_.clear();
    for (const std::string& path : paths) {
        std::string folder = asFolder(path);
        // Compared after the slash is added, so "res" and "res/" are one folder; the first keeps
        // its place.
        if (std::find(searchPaths_.begin(), searchPaths_.end(), folder) == searchPaths_.end())
            searchPaths_.push_back(std::move(folder));
    }
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    std::lock_guard lock(mutex_);
    std::string folder = asFolder(path);
    // Erasing first turns a repeated add into a move: adding "b" at the front of "a/", "b/" gives
    // "b/", "a/".
    std::erase(searchPaths_, folder);
    searchPaths_.insert(front ? searchPaths_.begin() : searchPaths_.end(), std::move(folder));
}

std::vector<std::string> FileUtils::getSearchPaths() const
{
    std::lock_guard lock(mutex_);
    return searchPaths_;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    if (filename.empty())
        return {};
    if (isAbsolute(filename))
        return FileSystem::isFile(filename) ? filename : std::string();
    // The folders are copied under the lock and tried on disk without it, so a slow disk does not
    // hold up other threads.
    std::vector<std::string> folders;
    {
        std::lock_guard lock(mutex_);
        folders.reserve(searchPaths_.size() + 1);
        folders.push_back(writablePath_);
        for (const std::string& folder : searchPaths_)
            if (folder != writablePath_) // the application may list it as well
                folders.push_back(folder);
    }
    for (const std::string& folder : folders) {
        std::string candidate = folder + filename;
        if (FileSystem::isFile(candidate))
            return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const
{
    // Unlike a read, this question does not record a missing name.
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const
{
    return FileSystem::isDirectory(path);
}

bool FileUtils::readFile(const std::string& filename, std::vector<uint8_t>& bytes) const
{
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        // Records the name as it was asked for. A file that is found but then cannot be read
        // returns false below without being recorded.
        recordMissing(filename);
        return false;
    }
    return FileSystem::readFile(path, bytes);
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const
{
    std::vector<uint8_t> bytes;
    if (!readFile(filename, bytes))
        logWarn(kLogTag, "cannot read \"%s\"", filename.c_str());
    // Empty also stands for a file of no bytes; callers who must tell the two apart use readFile.
    return bytes;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const
{
    const std::vector<uint8_t> bytes = getDataFromFile(filename);
    return {bytes.begin(), bytes.end()};
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const
{
    return writeDataToFile(data.data(), data.size(), fullPath);
}

bool FileUtils::writeDataToFile(const void* data, size_t size, const std::string& fullPath) const
{
    if (fullPath.empty())
        return false;
    // The target's folder is not created here, so it must exist already; a relative path is taken
    // against the working folder.
    return FileSystem::writeFileAtomic(fullPath, data, size);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const
{
    return writeDataToFile(text.data(), text.size(), fullPath);
}

bool FileUtils::removeFile(const std::string& fullPath) const
{
    return FileSystem::removeFile(fullPath);
}

bool FileUtils::createDirectory(const std::string& path) const
{
    return FileSystem::createDirectories(path);
}

bool FileUtils::removeDirectory(const std::string& path) const
{
    return FileSystem::removeTree(path);
}

std::vector<std::string> FileUtils::getMissingFiles() const
{
    std::lock_guard lock(mutex_);
    return missing_;
}

void FileUtils::clearMissingFiles()
{
    std::lock_guard lock(mutex_);
    missing_.clear();
}

void FileUtils::setMissingFileListener(std::function<void(const std::string&)> listener)
{
    std::lock_guard lock(mutex_);
    // A read that has already copied the old listener may still call it after this returns.
    missingListener_ = std::move(listener);
}

void FileUtils::recordMissing(const std::string& filename) const
{
    std::function<void(const std::string&)> listener;
    {
        std::lock_guard lock(mutex_);
        // Repeated names are kept, one for each failed read.
        missing_.push_back(filename);
        listener = missingListener_;
    }
    // Called without the lock, since a listener that calls getMissingFiles would otherwise wait
    // forever on the mutex its own thread holds.
    if (listener)
        listener(filename);
}

} // namespace k2d
