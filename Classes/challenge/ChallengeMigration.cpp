// Reading the old texts strictly: a number must be a number, so damaged text never
// becomes a finished day or a level full of zeros.
#include "challenge/ChallengeMigration.h"

#include "challenge/ChallengeDates.h"
#include "challenge/ChallengeRecords.h"
#include "framework/helper/qvlib.h"

namespace challenge {
namespace {

constexpr int kOldLevelFields = 6;

// The day key is kept as written; it must at least name a year, a month and a day.
bool isDayKey(const std::string& key)
{
    const auto parts = qvlib::str_Split(key, ",");
    int value = 0;
    return parts.size() == 3 && parseInt(parts[0], value) && parseInt(parts[1], value) &&
           parseInt(parts[2], value);
}

bool parseLevel(const std::string& entry, ChallengeInfo& level)
{
    const auto fields = qvlib::str_Split(entry, ";");
    if (fields.size() < size_t(kOldLevelFields) || !isDayKey(fields[0]) || !parseInt(fields[1], level.score))
        return false;
    level.key = fields[0];
    if (!fields[2].empty()) {
        for (const std::string& square : qvlib::str_Split(fields[2], ",")) {
            int value = 0;
            if (!parseInt(qvlib::str_Split(square, "&")[0], value))
                return false;
            int8_t cover = 0, colour = 0;
            splitSquare(value, cover, colour);
            level.covers.push_back(cover);
            level.fileNums.push_back(colour);
        }
    }
    if (!fields[3].empty()) {
        for (const std::string& piece : qvlib::str_Split(fields[3], ",")) {
            const auto parts = qvlib::str_Split(piece, "&");
            if (parts.size() < 2)
                continue;
            int type = 0, colour = 0;
            if (!parseInt(parts[0], type) || !parseInt(parts[1], colour))
                return false;
            level.nextTypes.push_back(type);
            level.nextFileNums.push_back(colour);
        }
    }
    if (!parseInt(fields[5], level.holderType))
        return false;
    // The old store kept only the parked piece's type, its colour was always 1; an empty
    // slot (-1) stays empty in both, as a level file holds it.
    level.holderFileNum = level.holderType == -1 ? -1 : 1;
    return true;
}

} // namespace

std::vector<OldDayState> parseOldStates(const std::string& text)
{
    std::vector<OldDayState> states;
    if (text.empty())
        return states;
    for (const std::string& entry : qvlib::str_Split(text, "|")) {
        const auto parts = qvlib::str_Split(entry, "&");
        OldDayState state;
        if (parts.size() != 2 || !isDayKey(parts[0]) || !parseInt(parts[1], state.state))
            continue;
        state.key = parts[0];
        states.push_back(state);
    }
    return states;
}

std::vector<ChallengeInfo> parseOldLevels(const std::string& text)
{
    std::vector<ChallengeInfo> levels;
    if (text.empty())
        return levels;
    for (const std::string& entry : qvlib::str_Split(text, "|")) {
        ChallengeInfo level;
        if (parseLevel(entry, level))
            levels.push_back(std::move(level));
    }
    return levels;
}

} // namespace challenge
