// The top bar of an event level with a score goal: points counted on from the last count
// rather than from the number on screen, a bar and number that stop at the goal, the
// finish half a second after the bar arrives, the same finish from a layout that has no
// bar, and a goal of nothing that no score reaches, on the bar or in the level's state;
// a won level reaches its finish and result when the window's size changes on the way, and
// when its bar stood at the goal already.

#include <gtest/gtest.h>

#include "../EventFixture.h"
#include <filesystem>
#include <fstream>
#include <string>

#include "activity/ActivityGameTop.h"
#include "activity/EventStateBlock.h"
#include "core/NotificationCenter.h"
#include "framework/helper/CCInfo.h"
#include "framework/helper/CSBManager.h"
#include "game/board/GameNotify.h"
#include "storage/FileUtils.h"
#include "widgets/LoadingBar.h"
#include "widgets/TextBMFont.h"

namespace korvane::test {
namespace {

constexpr int kEvent = 63;

ActivityGameTop* topBar()
{
    return dynamic_cast<ActivityGameTop*>(GameLayerData::getIntance()->getCurTopBoard());
}

// The layout's text without the node of that name: the object that holds its
// `"name": "..."`, and the comma that parted it from the next node.
std::string withoutNode(const std::string& text, const std::string& name)
{
    const std::string value = "\"" + name + "\"";
    for (size_t at = text.find(value); at != std::string::npos; at = text.find(value, at + 1)) {
        size_t key = at;
        while (key > 0 && (text[key - 1] == ' ' || text[key - 1] == ':'))
            --key;
        if (key < 6 || text.compare(key - 6, 6, "\"name\"") != 0)
            continue;
        const size_t open = text.rfind('{', at);
        size_t close = open;
        for (int depth = 0; close < text.size(); ++close) {
            depth += text[close] == '{' ? 1 : text[close] == '}' ? -1 : 0;
            if (depth == 0)
                break;
        }
        size_t end = close + 1;
        while (end < text.size() && (text[end] == ' ' || text[end] == '\n'))
            ++end;
        if (end < text.size() && text[end] == ',')
            ++end;
        return text.substr(0, open) + text.substr(end);
    }
    return text;
}

void score(int points)
{
    CCInfo info(points);
    k2d::NotificationCenter::getInstance().postNotification(kMsgAddScore, &info);
}

class EventScoreGoal : public EventBoardTest {
protected:
    void SetUp() override
    {
        EventBoardTest::SetUp();
        writeEvent(game, kEvent,
                   {{.id = 1, .mode = 1, .scoreGoal = 300},
                    {.id = 2, .mode = 1, .scoreGoal = 0, .fixed = {kSingle}}});
    }
    ActivityGameTop* play(int level)
    {
        useEvent(kEvent, level);
        startLevel(game, level);
        return topBar();
    }
};

TEST_F(EventScoreGoal, AnOvershootStopsAtTheGoalAndTheFinishFollowsTheBar)
{
    ActivityGameTop* top = play(1);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->getCurrType(), kGameTopScore);
    auto* number = top->getMapNode<k2d::TextBMFont>("bar/cursor/num");
    auto* bar = top->getMapNode<k2d::LoadingBar>("bar");
    ASSERT_NE(number, nullptr);
    ASSERT_NE(bar, nullptr);

    score(200);
    game.advance(0.3); // the first count is still running on screen
    score(250);
    const _GameTopData& goal = top->getTargets().at(0);
    EXPECT_EQ(goal.shown, 200) << "the second count starts from the points before it";
    EXPECT_EQ(goal.collected, 450);
    EXPECT_TRUE(top->getIsSuccess());

    // 100 points left to show take 1.6 s, capped at 1 s; then half a second to the finish.
    game.advance(1.2);
    EXPECT_EQ(number->getString(), "300") << "the number stops at the goal";
    EXPECT_FLOAT_EQ(bar->getPercent(), 100.f) << "a full bar";
    EXPECT_EQ(topDialog(game, "ActivityFinishDialog"), nullptr);
    game.advance(0.5);
    EXPECT_NE(topDialog(game, "ActivityFinishDialog"), nullptr);
}

TEST_F(EventScoreGoal, ALayoutWithoutABarStillLeadsTheWonLevelToItsFinish)
{
    // The score layout with its bar left out, as a downloaded layout may be.
    const std::string layout = "ui/activity/ACT_GameTop1.csb";
    k2d::FileUtils& files = k2d::FileUtils::getInstance();
    const std::string packaged = files.getStringFromFile(layout);
    const std::string barless = withoutNode(packaged, "bar");
    ASSERT_NE(barless, packaged);
    std::filesystem::create_directories(game.writableDir() + "ui/activity");
    ASSERT_TRUE(files.writeStringToFile(barless, game.writableDir() + layout));
    ASSERT_TRUE(CSBManager::getInstance()->loadData(layout));

    ActivityGameTop* top = play(1);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getMapNode("bar"), nullptr);
    score(200);
    score(250);
    EXPECT_TRUE(top->getIsSuccess());
    // The count of the last 100 points takes its second, then the half second.
    game.advance(1.4);
    EXPECT_EQ(topDialog(game, "ActivityFinishDialog"), nullptr);
    game.advance(0.2);
    EXPECT_NE(topDialog(game, "ActivityFinishDialog"), nullptr);

    files.removeFile(game.writableDir() + layout);
    EXPECT_TRUE(CSBManager::getInstance()->loadData(layout));
}

TEST_F(EventScoreGoal, AGoalOfNothingIsNeverReachedByScore)
{
    ActivityGameTop* top = play(2);
    ASSERT_NE(top, nullptr);
    // A real move: the level's state counts its points as the bar does, and goes on
    // saving the level, which stays the one to play.
    ASSERT_TRUE(dropOn(game, 0, {{0, 0}}));
    ActivityGameData* run = ActivityGameData::getInstance();
    EXPECT_GT(run->getTargetCache(0), 0);
    EXPECT_TRUE(run->hasCache());
    score(500);
    game.advance(2.0);
    EXPECT_FALSE(top->getIsSuccess());
    EXPECT_EQ(ActivityConfigMgr::getInstance()->getCurActivityLevel(), 2);
    EXPECT_EQ(topDialog(game, "ActivityFinishDialog"), nullptr);
}

// A level saved under one record and resumed under another (the event's content changed
// while the level was kept) is won by the run's count of the saved targets, which the bar,
// built from the new record, never sees. The level still reaches its finish, so the screen
// does not stand with the game over and both back roads silent.
TEST_F(EventScoreGoal, AResumedLevelTheRunCountsAsWonStillLeadsToItsFinish)
{
    writeEvent(game, kEvent, {{.id = 1, .mode = 2, .targets = {{3, 1, 2}}}});
    EventStateBlock saved;
    saved.activityId = kEvent;
    saved.level = 1;
    saved.mode = 2;
    saved.targetIds = {5, 0, 0};
    saved.slotType = {-1, -1, -1, -1};
    const auto bytes = saved.toBytes();
    std::ofstream(game.writableDir() + ActivityGameData::kSaveFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    useEvent(kEvent, 1);
    ActivityGameData* run = ActivityGameData::getInstance();
    run->loadCache();
    ASSERT_TRUE(run->hasCache());
    run->gameInit(1);
    SceneManager::getInstance().gotoScene(kSceneEventGame, true);
    game.advance(2.6);
    ActivityGameTop* top = topBar();
    ASSERT_NE(top, nullptr);

    run->addTargetCache(5, 2); // the board collects the saved level's targets
    ASSERT_EQ(run->getGameResult(), ActivityGameData::kWon);
    EXPECT_FALSE(top->getIsSuccess());
    k2d::NotificationCenter::getInstance().postNotification(kMsgGameOver); // no piece fits
    game.advance(4.0);
    EXPECT_TRUE(top->getIsSuccess());
    EXPECT_NE(topDialog(game, "ActivityFinishDialog"), nullptr);
}

// A new window size builds the play screen again: the screen of a won level, whose finish
// and result were still on their way, goes on to them rather than standing with the game
// over, the level won and both back roads silent.
TEST_F(EventScoreGoal, AWonLevelReachesItsResultWhenTheWindowChangesOnTheWay)
{
    const struct {
        const char* when;
        double after; // seconds after the winning drop
    } cases[] = {{"while the bar counts", 0.3}, {"while the finish shows", 2.2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        writeEvent(game, kEvent,
                   {{.id = 1, .mode = 1, .scoreGoal = 10, .fixed = {kSingle, kSingle, kSingle}},
                    {.id = 2, .mode = 1, .scoreGoal = 800, .fixed = {kSingle, kSingle, kSingle}}});
        play(1);
        ASSERT_TRUE(dropOn(game, 0, {{0, 0}}));
        game.advance(c.after);
        ASSERT_EQ(ActivityGameData::getInstance()->getGameResult(), ActivityGameData::kWon);
        ASSERT_TRUE(game.resize(600, 900));
        game.frames(1);
        bool finished = false;
        for (int step = 0; step < 160 && !topDialog(game, "ActivityOverDialog"); ++step) {
            game.advance(0.05);
            finished = finished || topDialog(game, "ActivityFinishDialog") != nullptr;
        }
        EXPECT_TRUE(finished);
        EXPECT_NE(topDialog(game, "ActivityOverDialog"), nullptr);
        ASSERT_TRUE(game.resize(432, 768));
        game.frames(1);
    }
}

// A level saved with more points than its record now asks for (the event's content changed
// while it was kept) starts with a full bar, which runs no count: the next points still end
// it with its finish.
TEST_F(EventScoreGoal, ABarAlreadyAtItsGoalStillLeadsTheWinToTheFinish)
{
    writeEvent(game, kEvent, {{.id = 1, .mode = 1, .scoreGoal = 800, .fixed = {kSingle, kSingle, kSingle}}});
    EventStateBlock saved;
    saved.activityId = kEvent;
    saved.level = 1;
    saved.mode = 1;
    saved.score = 1010;
    saved.slotType = {-1, -1, -1, -1};
    const auto bytes = saved.toBytes();
    std::ofstream(game.writableDir() + ActivityGameData::kSaveFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    useEvent(kEvent, 1);
    ActivityGameData* run = ActivityGameData::getInstance();
    run->loadCache();
    ASSERT_TRUE(run->hasCache());
    run->gameInit(1);
    SceneManager::getInstance().gotoScene(kSceneEventGame, true);
    game.advance(2.6);
    ActivityGameTop* top = topBar();
    ASSERT_NE(top, nullptr);
    ASSERT_FALSE(top->getIsSuccess());

    ASSERT_TRUE(dropOn(game, 0, {{0, 0}}));
    game.advance(1.0);
    EXPECT_TRUE(top->getIsSuccess());
    EXPECT_NE(topDialog(game, "ActivityFinishDialog"), nullptr);
}

} // namespace
} // namespace korvane::test
