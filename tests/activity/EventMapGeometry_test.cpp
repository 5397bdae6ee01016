// Where the event map scrolls to put a level in the middle of the window: the level just
// won while its completion plays, the start row's levels, odd and even levels, rows of
// pictures below, and the scroll range holding the offset at either end. The figures are
// those the tab has always scrolled to.
#include <gtest/gtest.h>

#include "activity/EventMapGeometry.h"

namespace korvane::test {
namespace {

struct CentringCase {
    int currentLevel;
    bool justWon;
    int picturesBelow;
    float windowHeight;
    float minOffset;
    float maxOffset;
    float offset;
};

TEST(EventMapCentring, PutsTheLevelInTheMiddleWithinTheScrollRange)
{
    const CentringCase cases[] = {
        {0, false, 0, 1280.f, -20000.f, 0.f, 0.f}, // the start row sits below the middle
        {1, false, 1, 1280.f, -20000.f, 500.f, 143.f},
        {2, true, 1, 1280.f, -20000.f, 0.f, 0.f}, // level 1 while level 2's completion plays
        {2, false, 1, 1280.f, -20000.f, 0.f, -277.700012f},
        {3, false, 1, 1280.f, -20000.f, 0.f, -344.399963f},
        {7, true, 1, 1280.f, -20000.f, 0.f, -771.700073f},
        {11, false, 2, 1280.f, -20000.f, 0.f, -1439.40015f},
        {12, true, 2, 1280.f, -20000.f, 0.f, -1439.40015f}, // 11 again, from the win of 12
        {40, false, 4, 1600.f, -20000.f, 0.f, -5131.7002f},
        {80, false, 7, 1280.f, -20000.f, 0.f, -10552.7002f},
        {81, true, 7, 1280.f, -20000.f, 0.f, -10552.7002f},
        {81, false, 7, 1280.f, -9000.f, 0.f, -9000.f}, // the top of the map
        {2, false, 1, 2400.f, -20000.f, 0.f, 0.f},     // a tall window: the bottom of the map
    };
    for (const CentringCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.currentLevel << (c.justWon ? " just won" : "")
                                        << ", window " << c.windowHeight);
        const event_map::Centring in{.level = event_map::levelToCentre(c.currentLevel, c.justWon),
                                     .picturesBelow = c.picturesBelow,
                                     .windowHeight = c.windowHeight,
                                     .minOffset = c.minOffset,
                                     .maxOffset = c.maxOffset};
        EXPECT_FLOAT_EQ(event_map::centredOffset(in), c.offset);
    }
}

} // namespace
} // namespace korvane::test
