/*
 * Decides whether an unpacked event archive is accepted, and gives the reason when it is not.
 * faultOf walks the entry names, picks out those shaped like level or fixed-order files and hands
 * each file's bytes to event_codec; the first fault ends the walk. checkFor wraps it in a callback
 * that logs the reason and answers yes or no. Nothing is kept between calls.
 */
#include "activity/EventArchiveCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>

#include "activity/EventLevelCodec.h"
#include "core/Log.h"
#include "storage/FileSystem.h"

namespace event_archive {
namespace {

constexpr const char* kTag = "EventArchive";

struct LevelFileName {
    const char* prefix;
    const char* suffix;
};
constexpr LevelFileName kLevels{"event_", ".bin"};
constexpr LevelFileName kFixed{"eventFixed_", ".txt"};

// Where an entry lands inside the folder: "./" steps and backslashes taken out.
std::string landingName(std::string name)
{
    std::replace(name.begin(), name.end(), '\\', '/');
    while (name.rfind("./", 0) == 0)
        name.erase(0, 2);
    return name;
}

// The number of "<prefix><digits><suffix>", or none when the name is not of that form.
std::optional<long> numberIn(const std::string& name, const LevelFileName& form)
{
    const std::string prefix = form.prefix, suffix = form.suffix;
    // The length test leaves room for at least one digit and keeps prefix and suffix from
    // overlapping; the substr below counts on it.
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // Nine digits fit even a 32-bit long, so stol cannot throw here.
    if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(),
                                          [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    return std::stol(digits);
}

std::string ownName(const LevelFileName& form, int eventId)
{
    return form.prefix + std::to_string(eventId) + form.suffix;
}

} // namespace

std::string faultOf(int eventId, bool ownLevels, const std::string& folder,
                    const std::vector<std::string>& files)
{
    bool hasLevels = false;
    for (const std::string& entry : files) {
        const std::string name = landingName(entry);
        // Entries in subfolders are passed over, except where the top folder itself has the name
        // of a level file: it would stand where that file goes.
        if (const size_t slash = name.find('/'); slash != std::string::npos) {
            const std::string top = name.substr(0, slash);
            if (numberIn(top, kLevels) || numberIn(top, kFixed))
                return top + " would be a folder";
            continue;
        }
        const std::optional<long> levels = numberIn(name, kLevels);
        const std::optional<long> fixed = numberIn(name, kFixed);
        if (!levels && !fixed)
            continue;
        const bool levelFile = levels.has_value();
        // The whole name is compared, not the number: for event 7, "event_007.bin" parses as 7 but
        // is refused, since only "event_7.bin" matches.
        if (name != ownName(levelFile ? kLevels : kFixed, eventId))
            return name + " belongs to another event";
        std::vector<uint8_t> bytes;
        if (!k2d::FileSystem::readFile(folder + name, bytes))
            return name + " cannot be read";
        const std::string why = levelFile
                                    ? event_codec::levelFileFault(bytes)
                                    : event_codec::fixedOrdersFault(std::string(bytes.begin(), bytes.end()));
        if (!why.empty())
            return name + ": " + why;
        // Reached only once the file has parsed; a fixed-order file does not count as levels.
        hasLevels = hasLevels || levelFile;
    }
    if (ownLevels && !hasLevels)
        return "no " + ownName(kLevels, eventId);
    return {};
}

k2d::ZipExtractor::Check checkFor(int eventId, bool ownLevels)
{
    // Both values are captured by copy, so the callback can outlive this call.
    return [eventId, ownLevels](const std::string& folder, const std::vector<std::string>& files) {
        const std::string why = faultOf(eventId, ownLevels, folder, files);
        if (!why.empty())
            k2d::logWarn(kTag, "the content of event %d is refused: %s", eventId, why.c_str());
        return why.empty();
    };
}

} // namespace event_archive
