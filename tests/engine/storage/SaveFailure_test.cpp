/*
 * Checks that repeated save failures are logged once per row, where a row is a run of failures
 * ended by a good write. LogCapture collects the log lines that SaveFailure::note() produces, and
 * the tests count them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "LogCapture.h"
#include "core/Log.h"
#include "storage/SaveFailure.h"

namespace k2d {
namespace {

using korvane::test::LogCapture;

TEST(SaveFailureTest, OnlyTheFirstFailureOfARowIsLoggedAsAnError)
{
    const LogCapture said;
    SaveFailure failure;
    // note() hands back the success flag it was given, so a caller can pass a write's result
    // straight through it.
    EXPECT_TRUE(failure.note(true, "Saves", "never said"));
    EXPECT_TRUE(LogCapture::lines().empty()) << "a good write says nothing";

    EXPECT_FALSE(failure.note(false, "Saves", "the %s could not be saved to %s", "game", "/data/save"));
    EXPECT_TRUE(failure.failing());
    EXPECT_FALSE(failure.note(false, "Saves", "the %s could not be saved to %s", "game", "/data/save"));
    std::vector<LogCapture::Line> lines = LogCapture::lines();
    ASSERT_EQ(lines.size(), 1u) << "the row's later failures are quiet";
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_EQ(lines[0].tag, "Saves");
    EXPECT_EQ(lines[0].message, "the game could not be saved to /data/save");

    EXPECT_TRUE(failure.note(true, "Saves", "never said"));
    EXPECT_FALSE(failure.failing()) << "a good write ends the row";
    // The good write reset the state, so this failure is logged again and the total becomes 2.
    failure.note(false, "Saves", "a new row");
    lines = LogCapture::lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].message, "a new row");
}

TEST(SaveFailureTest, EachFileKeepsItsOwnRow)
{
    const LogCapture said;
    SaveFailure game, settings;
    game.note(false, "Game", "game");
    settings.note(false, "Settings", "settings");
    game.note(false, "Game", "game");
    // Three failures give two lines: the first of each object is logged, and the second one of
    // game is quiet although settings failed in between.
    EXPECT_EQ(LogCapture::lines().size(), 2u);
}

} // namespace
} // namespace k2d
