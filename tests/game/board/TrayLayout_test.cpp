// Where the tray's slots and its parking slot stand, for the tray the play screens make.
#include <gtest/gtest.h>

#include "game/board/TrayLayout.h"
#include "game/play/PlayLayout.h"

// Worked by hand from the layout's rules for the 666-unit tray: margin e = 0.13 W, slot
// f = (W - 185 - 2e) / 2, piece i at e + i f, its band to e + i f + f / 2, the parking slot
// at 0.862 W; everything at half the tray's height.
TEST(TrayLayout, SlotsShareWhatTheMarginsAndTheParkingSlotLeave)
{
    constexpr float kCentres[] = {86.58f, 240.5f, 394.42f};
    constexpr float kBandEnds[] = {163.54f, 317.46f, 471.38f};
    for (const float height : {206.f, 220.f}) {
        SCOPED_TRACE(height);
        const k2d::Size tray{play_layout::kTrayWidth, height};
        const auto slots = tray_layout::slots(tray);
        ASSERT_EQ(slots.size(), size_t(tray_layout::kSlots));
        for (int i = 0; i < tray_layout::kSlots; ++i) {
            const _Vec2Info& slot = slots.at(i);
            EXPECT_NEAR(slot.centre.x, kCentres[i], 0.01f) << "slot " << i;
            EXPECT_NEAR(slot.right, kBandEnds[i], 0.01f) << "slot " << i;
            EXPECT_FLOAT_EQ(slot.centre.y, height / 2);
            // A touch on a piece belongs to that piece's slot, not to the next one's.
            if (i + 1 < tray_layout::kSlots) {
                EXPECT_LT(slot.right, slots.at(i + 1).centre.x);
            }
        }
        const k2d::Vec2 station = tray_layout::stationPosition(tray);
        EXPECT_NEAR(station.x, 574.09f, 0.01f);
        EXPECT_FLOAT_EQ(station.y, height / 2);
    }
}
