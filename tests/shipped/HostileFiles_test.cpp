// Hostile files: each file of a returning player's writable directory in turn is damaged in
// each of the seven ways a file is found damaged (emptied, cut to half, bytes flipped, all
// 0xFF, 50 MB, a folder in its place, a link in its place), and the game is started again on
// it in a process of its own. It must start, show the hub (never the tutorial again), and
// every other file's data must be what it was. The settings store has a last good copy, so
// damage to either of its two files costs nothing at all; the store lost with its copy costs
// only what the store alone held.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../support/FileDamage.h"
#include "Bot.h"
#include "ChildProcess.h"
#include "InstallSteps.h"
#include "TempFolder.h"
#include "activity/ActivityConfigMgr.h"
#include "activity/ActivityGameData.h"
#include "app/GameData.h"
#include "challenge/DailyChallengeMgr.h"
#include "framework/ui/DialogMgr.h"
#include "game/board/GameLayerData.h"
#include "home/SignInManager.h"

namespace fs = std::filesystem;
using namespace korvane::test;
using namespace std::chrono_literals;

namespace {

constexpr auto kStartTimeout = 120s;
constexpr double kSplashSeconds = 4.0;
constexpr const char* kLevelDay = "2024,6,14";
constexpr int kClassicMoves = 4;
constexpr const char* kLevelFile = "ChallengeLevel20240614.data";
constexpr const char* kLinkText = "a file outside the game's folder\n";

// What one start finds of each file's data, one line a fact, named by the file it comes
// from: "file fact value".
using Facts = std::map<std::string, std::string>;

void fact(int fd, const std::string& file, const std::string& name, const std::string& value)
{
    ChildProcess::report(fd, "fact " + file + " " + name + " " + value);
}

// A returning player's start: the splash, then what the game holds of each file.
int inspect(int fd, const std::string& install)
{
    GameHarness game(restarting(install));
    // The start ends as if killed, so its writable directory is removed by the parent.
    ChildProcess::report(fd, "dir " + game.writableDir());
    if (!game.started()) {
        ChildProcess::report(fd, "error the game did not start");
        return 1;
    }
    game.advance(kSplashSeconds);
    fact(fd, "screen", "hub", game.find("HomeLayer") ? "yes" : "no");
    GameData* data = GameData::getInstance();
    fact(fd, "settings.txt", "rotate", std::to_string(data->getRotateNum()));
    fact(fd, "settings.txt", "played", std::to_string(data->getGamePlayedTimes()));
    GameLayerData* registry = GameLayerData::getIntance();
    fact(fd, GameLayerData::kSaveFile, "score", std::to_string(registry->getSavedGameScore()));
    DailyChallengeMgr* challenge = DailyChallengeMgr::getInstance();
    std::ostringstream progress;
    progress << challenge->isFinish("2024,6,1") << "/" << challenge->getClgLevelPercent("2024,6,2");
    fact(fd, "ChallengeSave.data", "progress", progress.str());
    const bool level = challenge->toLoad(kLevelDay) && challenge->hasCache();
    fact(fd, kLevelFile, "level",
         level ? std::to_string(challenge->getLevelCache()->score) + "/" +
                     std::to_string(challenge->getLevelCache()->nextTypes.at(0))
               : "none");
    fact(fd, ActivityGameData::kSaveFile, "saved",
         ActivityGameData::getInstance()->hasCache() ? "yes" : "no");
    fact(fd, kSignInFile, "free", std::to_string(SignInManager::getInstance()->getFreeStage()));
    game.frames(2);
    endAsKilled(0);
}

// The start after the tutorial in which the player plays a few classic moves, claims a sign-in gift, plays
// two days of the challenge (one left with a game in progress) and starts an event level.
int populate(int fd, const std::string& install)
{
    GameHarness game(restarting(install));
    if (!enterClassicOrReport(game, fd))
        return 1;
    Bot bot(game, Bot::Policy::LookAhead, 7);
    for (int move = 0; move < kClassicMoves; ++move) {
        bot.play(bot.choose());
        game.advance(0.5);
    }
    SignInManager::getInstance()->toSignIn(0);
    DailyChallengeMgr* challenge = DailyChallengeMgr::getInstance();
    challenge->updateChallengeCache(2024, 6, 1, 1.f);
    challenge->updateChallengeCache(2024, 6, 2, 0.5f);
    challenge->saveChallengeCache();
    if (!challenge->toLoad(kLevelDay))
        return 1;
    ChallengeInfo* level = challenge->getLevelCache();
    level->score = 420;
    level->nextTypes = {7, -1, 2};
    level->nextFileNums = {3, -1, 4};
    challenge->saveLevelCache();
    ActivityGameData* event = ActivityGameData::getInstance();
    event->gameInit(ActivityConfigMgr::getInstance()->getCurActivityLevel());
    event->addTargetCache(0, 10);
    event->gameSave();
    game.frames(2);
    ChildProcess::report(fd, "dir " + game.writableDir());
    endAsKilled(0);
}

struct Start {
    Facts facts;
    std::string dir;
    int status = -1;
    std::string said;
};

Start runChild(const std::function<int(int)>& body)
{
    Start start;
    ChildProcess child(body);
    while (auto line = child.nextLine(ChildProcess::Clock::now() + kStartTimeout)) {
        if (line->size() > 2 && (*line)[1] == '/')
            continue; // the game's log
        std::istringstream words(*line);
        std::string word, file, name, value;
        words >> word;
        if (word == "fact") {
            words >> file >> name;
            std::getline(words >> std::ws, value);
            start.facts[file + " " + name] = value;
        } else if (word == "dir") {
            words >> start.dir;
        } else {
            start.said += *line + "\n";
        }
    }
    start.status = child.wait();
    return start;
}

class HostileFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        const FirstStartRun first = runFirstStart(kStartTimeout);
        ASSERT_TRUE(first.saidDir()) << (first.line ? *first.line : "the first start said nothing");
        ASSERT_EQ(first.status, 0);
        const std::string tutorialDir = first.dir();
        const Start populated = runChild([&](int fd) { return populate(fd, tutorialDir); });
        fs::remove_all(tutorialDir);
        ASSERT_EQ(populated.status, 0) << populated.said;
        fs::copy(populated.dir, install(), fs::copy_options::recursive);
        fs::remove_all(populated.dir);
        std::ofstream(outside()) << kLinkText;
    }
    [[nodiscard]] std::string install() const { return (base_ / "install").string(); }
    [[nodiscard]] std::string outside() const { return (base_ / "outside.txt").string(); }

    // A start on a copy of the install changed by `change`; its facts.
    Start startOn(const std::function<void(const fs::path&)>& change)
    {
        const fs::path copy = base_ / "case";
        fs::remove_all(copy);
        fs::copy(install(), copy, fs::copy_options::recursive);
        change(copy);
        Start start = runChild([&](int fd) { return inspect(fd, copy.string()); });
        fs::remove_all(start.dir);
        fs::remove_all(copy);
        return start;
    }

    const TempFolder folder_;
    const fs::path base_ = folder_.root();
};

TEST_F(HostileFiles, EachDamagedFileCostsOnlyItsOwnData)
{
    const Start sound = startOn([](const fs::path&) {});
    ASSERT_EQ(sound.status, 0) << sound.said;
    const Facts& baseline = sound.facts;
    EXPECT_EQ(baseline.at("screen hub"), "yes");
    EXPECT_GT(std::stoi(baseline.at("SaveGame.data score")), 0) << "a classic game is saved";
    EXPECT_EQ(baseline.at("ChallengeSave.data progress"), "1/0.5");
    EXPECT_EQ(baseline.at(std::string(kLevelFile) + " level"), "420/7");
    EXPECT_EQ(baseline.at("EventSave.data saved"), "yes");
    EXPECT_EQ(baseline.at("SignInSave.data free"), "1");

    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(install()))
        if (entry.is_regular_file())
            files.push_back(entry.path().filename().string());
    ASSERT_GE(files.size(), 7u) << "every kind of file is there";
    int starts = 0;
    for (const std::string& file : files) {
        // A damaged half of the settings store costs nothing: the other half stands in.
        const bool settings = file.rfind("settings.txt", 0) == 0;
        for (const Damage damage : kEveryDamage) {
            SCOPED_TRACE(file + ", " + nameOf(damage));
            const Start start =
                startOn([&](const fs::path& dir) { damageFile(dir / file, damage, outside()); });
            ++starts;
            ASSERT_EQ(start.status, 0) << start.said;
            EXPECT_EQ(start.facts.at("screen hub"), "yes") << "the hub, never the tutorial again";
            for (const auto& [key, value] : baseline) {
                if (!settings && key.rfind(file + " ", 0) == 0)
                    continue;
                EXPECT_EQ(start.facts.at(key), value) << key;
            }
            std::ifstream target(outside());
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), kLinkText)
                << "nothing was written through a link";
        }
    }
    std::printf("hostile files: %d starts on %zu files\n", starts, files.size());
}

// The settings store and its copy both gone: the saves still show a player past the
// tutorial, so the tutorial does not come back over them, and every save is kept.
TEST_F(HostileFiles, AStoreLostWithItsCopyKeepsEverySave)
{
    const Start sound = startOn([](const fs::path&) {});
    ASSERT_EQ(sound.status, 0) << sound.said;
    const Start lost = startOn([](const fs::path& dir) {
        fs::remove(dir / "settings.txt");
        fs::remove(dir / "settings.txt.last");
    });
    ASSERT_EQ(lost.status, 0) << lost.said;
    EXPECT_EQ(lost.facts.at("screen hub"), "yes");
    for (const auto& [key, value] : sound.facts) {
        if (key.rfind("settings.txt ", 0) == 0)
            continue; // held by the store alone
        EXPECT_EQ(lost.facts.at(key), value) << key;
    }
}

} // namespace
