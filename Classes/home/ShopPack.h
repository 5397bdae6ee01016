// ShopPack: the online shop pack as the remote value "shop_pack_online2" describes it,
// read by plain functions: the eight "-"-separated fields, the YYMMDD days of its window,
// which ids may name a pack, and the state a parsed pack starts in.
//
// A pack id becomes part of a file name and of an address, so only letters, digits, "_"
// and single dots make one; anything else, an id that would replace a built-in item, or a
// number field that is not a number, makes the whole value malformed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct ShopPackValue {
    std::string id;
    int32_t version = 0;
    int64_t start = 0; // local midnight of the first day
    int64_t end = 0;   // local midnight of the end day, exclusive
    int32_t amount = 0;
    int32_t discount = 0;
};

namespace shoppack {

// The online pack's states.
enum State : int32_t {
    kUnparsed = 0,
    kAnnounced = 1, // new and inside its window: its archive must be downloaded
    kDownloading = 2,
    kDownloaded = 3, // in this run
    kPresent = 4,    // downloaded in an earlier run
    kNone = 5,       // no pack, outside its window, or the download failed
    kMalformed = 6,
};

inline constexpr int kFieldCount = 8;
// "0" announces that there is no pack.
inline constexpr const char* kNoPackId = "0";

// Local midnight at the start of 20YY-MM-DD.
[[nodiscard]] int64_t dayStart(int32_t yymmdd);
[[nodiscard]] bool isSafeId(std::string_view id);
// Nothing when the value is malformed.
[[nodiscard]] std::optional<ShopPackValue> parse(const std::string& remote);
// The state of a parsed pack at `now`, given the pack whose archive is present.
[[nodiscard]] State stateOf(const ShopPackValue& pack, int64_t now, const std::string& savedId,
                            int32_t savedVersion);

} // namespace shoppack
