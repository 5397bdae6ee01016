// RunResources: what stays loaded from the start of the run to its end, held by one lease
// that is never let go. Everything the game keeps for the whole run on purpose is named here
// (a sheet that a layout names and nothing holds stays as the layout loader left it, and the
// square bursts' textures stay with their cache, GridParticleCache):
// - kAtStart (RunResources.cpp), loaded as the splash is made: the screens' background and
//   the sheets of the one-shot effects (the bubble's burst, the score effect);
// - the splash's preload list, which the splash steps through one entry a frame: the
//   common and play sheets, the sounds, the data sets (the piece generators, the language's
//   title sheet), and the hub's sheet once the tutorial is done;
// - the running event's badge and title sheets, once the badge view has shown them: the
//   event tab shows them for the rest of the run.
// Everything else belongs to the screen, dialog or node that shows it, through a ResLease
// member of its own.
#pragma once

#include <string>
#include <vector>

#include "framework/helper/ResLease.h"

// One entry of the preload list.
struct _ResInfo {
    enum Type : int { kImage = 0, kSheet = 1, kSound = 2, kArmature = 3, kLayout = 4, kDataSet = 5 };
    int type = kImage;
    std::string path;
};

namespace RunResources {

// The lease of the whole run.
ResLease& lease();
// Begins the run's lease with kAtStart. A run begins with empty caches, so what the lease
// held in a run before (the tests run many in one process) is forgotten first.
void loadAtStart();
// The splash's preload list in load order; the hub's sheet joins it once the tutorial is done.
std::vector<_ResInfo> preloadList(bool tutorialDone);
// Keeps the title sheet of the language (its word, as "english") for the run: the preload
// list's "language" data set.
void keepLanguageSheet(const std::string& language);
// Keeps the running event's badge sheets, which the badge view hands over as it goes.
void keepRunningEventBadges(ResLease&& sheets);

} // namespace RunResources
