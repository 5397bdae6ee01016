// The names of the notifications that carry rotate powers to the rotate button: the
// power box releasing its power, the gift box landing one icon, and the rewards of the
// refill video and of consent; and the rotate button's own word that rotate mode ended.
// Defined once here; the board's names are in game/board/GameNotify.h.
#pragma once

// The opening power box releases its power; the sender is the box button, whose tag is
// the power kind.
inline constexpr const char* kMsgPowerFlyGold = "msg_game_powerFlyGold";
// One gift icon has landed: one rotate power more.
inline constexpr const char* kMsgPowerAdd = "msg_game_powerAdd";
// A reward of rotate powers (a CCInfo integer; none means one).
inline constexpr const char* kMsgPowerReward = "msg_game_powerReward";
// Rotate mode ended; the sender is the rotate button. Nothing answers it.
inline constexpr const char* kMsgPowerUsCancel = "msg_game_powerUsCancel";
