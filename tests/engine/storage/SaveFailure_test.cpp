#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/Log.h"
#include "storage/SaveFailure.h"

namespace k2d {
namespace {

struct Line {
    LogLevel level;
    std::string tag, message;
};
std::vector<Line> gLines;

// The lines said while it lives, with their level and tag.
class Said {
public:
    Said()
    {
        gLines.clear();
        setLogSink([](LogLevel level, std::string_view tag, std::string_view message) {
            gLines.push_back({level, std::string(tag), std::string(message)});
        });
    }
    ~Said() { setLogSink(nullptr); }
    Said(const Said&) = delete;
    Said& operator=(const Said&) = delete;
};

TEST(SaveFailureTest, OnlyTheFirstFailureOfARowIsLoggedAsAnError)
{
    const Said said;
    SaveFailure failure;
    EXPECT_TRUE(failure.note(true, "Saves", "never said"));
    EXPECT_TRUE(gLines.empty()) << "a good write says nothing";

    EXPECT_FALSE(failure.note(false, "Saves", "the %s could not be saved to %s", "game", "/data/save"));
    EXPECT_TRUE(failure.failing());
    EXPECT_FALSE(failure.note(false, "Saves", "the %s could not be saved to %s", "game", "/data/save"));
    ASSERT_EQ(gLines.size(), 1u) << "the row's later failures are quiet";
    EXPECT_EQ(gLines[0].level, LogLevel::Error);
    EXPECT_EQ(gLines[0].tag, "Saves");
    EXPECT_EQ(gLines[0].message, "the game could not be saved to /data/save");

    EXPECT_TRUE(failure.note(true, "Saves", "never said"));
    EXPECT_FALSE(failure.failing()) << "a good write ends the row";
    failure.note(false, "Saves", "a new row");
    ASSERT_EQ(gLines.size(), 2u);
    EXPECT_EQ(gLines[1].message, "a new row");
}

TEST(SaveFailureTest, EachFileKeepsItsOwnRow)
{
    const Said said;
    SaveFailure game, settings;
    game.note(false, "Game", "game");
    settings.note(false, "Settings", "settings");
    game.note(false, "Game", "game");
    EXPECT_EQ(gLines.size(), 2u);
}

} // namespace
} // namespace k2d
