/*
 * Turns the remote announcement string into a pack value and decides which state that pack starts
 * in. parse splits the string and checks the id and the numbers, so a caller gets a complete value
 * or nothing. stateOf then compares that value with the clock and the saved pack. No function here
 * keeps state between calls.
 */
#include "home/ShopPack.h"

#include <charconv>
#include <ctime>

#include "framework/helper/qvlib.h"
#include "home/ShopItemConfig.h"

namespace shoppack {

namespace {

constexpr const char* kSeparator = "-";
constexpr int kYearBase = 2000;
// Positions in the split value, in the order it is sent; kDiscount, the last, must stay at
// kFieldCount - 1.
enum Field { kId, kVersion, kFirstDay, kEndDay, kAmount, kPrice, kFullPrice, kDiscount };

std::optional<int32_t> wholeNumber(const std::string& text)
{
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so comparing that point with the end
    // rejects "12a". A number too large for 32 bits fails through the error code.
    if (text.empty() || error != std::errc() || at != end)
        return std::nullopt;
    return value;
}

bool isDecimal(const std::string& text)
{
    double value = 0.;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && at == end;
}

bool isBuiltInId(std::string_view id)
{
    for (const ShopBuiltIn& item : kShopBuiltIns) {
        if (id == item.id)
            return true;
    }
    return false;
}

} // namespace

int64_t dayStart(int32_t yymmdd)
{
    std::tm day{};
    // For 240315 the year part is 24, so tm_year is 124; the month is 315 / 100 - 1 = 2, March,
    // and the day is 15.
    day.tm_year = kYearBase + yymmdd / 10000 - 1900;
    day.tm_mon = (yymmdd % 10000) / 100 - 1;
    day.tm_mday = yymmdd % 100;
    // -1 lets mktime work out whether daylight saving applies on that day.
    day.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&day));
}

bool isSafeId(std::string_view id)
{
    if (id.empty() || id.find("..") != std::string_view::npos)
        return false;
    for (const char c : id) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '.';
        if (!plain)
            return false;
    }
    return true;
}

std::optional<ShopPackValue> parse(const std::string& remote)
{
    const std::vector<std::string> fields = qvlib::str_Split(remote, kSeparator);
    if (static_cast<int>(fields.size()) < kFieldCount)
        return std::nullopt;
    const std::string& id = fields[kId];
    if (!isSafeId(id) || isBuiltInId(id))
        return std::nullopt;
    const auto version = wholeNumber(fields[kVersion]);
    const auto first = wholeNumber(fields[kFirstDay]);
    const auto last = wholeNumber(fields[kEndDay]);
    const auto amount = wholeNumber(fields[kAmount]);
    const auto discount = wholeNumber(fields[kDiscount]);
    // The two prices are only checked; the result does not carry them.
    if (!version || !first || !last || !amount || !discount || !isDecimal(fields[kPrice]) ||
        !isDecimal(fields[kFullPrice]))
        return std::nullopt;
    ShopPackValue pack;
    pack.id = id;
    pack.version = *version;
    pack.start = dayStart(*first);
    pack.end = dayStart(*last);
    pack.amount = *amount;
    pack.discount = *discount;
    return pack;
}

State stateOf(const ShopPackValue& pack, int64_t now, const std::string& savedId, int32_t savedVersion)
{
    if (pack.id == kNoPackId || now < pack.start || now >= pack.end)
        return kNone;
    // Both must match: a new version of the saved id counts as announced again.
    if (pack.id == savedId && pack.version == savedVersion)
        return kPresent;
    return kAnnounced;
}

} // namespace shoppack
