// ScreenTour: the game taken through every screen and dialog a player can meet, in one
// run of the harness: the loading screen, the hub's four tabs, the shop, settings,
// sign-in, rating, the quit confirmation, the consent reward, a toast and the spinner;
// the classic game with its tutorial, its refill offer, the revive offer and both game
// overs; the daily calendar with its results and its cups; and the event's announcement,
// map, rules, level, finish, results and badge collection, then the map of every built-in
// event. At each it calls `look` with the screen's name, the scene drawn and settled.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace korvane::test {

class GameHarness;

using ScreenLook = std::function<void(const std::string& screen)>;

// Opens the screens in order; a screen that cannot be reached fails the test and is skipped.
void tourScreens(GameHarness& game, const ScreenLook& look);

} // namespace korvane::test
