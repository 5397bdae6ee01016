/*
 * Converts text between UTF-8 and UTF-16 one code point at a time. Each direction decodes a code
 * point from its input, substitutes the replacement character where that fails, and passes the
 * result to the append helper of the other encoding, which checks nothing itself. No state is
 * shared, and each turn of a loop consumes at least one input unit, so the loops end on any input.
 */
#include "java/Utf16.h"

#include <cstdint>

namespace k2d {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The well-formed UTF-8 sequences by their lead byte (Unicode table 3-7): the sequence
// length and the range allowed for the second byte, which rules out overlong forms,
// encoded surrogates and code points past U+10FFFF. Later bytes are always 80..BF.
struct LeadByte {
    uint8_t length;
    uint8_t secondLow;
    uint8_t secondHigh;
};

// ASCII must be handled before this call: it would get length 0, just like the bytes that cannot
// start a sequence (80..C1 and F5..FF).
constexpr LeadByte leadByte(uint8_t b)
{
    if (b >= 0xC2 && b <= 0xDF)
        return {2, 0x80, 0xBF};
    if (b == 0xE0)
        return {3, 0xA0, 0xBF};
    if (b == 0xED)
        return {3, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF)
        return {3, 0x80, 0xBF};
    if (b == 0xF0)
        return {4, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3)
        return {4, 0x80, 0xBF};
    if (b == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

void appendCodePoint(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    // U+1F600 leaves 0xF600 here; its upper bits 0x3D and low ten bits 0x200 give the pair D83D
    // DE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

bool isHighSurrogate(char16_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}

bool isLowSurrogate(char16_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

} // namespace

std::u16string utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    // Enough for any input, since no sequence yields more units than it has bytes (four bytes make
    // two units).
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto b0 = static_cast<uint8_t>(utf8[i]);
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        }
        const LeadByte lead = leadByte(b0);
        // Keeps the lead byte's payload bits: mask 0x1F, 0x0F or 0x07 for length 2, 3 or 4. E2 82
        // AC goes 0x2, 0x82, 0x20AC.
        char32_t cp = b0 & (0x7F >> lead.length);
        size_t taken = 1;
        while (taken < lead.length && i + taken < utf8.size()) {
            const auto b = static_cast<uint8_t>(utf8[i + taken]);
            const uint8_t low = taken == 1 ? lead.secondLow : 0x80;
            const uint8_t high = taken == 1 ? lead.secondHigh : 0xBF;
            // The byte that does not fit is left unconsumed: E2 82 41 becomes one U+FFFD, then 41
            // is read afresh as "A".
            if (b < low || b > high)
                break;
            cp = (cp << 6) | (b & 0x3F);
            ++taken;
        }
        appendCodePoint(out, lead.length != 0 && taken == lead.length ? cp : kReplacement);
        i += taken;
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16)
{
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        if (isHighSurrogate(u) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
            // The low half was used with its high half; without this step it would be read again
            // as unpaired.
            ++i;
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

} // namespace k2d
