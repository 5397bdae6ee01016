// ReturningPlayer: whether the writable directory shows a player who is past the tutorial,
// for the one case where the settings store cannot say so: the store and its last good copy
// were both lost, while the saves that only play after the tutorial writes are still there.
// Then the tutorial must not come back: finishing it again would write its board over the
// saved classic game. Sits between GameData's start-up and the save codecs of each mode.
#pragma once

namespace returning_player {

// A readable classic save, sign-in record or event save, or a challenge progress file with
// a day played.
[[nodiscard]] bool savesShowPlay();

} // namespace returning_player
