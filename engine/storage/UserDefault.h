// UserDefault: the key-value settings store of the player's switches and progress. All
// values live in memory; a change marks the store dirty, and the director writes the file
// whole (temporary file, renamed) at the end of the frame, so at most once a frame, and
// at exit. The file is "settings.txt" in the writable directory (format in
// docs/formats.md, "Settings store"). Every write also leaves a second copy,
// "settings.txt.last", so that a damaged file costs nothing: it is set aside under a new
// name, never overwritten, and the last good copy is read in its place; only when that is
// damaged or missing too does every key read its default.
//
// GL thread only, like the rest of the game's logic.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "storage/SaveFailure.h"

namespace k2d {

class UserDefault {
public:
    static constexpr const char* kFileName = "settings.txt";
    // The last good copy, written after each write of the file.
    static constexpr const char* kLastGoodName = "settings.txt.last";

    // Loads the file from the current writable directory on first use.
    static UserDefault& getInstance();
    // Writes what is pending and drops the store; the next getInstance loads again (tests,
    // a new writable directory).
    static void destroyInstance();
    // The per-frame flush: writes when something changed since the last attempt, so a
    // disk that refuses the write is not asked again every frame. Safe to call with no
    // store created.
    static void flushIfDirty();
    // Whether `text` is a whole settings file, as the store would read it (checks, tests).
    [[nodiscard]] static bool isWholeFile(std::string_view text);

    // A missing key, or a value that does not parse as the type asked for, gives `fallback`.
    [[nodiscard]] bool getBoolForKey(const char* key, bool fallback = false) const;
    [[nodiscard]] int getIntegerForKey(const char* key, int fallback = 0) const;
    [[nodiscard]] float getFloatForKey(const char* key, float fallback = 0.f) const;
    [[nodiscard]] double getDoubleForKey(const char* key, double fallback = 0.0) const;
    [[nodiscard]] std::string getStringForKey(const char* key, const std::string& fallback = {}) const;

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);

    [[nodiscard]] bool hasKey(const char* key) const;
    void deleteValueForKey(const char* key);

    // Writes now when dirty; false when the write failed (the store stays dirty and the
    // old file stays whole). Of failures in a row only the first is logged.
    bool flush();
    // Something in memory is not in the file yet.
    [[nodiscard]] bool isDirty() const { return dirty_; }
    [[nodiscard]] const std::string& getFilePath() const { return path_; }

    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;
    ~UserDefault();

private:
    explicit UserDefault(std::string path);
    void load();
    // The last good copy into `values_`; false, leaving them empty, when it is missing or damaged.
    bool loadLastGood();
    [[nodiscard]] std::string lastGoodPath() const;
    void setAside();
    // Writes the last good copy; a folder standing at its name is set aside first.
    bool writeLastGood(const std::string& text);
    void store(const char* key, std::string value);
    void markDirty();
    [[nodiscard]] const std::string* find(const char* key) const;

    std::string path_;
    std::map<std::string, std::string, std::less<>> values_;
    bool dirty_ = false;
    bool changedSinceAttempt_ = false;
    SaveFailure saveFailure_;
    // The last write of the copy failed: of failures in a row only the first is logged.
    bool lastGoodFailing_ = false;
    // False once a damaged file could not be set aside: writing would overwrite it.
    bool canWrite_ = true;
};

} // namespace k2d
