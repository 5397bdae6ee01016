/*
 * Turns bytes into padded text and back, three bytes to four characters at a time. Encoding
 * indexes the alphabet with six-bit slices of a 24-bit group; decoding looks each character up in
 * the same alphabet and gathers four values before it emits three bytes. Decoding reports no
 * error: it returns what it had gathered when it stopped.
 */
#include "core/Base64.h"

#include <array>

namespace k2d::base64 {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';

int valueOf(char c)
{
    const size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

} // namespace

std::string encode(std::span<const uint8_t> bytes)
{
    std::string text;
    // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = bytes.size() - i;
        const uint32_t group = (uint32_t{bytes[i]} << 16) | (left > 1 ? uint32_t{bytes[i + 1]} << 8 : 0u) |
                               (left > 2 ? uint32_t{bytes[i + 2]} : 0u);
        text += kAlphabet[(group >> 18) & 63];
        text += kAlphabet[(group >> 12) & 63];
        text += left > 1 ? kAlphabet[(group >> 6) & 63] : kPad;
        text += left > 2 ? kAlphabet[group & 63] : kPad;
    }
    return text;
}

std::vector<uint8_t> decode(std::string_view text, Stranger stranger)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::array<int, 4> group{};
    size_t filled = 0;
    for (const char c : text) {
        if (c == kPad)
            break;
        const int value = valueOf(c);
        if (value < 0) {
            if (stranger == Stranger::Stop)
                break;
            continue;
        }
        group[filled++] = value;
        if (filled == group.size()) {
            bytes.push_back(static_cast<uint8_t>((group[0] << 2) | (group[1] >> 4)));
            bytes.push_back(static_cast<uint8_t>(((group[1] & 15) << 4) | (group[2] >> 2)));
            bytes.push_back(static_cast<uint8_t>(((group[2] & 3) << 6) | group[3]));
            filled = 0;
        }
    }
    // Two leftover values hold 12 bits, enough for one byte, and three hold 18, enough for two;
    // the spare low bits are dropped. "TQ==" leaves 19 and 16, so (19 << 2) | (16 >> 4) = 77.
    if (filled >= 2)
        bytes.push_back(static_cast<uint8_t>((group[0] << 2) | (group[1] >> 4)));
    if (filled == 3)
        bytes.push_back(static_cast<uint8_t>(((group[1] & 15) << 4) | (group[2] >> 2)));
    return bytes;
}

} // namespace k2d::base64
