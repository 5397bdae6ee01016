// FileUtils: how the engine and the game find and read their files. A relative name is
// looked up in the writable directory first (downloaded content overrides what was
// packaged), then in each search path in order; an absolute name is taken as it is.
// Writes go to full paths, whole and atomically. It sits above FileSystem, the back end.
//
// Safe from any thread: the download worker creates folders and removes files while the
// GL thread reads.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace k2d {

class FileUtils {
public:
    static FileUtils& getInstance();

    // The writable directory (settings, saves, downloads), absolute and ending in "/". The
    // back end sets it at start; until then it is FileSystem's default.
    [[nodiscard]] std::string getWritablePath() const;
    void setWritablePath(const std::string& path);

    // Search paths are folders; each is stored ending in "/" and appears once.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    [[nodiscard]] std::vector<std::string> getSearchPaths() const;

    // The full path of the first match, or "" when there is none (or the name is empty).
    [[nodiscard]] std::string fullPathForFilename(const std::string& filename) const;
    [[nodiscard]] bool isFileExist(const std::string& filename) const;
    [[nodiscard]] bool isDirectoryExist(const std::string& path) const;

    // Reads the whole file found for `filename`. False, with nothing logged, when it is
    // missing or unreadable; a missing name is recorded for the missing-file hook.
    bool readFile(const std::string& filename, std::vector<uint8_t>& bytes) const;
    // The same, empty (and one log line) when missing.
    [[nodiscard]] std::vector<uint8_t> getDataFromFile(const std::string& filename) const;
    [[nodiscard]] std::string getStringFromFile(const std::string& filename) const;

    // Whole-file writes to a full path: temporary file, flushed, renamed. False when it
    // failed, and then the old file is still whole.
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;
    bool writeDataToFile(const void* data, size_t size, const std::string& fullPath) const;
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;

    // True when the file is gone afterwards.
    bool removeFile(const std::string& fullPath) const;
    // Creates the folder and its parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;
    // Removes the folder with everything in it; true when it is gone afterwards.
    bool removeDirectory(const std::string& path) const;

    // Missing-file hook: every name a read asked for and did not find, in order, so a
    // test can fail on a missing asset. The listener, when set, is called as well (on the
    // reading thread).
    [[nodiscard]] std::vector<std::string> getMissingFiles() const;
    void clearMissingFiles();
    void setMissingFileListener(std::function<void(const std::string&)> listener);

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

private:
    FileUtils();
    void recordMissing(const std::string& filename) const;

    mutable std::mutex mutex_;
    std::string writablePath_;
    std::vector<std::string> searchPaths_;
    mutable std::vector<std::string> missing_;
    std::function<void(const std::string&)> missingListener_;
};

} // namespace k2d
