// The names of the notifications that the play screen and its pop-ups post, and of the
// ones it answers that no part of the board defines. Defined once here; the board's own
// names are in game/board/GameNotify.h.
#pragma once

// The revive offer's answers: the video was watched to its reward, or the offer ended
// without a revive (a CCInfo flag says whether an interstitial may follow).
inline constexpr const char* kMsgReviveOk = "msg_game_revive_ok";
inline constexpr const char* kMsgReviveCancel = "msg_game_revive_cancel";
// The classic top bar's score first passed the best score of this game.
inline constexpr const char* kMsgNewBest = "msg_game_newBest";
// The consent reward offer has ended; the play screen starts its ads again.
inline constexpr const char* kMsgGdprRewardAnim = "msg_game_gdprRewardAnim";
