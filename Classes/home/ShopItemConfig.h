// _ShopItemConfig: one item of the shop catalogue, and the built-in items as data. The
// manager owns every item for the whole run; screens hold pointers only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct _ShopItemConfig {
    enum Type : int32_t { kPack = 1, kWatchVideo = 3, kBundle = 4, kOnlinePack = 5 };
    static constexpr int32_t kRewardRotate = 1;

    std::string id;
    int32_t type = 0;
    int32_t rewardKind = 0;
    int32_t amount = 0;
    int32_t limit = 0; // grants allowed; 0 = no limit
    int32_t discount = 0;
    int32_t order = 0; // display order, ascending
    int32_t background = 0;
    int32_t icon = 0;
    int32_t grantCount = 0;
    int64_t start = 0; // the online pack's window, seconds since 1970
    int64_t end = 0;
    int32_t version = 1;
    int32_t state = 3;

    // A pack layout row (packs and the online pack) rather than an item row.
    [[nodiscard]] bool isPackRow() const { return type == kPack || type == kOnlinePack; }
};

inline constexpr const char* kShopWatchVideoId = "0_watch_ads";
inline constexpr const char* kShopStarterPackId = "1_starter_pack";

struct ShopBuiltIn {
    const char* id;
    int32_t type;
    int32_t rewardKind;
    int32_t amount;
    int32_t limit;
    int32_t discount;
    int32_t order;
    int32_t background;
    int32_t icon;
};

inline constexpr std::array<ShopBuiltIn, 8> kShopBuiltIns{{
    {kShopWatchVideoId, _ShopItemConfig::kWatchVideo, 1, 1, 0, 0, 3, 4, 4},
    {kShopStarterPackId, _ShopItemConfig::kPack, 1, 15, 1, 66, 0, 1, 1},
    {"2_superior_pack", _ShopItemConfig::kPack, 1, 100, 0, 60, 1, 2, 2},
    {"4_spin_coin_5", _ShopItemConfig::kBundle, 1, 5, 0, 0, 4, 4, 4},
    {"5_spin_coin_20", _ShopItemConfig::kBundle, 1, 20, 0, 0, 5, 4, 5},
    {"6_spin_coin_50", _ShopItemConfig::kBundle, 1, 50, 0, 0, 6, 4, 5},
    {"7_spin_coin_120", _ShopItemConfig::kBundle, 1, 120, 0, 0, 7, 4, 6},
    {"8_spin_coin_300", _ShopItemConfig::kBundle, 1, 300, 0, 0, 8, 4, 6},
}};
