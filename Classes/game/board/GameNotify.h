// The names of the notifications of one game: what the board, the tray, the parking slot
// and the tutorial post and observe, and what the play screen answers. Defined once here.
#pragma once

inline constexpr const char* kMsgRefreshCell = "msg_game_refreshCell";
inline constexpr const char* kMsgRefreshCellMagnet = "msg_game_refreshCellMagnet";
inline constexpr const char* kMsgRotateCellStart = "msg_game_rotateCellStart";
inline constexpr const char* kMsgRotateCellStop = "msg_game_rotateCellStop";
inline constexpr const char* kMsgRotateUseFinish = "msg_game_rotateUseFinish";
inline constexpr const char* kMsgTipTranfer = "msg_game_tipTranfer";
inline constexpr const char* kMsgTipTranferStop = "msg_game_tipTranferStop";
inline constexpr const char* kMsgMagnetHighlight = "msg_game_MagnetHighlight";
inline constexpr const char* kMsgStartUseMagnet = "msg_game_startUseMagnet";
inline constexpr const char* kMsgStarCollectAdd = "msg_game_starCollectAdd";
inline constexpr const char* kMsgStarCollectStart = "msg_game_starCollectStart";
inline constexpr const char* kMsgAddScore = "msg_game_addScore";
inline constexpr const char* kMsgShowPackage = "msg_game_showPackage";
inline constexpr const char* kMsgGameOver = "msg_game_over";
inline constexpr const char* kMsgToturialFinish = "msg_game_toturialFinish";
