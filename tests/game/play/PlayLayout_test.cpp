// Where the play screen's parts go, for the window shapes a phone can have.
#include <gtest/gtest.h>

#include "game/play/PlayLayout.h"

namespace {

struct Case {
    const char* name;
    k2d::Size window;
    float margin;
    bool challenge;
    ClassicLayout expect;
};

// Worked by hand from the layout's rules: H0 = 0.852 H, B = (M + 0.2 H + H0) / 2 - 10
// (+10 wide), S = B + 355 + (T - B - 355) / 2 - 10, P = m + t + (B - m - t - 324.5) / 2 - 12.
const Case kCases[] = {
    // 720 x 1280 is wider than 1 : 2, so it takes the wide branch.
    {"design screen",
     {720, 1280},
     128,
     false,
     {true, 737.28f, 108, 206, 1140.56f, 1140.56f, 1106.42f, 351.39f}},
    // Exactly 1 : 2 is still narrow.
    {"half as wide as high",
     {640, 1280},
     128,
     false,
     {false, 727.28f, 168, 156, 1090.56f, 1090.56f, 1076.42f, 351.39f}},
    {"tall phone", {720, 1600}, 160, false, {false, 911.6f, 200, 220, 1363.2f, 1363.2f, 1304.9f, 491.55f}},
    {"tablet", {1024, 1280}, 128, false, {true, 737.28f, 108, 206, 1140.56f, 1140.56f, 1106.42f, 351.39f}},
    // A challenge bar rests 40 units lower; nothing else moves.
    {"challenge", {720, 1280}, 128, true, {true, 737.28f, 108, 206, 1140.56f, 1100.56f, 1106.42f, 351.39f}},
};

} // namespace

TEST(PlayLayout, PartsStandWhereTheWindowShapeSays)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const ClassicLayout got = play_layout::classicLayout(c.window, c.margin, c.challenge);
        EXPECT_EQ(got.wide, c.expect.wide);
        EXPECT_NEAR(got.boardY, c.expect.boardY, 0.01);
        EXPECT_NEAR(got.trayBottom, c.expect.trayBottom, 0.01);
        EXPECT_NEAR(got.trayHeight, c.expect.trayHeight, 0.01);
        EXPECT_NEAR(got.topLine, c.expect.topLine, 0.01);
        EXPECT_NEAR(got.topRestY, c.expect.topRestY, 0.01);
        EXPECT_NEAR(got.starBarY, c.expect.starBarY, 0.01);
        EXPECT_NEAR(got.powersBarY, c.expect.powersBarY, 0.01);
    }
}

TEST(PlayLayout, TheBoardClearsTheTrayAndTheTopBarOnEveryShape)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const ClassicLayout got = play_layout::classicLayout(c.window, c.margin, c.challenge);
        EXPECT_GT(got.boardY - play_layout::kBoardHalf, got.trayBottom + got.trayHeight);
        EXPECT_LT(got.boardY + play_layout::kBoardHalf, got.topRestY);
        EXPECT_LE(got.topRestY + play_layout::kTopBarHeight, c.window.height);
    }
}
