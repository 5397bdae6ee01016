// PowerBoxMgr: the table of power-box kinds and the weighted draw of the next box. The
// table is data of the game; the draw takes the shared random engine, and the walk over
// the weights is a plain function so that it can be checked without a scene.
//
// The star bar (BoxCollectProgressView) asks it for the box in progress and the next one.
#pragma once

#include <span>
#include <vector>

#include "game/play/PowerBoxInfo.h"

namespace power_box {

// The first row whose weight covers r (1 to the total), taking off each skipped row's
// weight; null when the walk ends without one.
[[nodiscard]] const PowerBoxInfo* pick(std::span<const PowerBoxInfo> table, int r);

} // namespace power_box

class PowerBoxMgr {
public:
    static PowerBoxMgr* getInstance();

    // A weighted draw. Should the walk find no row, the first row is stored as the box in
    // progress and returned.
    PowerBoxInfo getRandomPowerBoxInfo();
    // The first row with that id; a weighted draw when none has it.
    PowerBoxInfo getPowerBoxInfo(int id);

    [[nodiscard]] const std::vector<PowerBoxInfo>& table() const { return mTable; }
    [[nodiscard]] int totalWeight() const { return mTotalWeight; }

    PowerBoxMgr(const PowerBoxMgr&) = delete;
    PowerBoxMgr& operator=(const PowerBoxMgr&) = delete;

private:
    PowerBoxMgr();
    void recomputeTotalWeight();

    std::vector<PowerBoxInfo> mTable;
    int mTotalWeight = 0;
};
