// EventMapGeometry: the heights of the event map's rows and where the map scrolls to show
// a level in the middle of the window. The map is a bottom-up table: the start row, then
// one row for every two levels (taller where a picture stands beside a level), then a
// spacer. Plain arithmetic, no engine objects, so the tab and its tests share it.
#pragma once

namespace event_map {

constexpr int kStartRowHeight = 497;
constexpr int kSpacerHeight = 250;
constexpr int kPictureRowHeight = 354;
constexpr int kRowHeight = 247;

// The level the map centres on: the current one, or the one just won while its
// completion plays over the map.
[[nodiscard]] int levelToCentre(int currentLevel, bool justWon);

// The rows the centring counts from the bottom up to `level`: none below level 2 (the
// start row holds them), else one for every two levels and one more.
[[nodiscard]] int rowsUpTo(int level);

// How far above the map's bottom `level` sits, `picturesBelow` of the rows under it
// being picture rows.
[[nodiscard]] float heightOfLevel(int level, int picturesBelow);

struct Centring {
    int level = 0;         // the level to show in the middle
    int picturesBelow = 0; // picture rows under it
    float windowHeight = 0.f;
    float minOffset = 0.f; // the table's scroll range, vertical content offset
    float maxOffset = 0.f;
};

// The table's vertical content offset that puts the level in the middle of the window,
// kept inside the scroll range.
[[nodiscard]] float centredOffset(const Centring& in);

} // namespace event_map
