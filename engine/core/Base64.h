// Base64: the one codec of the alphabet of RFC 4648 ("=" padded) for the whole tree: the
// particle files' embedded pictures and the settings values that the game keeps coded.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace k2d::base64 {

std::string encode(std::span<const uint8_t> bytes);

// What decoding does at a character outside the alphabet: a value the game coded itself
// ends there; a picture embedded in a hand-edited file carries line breaks and spaces
// that are passed over.
enum class Stranger { Stop, Skip };

// Decoding always ends at the first "=", and a lone leftover character yields nothing.
std::vector<uint8_t> decode(std::string_view text, Stranger stranger = Stranger::Stop);

} // namespace k2d::base64
