// RunResources: what stays loaded from the start of the run to its end, held by one lease
// that is never let go. The splash fills it: the list below as it starts, then its preload
// list's sheets one a frame (common_ui, game_ui, the hub's sheet once the tutorial is done,
// the language's title sheet). Everything else belongs to the screen, dialog or node that
// shows it, through a ResLease member of its own.
#pragma once

#include "framework/helper/ResLease.h"

namespace RunResources {

// The lease of the whole run.
ResLease& lease();
// Begins the run's lease with the images and sheets that no screen owns, loaded as the splash
// is made: the screens' background and the sheets of the one-shot effects
// (the bubble's burst, the score effect). A run begins with empty caches, so what the lease
// held in a run before (the tests run many in one process) is forgotten first.
void loadAtStart();

} // namespace RunResources
