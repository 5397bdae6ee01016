// The names of the notifications that the home hub, the sign-in, the rate prompt, the
// settings and the shop post or answer, where no other part of the game defines them.
// Defined once here.
#pragma once

// Rotate powers were granted outside a game (sign-in, shop): counters show the new count.
inline constexpr const char* kMsgShopUpdateUser = "msg_shop_updateUser";
// The online shop pack was downloaded and joined the catalogue.
inline constexpr const char* kMsgShopUpdateFinish = "msg_shop_updateFinish";
// Switch the hub to its daily-challenge tab, or to its event tab.
inline constexpr const char* kMsgChangeToChallenge = "msg_change_to_challenge";
inline constexpr const char* kMsgHomeChangeToActivity = "msg_home_changeToActivity";
