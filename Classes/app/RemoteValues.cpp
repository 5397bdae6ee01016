/*
 * Turns configuration texts into limits and a gift table, and looks a gift up in that table. Both
 * parsers cut the text with splitKeepingEmpty, but the ad limits reject a malformed number while
 * the table reads it leniently.
 */
#include "app/RemoteValues.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

std::vector<std::string> splitKeepingEmpty(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        pieces.push_back(text.substr(start, at - start));
    // The rest after the last separator is a piece too, so "3,1," gives "3", "1" and "".
    pieces.push_back(text.substr(start));
    return pieces;
}

namespace {

// The number must fill the text: "12" passes, while "12x", " 12", "" and a value too large for an
// int fail. A minus sign is accepted.
bool wholeNumber(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

} // namespace

AdLimits parseAdLimits(const std::string& text)
{
    const std::vector<std::string> pieces = splitKeepingEmpty(text, ',');
    AdLimits limits;
    int score = 0;
    int seconds = 0;
    // Both numbers count or neither does: "500,60" gives 500 and 60, but "500,x" keeps 1000 and
    // 180.
    if (pieces.size() >= 2 && wholeNumber(pieces[0], score) && wholeNumber(pieces[1], seconds))
        limits = {score, seconds};
    return limits;
}

std::vector<comboInfo> parseComboTable(const std::string& text)
{
    std::vector<comboInfo> table;
    for (const std::string& piece : splitKeepingEmpty(text, '|')) {
        comboInfo entry;
        const std::vector<std::string> numbers = splitKeepingEmpty(piece, ',');
        for (size_t i = 0; i < numbers.size(); ++i)
            (i % 2 == 0 ? entry.a : entry.b) = std::atoi(numbers[i].c_str());
        table.push_back(entry);
    }
    return table;
}

int comboCount(const std::vector<comboInfo>& table, int games)
{
    int largest = 0;
    for (const comboInfo& entry : table)
        largest = std::max(largest, entry.a);
    // With entries 3,1 and 6,2, ten games are capped to key 6 and give 2, while four games match
    // no entry and give 0. Of entries with the same a, the first counts.
    const int key = std::min(largest, games);
    const auto found =
        std::find_if(table.begin(), table.end(), [key](const comboInfo& e) { return e.a == key; });
    return found == table.end() ? 0 : found->b;
}
