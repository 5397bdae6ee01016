/*
 * Draws boxes by weight: the constructor copies the built-in table and sums its weights, and a
 * draw takes a number from 1 to that sum and lets pick find its row.
 */
#include "game/play/PowerBoxMgr.h"

#include <array>

#include "app/GameData.h"
#include "core/Random.h"

namespace {

// One kind today: ten stars open a box of one rotate power.
constexpr std::array<PowerBoxInfo, 1> kBoxes{{
    {.id = 1, .weight = 100, .starsNeeded = 10, .powerKind = PowerBoxInfo::kRotatePower, .powerCount = 1},
}};

} // namespace

namespace power_box {

const PowerBoxInfo* pick(std::span<const PowerBoxInfo> table, int r)
{
    for (const PowerBoxInfo& box : table) {
        // With weights 30 and 70, r = 30 takes the first row; r = 31 becomes 1 and takes the
        // second, so a row gets as many values of r as its weight.
        if (box.weight >= r)
            return &box;
        r -= box.weight;
    }
    return nullptr;
}

} // namespace power_box

PowerBoxMgr* PowerBoxMgr::getInstance()
{
    static PowerBoxMgr* const instance = new PowerBoxMgr();
    return instance;
}

PowerBoxMgr::PowerBoxMgr() : mTable(kBoxes.begin(), kBoxes.end())
{
    recomputeTotalWeight();
}

void PowerBoxMgr::recomputeTotalWeight()
{
    mTotalWeight = 0;
    for (const PowerBoxInfo& box : mTable)
        mTotalWeight += box.weight;
}

PowerBoxInfo PowerBoxMgr::getRandomPowerBoxInfo()
{
    // Leaves before the draw, whose range would be 1 to 0; the zeroed box has a kind that grants
    // nothing.
    if (mTable.empty())
        return {};
    const int r = k2d::Random::intRange(1, mTotalWeight);
    if (const PowerBoxInfo* box = power_box::pick(mTable, r))
        return *box;
    GameData::getInstance()->setUsedPowerBoxId(mTable.front().id);
    return mTable.front();
}

PowerBoxInfo PowerBoxMgr::getPowerBoxInfo(int id)
{
    for (const PowerBoxInfo& box : mTable) {
        if (box.id == id)
            return box;
    }
    return getRandomPowerBoxInfo();
}
