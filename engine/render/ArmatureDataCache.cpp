/*
 * Keeps the armature names that each loaded description file declares, together with a count of
 * its loads. A first load reads and checks the JSON and stores an entry only if the whole list is
 * valid; later loads just raise the count. Releases lower it, and the last one drops the entry, so
 * name lookups see the files still in use.
 */
#include "render/ArmatureDataCache.h"

#include <algorithm>
#include <cstdint>

#include <rapidjson/document.h>

#include "core/Log.h"
#include "storage/FileUtils.h"

namespace k2d {

namespace {
constexpr const char* kLogTag = "ArmatureDataCache";
// The iterative parser keeps its state off the call stack, so deeply nested JSON cannot overflow
// it.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag;

// Reads the armature names of a description, or false with the reason logged.
bool readArmatures(const std::string& file, std::vector<std::string>& names)
{
    std::vector<uint8_t> json;
    const bool found = FileUtils::getInstance().readFile(file, json);
    rapidjson::Document doc;
    if (!json.empty())
        doc.Parse<kParseFlags>(reinterpret_cast<const char*>(json.data()), json.size());
    // The order of these tests matters: each one relies on those before it, as RapidJSON requires
    // an object for HasMember and an existing member for operator[].
    const char* reason = nullptr;
    if (!found)
        reason = "missing or unreadable";
    else if (json.empty())
        reason = "empty";
    else if (doc.HasParseError() || !doc.IsObject())
        reason = "not a JSON object";
    else if (!doc.HasMember("armatures") || !doc["armatures"].IsArray() || doc["armatures"].Empty())
        reason = "no \"armatures\" list";
    if (!reason) {
        for (const auto& armature : doc["armatures"].GetArray()) {
            if (!armature.IsObject() || !armature.HasMember("name") || !armature["name"].IsString() ||
                armature["name"].GetStringLength() == 0) {
                reason = "an armature without a name";
                break;
            }
            // May already have added names when a later armature fails; the caller discards its
            // list then.
            names.emplace_back(armature["name"].GetString(), armature["name"].GetStringLength());
        }
    }
    if (reason)
        logWarn(kLogTag, "%s: %s", file.c_str(), reason);
    return reason == nullptr;
}
} // namespace

ArmatureDataCache& ArmatureDataCache::getInstance()
{
    // Lives until the process ends, so nothing destroyed at exit reaches a dead cache.
    static auto* cache = new ArmatureDataCache();
    return *cache;
}

bool ArmatureDataCache::addArmatureFileInfo(const std::string& file)
{
    if (auto it = files_.find(file); it != files_.end()) {
        ++it->second.loads;
        return true;
    }
    // Counts this load from the start. The entry joins the map after reading succeeds, so a failed
    // file can be tried again.
    Entry entry{1, {}};
    if (!readArmatures(file, entry.armatures))
        return false;
    files_.emplace(file, std::move(entry));
    return true;
}

void ArmatureDataCache::removeArmatureFileInfo(const std::string& file)
{
    auto it = files_.find(file);
    // After two loads, the first removal leaves the count at 1 and the names in place; the second
    // erases them.
    if (it != files_.end() && --it->second.loads <= 0)
        files_.erase(it);
}

int ArmatureDataCache::getReferenceCount(const std::string& file) const
{
    const auto it = files_.find(file);
    return it == files_.end() ? 0 : it->second.loads;
}

bool ArmatureDataCache::hasArmature(const std::string& name) const
{
    // Several files may declare the same armature, and it stays known until the last of them is
    // gone.
    return std::any_of(files_.begin(), files_.end(), [&](const auto& file) {
        const std::vector<std::string>& names = file.second.armatures;
        return std::find(names.begin(), names.end(), name) != names.end();
    });
}

} // namespace k2d
