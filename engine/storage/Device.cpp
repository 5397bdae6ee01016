/*
 * Turns a locale string into the game's language code, and a code back into a language tag,
 * through one shared table. Vibration requests are logged and appended to a process-wide list,
 * which a mutex guards so that calls may come from different threads.
 */
#include "storage/Device.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <string_view>

#include "core/Log.h"

namespace k2d {

namespace {

constexpr const char* kLogTag = "Device";

struct LanguageCode {
    std::string_view iso;
    int code;
};

// ISO 639-1 language of the locale → the game's language code. Chinese is split by region
// below; "id" is the current code of Indonesian, "in" the one phones still report.
constexpr std::array<LanguageCode, 28> kLanguages{{
    {"zh", Device::kLanguageChinese},
    {"fr", 3},
    {"it", 4},
    {"de", 5},
    {"es", 6},
    {"nl", 7},
    {"ru", 8},
    {"ko", 9},
    {"ja", 10},
    {"hu", 11},
    {"pt", 12},
    {"ar", 13},
    {"nb", 14},
    {"pl", 15},
    {"tr", 16},
    {"uk", 17},
    {"ro", 18},
    {"bg", 19},
    {"be", 20},
    {"vi", 21},
    {"th", 22},
    {"in", 23},
    {"id", 23},
    {"fa", 24},
    {"fi", 25},
    {"hi", 26},
    {"ms", 27},
    {"en", Device::kLanguageEnglish},
}};

// Lower case, because the region is lowered before it is compared.
constexpr std::array<std::string_view, 4> kTraditionalChineseRegions{"hk", "mo", "sg", "tw"};

std::string lowered(std::string_view text)
{
    // The lambda takes unsigned char because std::tolower is undefined for negative char values
    // other than EOF.
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::mutex vibrationMutex;
// Grows with each vibrate call until clearVibrations empties it.
std::vector<float> vibrations;

} // namespace

int Device::languageCodeFromLocale(const std::string& locale)
{
    // language[_-][script_-]region[.charset][@modifier]; a four-letter part is the script,
    // as in zh-Hant-TW.
    std::string_view rest(locale);
    // Drops charset and modifier first, so "zh_TW.UTF-8" is split as "zh_TW".
    rest = rest.substr(0, rest.find_first_of(".@"));
    std::string language;
    std::string region;
    // The first part is the language, and the loop ends at the first later part that is not four
    // letters long. "zh-Hant-TW" gives "zh", skips "Hant" and stops with "tw".
    for (bool first = true; region.empty(); first = false) {
        const size_t cut = rest.find_first_of("_-");
        const std::string_view part = rest.substr(0, cut);
        if (first)
            language = lowered(part);
        else if (part.size() != 4)
            region = lowered(part);
        if (cut == std::string_view::npos)
            break;
        rest.remove_prefix(cut + 1);
    }
    const auto found = std::find_if(kLanguages.begin(), kLanguages.end(),
                                    [&](const LanguageCode& entry) { return entry.iso == language; });
    // An unlisted language falls back to English.
    if (found == kLanguages.end())
        return kLanguageEnglish;
    if (found->code == kLanguageChinese &&
        std::find(kTraditionalChineseRegions.begin(), kTraditionalChineseRegions.end(), region) !=
            kTraditionalChineseRegions.end())
        return kLanguageChineseTraditional;
    return found->code;
}

std::string Device::languageTag(int code)
{
    if (code == kLanguageChinese)
        return "zh-cn";
    // This code has no row in the table, so without this case it would come out as "en".
    if (code == kLanguageChineseTraditional)
        return "zh-tw";
    // The last entry of a code is its current ISO code ("id" rather than "in").
    std::string_view tag = "en";
    // Runs on after a match so that the last row wins: code 23 meets "in", then "id". Row order
    // therefore matters. An unknown code keeps "en".
    for (const LanguageCode& entry : kLanguages)
        if (entry.code == code)
            tag = entry.iso;
    return std::string(tag);
}

int Device::getLanguageCode()
{
    return languageCodeFromLocale(systemLocale());
}

void Device::vibrate(float seconds)
{
    logInfo(kLogTag, "vibrate %.2f s", static_cast<double>(seconds));
    std::lock_guard lock(vibrationMutex);
    vibrations.push_back(seconds);
}

std::vector<float> Device::getVibrations()
{
    std::lock_guard lock(vibrationMutex);
    // The copy is made under the lock, so the caller can walk it while other threads add entries.
    return vibrations;
}

void Device::clearVibrations()
{
    std::lock_guard lock(vibrationMutex);
    vibrations.clear();
}

} // namespace k2d
