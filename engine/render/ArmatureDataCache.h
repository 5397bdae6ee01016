// ArmatureDataCache: the skeletal-animation descriptions the screens have loaded, by
// file. A description is JSON: {"armatures": [{"name": "..."}, ...]}; the cache keeps
// which armatures each file declares. Each file carries a load count, like the sheets
// of the sprite-frame cache: a screen's delayed release after its successor loaded the
// same file leaves the file to the successor.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace k2d {

class ArmatureDataCache {
public:
    static ArmatureDataCache& getInstance();

    // Reads the file, or counts one more load when it is already here. False, with one
    // log line, when it is missing or malformed; nothing is kept then.
    bool addArmatureFileInfo(const std::string& file);
    // One load less; at zero the file's armatures leave the cache. An unknown file is
    // ignored.
    void removeArmatureFileInfo(const std::string& file);

    [[nodiscard]] int getReferenceCount(const std::string& file) const;
    // Some loaded file declares the armature.
    [[nodiscard]] bool hasArmature(const std::string& name) const;
    void removeAll() { files_.clear(); }

private:
    ArmatureDataCache() = default;
    struct Entry {
        int loads = 0;
        std::vector<std::string> armatures;
    };
    std::map<std::string, Entry, std::less<>> files_;
};

} // namespace k2d
