// The notifications the timed event posts, named once here. The others it answers are
// named by their posters: "msg_event_showGameOver" (SceneManager.h), "msg_event_collectTarget"
// (AnimationFactory.h), "msg_home_changeToActivity" (HomeNotify.h) and the download's own.
#pragma once

// The event's content download has ended and its levels are loaded (either way).
inline constexpr const char* kMsgEventUpdateFinish = "msg_event_updateFinish";
// The event top bar has shown the level's goals; the board starts.
inline constexpr const char* kMsgEventStartAnimFinish = "msg_event_startAnimfinish";
