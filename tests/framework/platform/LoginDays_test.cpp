// The login days of the first week as the real desktop Java side logs them: the same
// install started on several days, twice on one of them, sends "first_login_3" to
// "first_login_5" on its third to fifth distinct days and nothing on the others.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "PlatformJvm.h"
#include "TempFolder.h"

namespace platformtest {
namespace {

namespace fs = std::filesystem;
using korvane::test::Date;
using korvane::test::GameHarness;
using korvane::test::HarnessOptions;

// The login events of one start on `day` of June 2024, the install as `from` left it
// (empty: a fresh one); what the start leaves is kept in `to`.
std::vector<std::string> loginEventsOf(int day, const std::string& from, const std::string& to)
{
    HarnessOptions options;
    options.restoreFrom = from;
    options.date = Date{2024, 6, day, 12, 0, 0};
    std::vector<std::string> logins;
    {
        GameHarness game(options);
        EXPECT_TRUE(game.started());
        game.frames(2);
        for (const std::string& line : takeEvents())
            if (line.rfind("first_login_", 0) == 0)
                logins.push_back(line);
        fs::remove_all(to);
        fs::copy(game.writableDir(), to, fs::copy_options::recursive);
    }
    return logins;
}

TEST(LoginDaysTest, TheThirdToFifthDistinctDaysOfTheFirstWeekEachSendTheirEvent)
{
    PlatformJvm::env();
    takeEvents();
    const korvane::test::TempFolder folder;
    const fs::path scratch = folder.root();
    struct Start {
        int day;
        std::vector<std::string> sent;
    };
    const Start starts[] = {
        {10, {}},
        {10, {}},
        {11, {}},
        {12, {"first_login_3"}},
        {12, {}},
        {13, {"first_login_4"}},
        {14, {"first_login_5"}},
        {15, {}},
    };
    std::string from;
    int index = 0;
    for (const Start& start : starts) {
        const std::string to = (scratch / std::to_string(index++)).string();
        EXPECT_EQ(loginEventsOf(start.day, from, to), start.sent)
            << "start " << index << ", June " << start.day;
        from = to;
    }
}

} // namespace
} // namespace platformtest
