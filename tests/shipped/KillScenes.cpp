/*
 * Plays one scene of the game in a child process until that process is killed, telling its
 * progress line by line on a file descriptor. playUntilKilled starts the game on an install, leads
 * it to the scene and hands over to the loop for moves, tutorial steps or sign-in claims. Each
 * loop says "moving" before an action and "moved" after it, so whoever reads the lines knows
 * whether a kill fell inside an action and which state was last reported. When nothing is left to
 * play, the loops end in idle, which does not return.
 */
#include "KillScenes.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "../activity/EventFixture.h"
#include "../challenge/ChallengeFixture.h"
#include "BoardPicture.h"
#include "Bot.h"
#include "ChildProcess.h"
#include "InstallSteps.h"
#include "NodePath.h"
#include "app/GameData.h"
#include "core/Clock.h"
#include "framework/ui/BasicDialog.h"
#include "framework/ui/DialogMgr.h"
#include "game/board/Cell.h"
#include "game/board/GameBoardBase.h"
#include "game/board/GameLayerData.h"
#include "game/board/Grid.h"
#include "game/board/TouchBoard.h"
#include "home/HomeLayer.h"
#include "home/SignInDialog.h"
#include "home/SignInManager.h"
#include "home/SignInRecord.h"
#include "storage/FileUtils.h"
#include "storage/UserDefault.h"

namespace korvane::test {

namespace {

constexpr int kPopUpsAtMost = 3;
// A game's moves are played until the kill; a game that ends is left on its last screen.
constexpr int kMovesAtMost = 100000;
// An event level's goals fly into its bar before the board takes a piece.
constexpr double kEventStartSeconds = 2.6;
constexpr const char* kFirstEventOffered = "1-1-1-240101-991231";
constexpr double kSignInOpenSeconds = 0.4;
constexpr int kClaimsAtMost = 6;
// The idle start's frame and its real pause: the kill comes within seconds.
constexpr auto kIdlePause = std::chrono::milliseconds(5);

// Borrows the descriptor and does not close it.
class Reporter {
public:
    explicit Reporter(int fd) : fd_(fd) {}
    void operator()(const std::string& line) const { ChildProcess::report(fd_, line); }
    // Reports the game's own clock, which claimSignIns can have moved ahead of real time.
    void clock() const { (*this)("clock " + std::to_string(k2d::Clock::now())); }

private:
    int fd_;
};

[[noreturn]] void idle(GameHarness& game, const Reporter& say)
{
    // The time goes out before "idle", so a reader that stops at "idle" already has it.
    say.clock();
    say("idle");
    // Frames keep running so that the kill meets a live game; the pause keeps the loop from taking
    // a whole processor.
    for (;;) {
        game.frames(1);
        std::this_thread::sleep_for(kIdlePause);
    }
}

// Returns the exit status, so a caller can report and leave in one statement.
int failed(const Reporter& say, const std::string& why)
{
    say("error " + why);
    return 1;
}

// The hub with the day's pop-ups closed, as a returning player closes them.
bool reachHub(GameHarness& game, std::string& why)
{
    game.advance(4.0);
    // The count limits the passes; whether the hub was really reached is decided after the loop.
    for (int popUps = 0; popUps < kPopUpsAtMost && DialogMgr::getInstance()->hasDialog(); ++popUps) {
        for (const auto& child : game.scene()->getChildren()) {
            if (dynamic_cast<BasicDialog*>(child.get()) && child->isVisible())
                (void)game.tap(findNamed(child.get(), "btn_close"));
        }
        game.advance(1.0);
    }
    if (!hubOf(game)) {
        why = "the start does not reach the hub";
        return false;
    }
    return true;
}

bool gameEnded()
{
    // Any dialog counts as an end, as does a missing board, so playMoves never asks the bot for a
    // move in either state.
    return GameLayerData::getIntance()->getIsGameOver() || DialogMgr::getInstance()->hasDialog() ||
           !GameLayerData::getIntance()->getCurGameBoard();
}

// The moves of the scene's game until the kill: each reported with the state it left,
// once the settings store has written at the next frame. A classic game's file must
// hold what the screen shows after each move.
int playMoves(GameHarness& game, const Reporter& say, const KillStart& start)
{
    const KillScene scene = start.scene;
    // Every other scene that comes here has gone through enterClassicFromTheHub, so its game is
    // the one savedGame reads.
    const bool classic = scene != KillScene::Daily && scene != KillScene::Event;
    const bool toTheEnd = scene == KillScene::LastMove || scene == KillScene::GameOver;
    // The scenes that need the game to finish play at random. The seed also goes into the game's
    // options, so a run can be repeated and lastMove can point at a move of an earlier one.
    Bot bot(game, toTheEnd ? Bot::Policy::Random : Bot::Policy::LookAhead, start.seed);
    std::mt19937 random(start.seed);
    const std::string dir = game.writableDir();
    say("resumed " + playState());
    // GameOver holds "ready" back until the game has ended, so that a kill timed from it meets the
    // end screen.
    if (scene != KillScene::GameOver)
        say("ready");
    for (int made = 0; made < kMovesAtMost; ++made) {
        if (gameEnded()) {
            // The count can serve as a later lastMove: if the twelfth pass ended the game, made is
            // 12 here.
            say("over " + std::to_string(made));
            if (scene == KillScene::GameOver)
                say("ready");
            idle(game, say);
        }
        BotMove next = bot.choose();
        // Parking: every other move parks a tray piece while the slot is free.
        if (scene == KillScene::Parking && !Bot::pieceOf(Bot::kParkedSlot) && random() % 2 == 0) {
            // There is no break, so the highest filled tray slot wins: with pieces in slots 0 and
            // 1 only, slot 1 is parked. The bot's own choice is dropped.
            for (int slot = 0; slot < Bot::kParkedSlot; ++slot)
                if (Bot::pieceOf(slot))
                    next = {BotMove::Kind::Park, slot, 0, 0};
        }
        // The bot has no move just now, so the game runs on for half a second. The pass still
        // counts in made, and so towards lastMove.
        if (next.kind == BotMove::Kind::None) {
            game.advance(0.5);
            continue;
        }
        // made starts at 0, so a lastMove of 12 is announced when made is 11, before that move is
        // played.
        if (scene == KillScene::LastMove && made + 1 == start.lastMove)
            say("last");
        say(next.kind == BotMove::Kind::Park ? "moving park" : "moving place");
        bot.play(next);
        // These frames must come before the file is read, or the comparison could meet the state
        // before the move.
        game.frames(2);
        const std::string now = playState();
        // An ended game is left out because savedGame returns nothing for one that is over, which
        // would look like a lost save.
        if (classic && !gameEnded()) {
            const std::optional<GameState> saved = savedGame(dir);
            if (!saved || !(*saved == currentGame()))
                return failed(say, "the move to " + now + " is not what the file holds");
        }
        // Said only after the comparison, so for a classic game still in play the reported state
        // is known to be in the file.
        say("moved " + now);
        say.clock();
    }
    idle(game, say);
}

int playTutorial(GameHarness& game, const Reporter& say)
{
    game.advance(4.0);
    auto* layer = dynamic_cast<GameLayerBase*>(game.find("GameLayer"));
    if (!layer || !layer->getGuideView()) {
        // No guide on screen: "guided" means the flag says the tutorial was finished,
        // "no-tutorial" that it is missing although the flag is unset. Neither is followed by
        // "ready".
        say(std::string("resumed ") +
            (GameData::getInstance()->getIsToturialGuided() ? "guided" : "no-tutorial"));
        idle(game, say);
    }
    say("resumed tutorial");
    say("ready");
    // The steps are played from the first, so a start that shows the guide again must show it from
    // its beginning.
    constexpr int kTargets[3][2] = {{4, 6}, {5, 4}, {5, 4}};
    Bot bot(game);
    for (const auto& target : kTargets) {
        say("moving place");
        bot.play({BotMove::Kind::Place, 1, target[0], target[1]});
        game.advance(1.5);
        say("moved tutorial");
    }
    // Lets the settings store write the flag before "moved guided" claims that the tutorial is
    // behind the player.
    game.frames(2);
    if (!GameData::getInstance()->getIsToturialGuided())
        return failed(say, "the tutorial did not end after its three moves");
    say("moved guided");
    idle(game, say);
}

bool enterEvent(GameHarness& game, std::string& why)
{
    // The remote value that offers the first packaged event (no Java side answers here),
    // and at the first start its first level.
    const bool first = k2d::UserDefault::getInstance().getStringForKey("activity_curr_info", "").empty();
    // The stored event setting is read before this call, so `first` tells what the install held
    // when it started.
    ActivityConfigMgr::getInstance()->parseActivityOnline(kFirstEventOffered);
    if (first)
        useEvent(1, 1);
    else
        ActivityConfigMgr::getInstance()->toloadLevelConfig(
            ActivityConfigMgr::getInstance()->getCurActivityId());
    HomeLayer* hub = hubOf(game);
    game.advance(kTabSeconds); // the touch gate opens after the hub's drop-in
    if (const auto tapped = game.tap(hub->getMapNode("BRoot/activity")); !tapped) {
        why = tapped.message();
        return false;
    }
    game.frames(1);
    game.advance(kSettleSeconds);
    // The hub is looked up again instead of using the earlier pointer, which the tap and the
    // frames since may have outdated.
    auto* tab = hubOf(game) ? hubOf(game)->getTabLayer(HomeLayer::kActivity) : nullptr;
    if (!tab) {
        why = "no event tab";
        return false;
    }
    if (const auto tapped = game.tap(tab->getMapNode("CRoot/btn_play")); !tapped) {
        why = tapped.message();
        return false;
    }
    game.frames(2);
    game.advance(kEventStartSeconds);
    // A tap that succeeds only shows that the button was touched; the scene type shows that a
    // level really opened.
    if (SceneManager::getInstance().getCurSceneType() != kSceneEventGame) {
        why = "the event's play button opens no level (level " +
              std::to_string(ActivityConfigMgr::getInstance()->getCurActivityLevel()) + ")";
        return false;
    }
    return true;
}

bool signInClaimable(SignInDialog* dialog)
{
    // Asks the same button that claimSignIns taps, so the screen decides whether a gift can be
    // claimed.
    return enabled(dialog->getMapNode("root/btn_0"));
}

int claimSignIns(GameHarness& game, const Reporter& say)
{
    DialogMgr::getInstance()->show("SignInDialog", -1);
    game.advance(kSignInOpenSeconds);
    auto* dialog = dynamic_cast<SignInDialog*>(game.find("SignInDialog"));
    if (!dialog)
        return failed(say, "the sign-in dialog does not open");
    game.frames(2);
    // Read from the files, not from the running game, so each report tells what a new start would
    // find.
    const auto before = SignInState::inFiles(game.writableDir());
    say("resumed " + (before ? before->text() : std::string("none")));
    say("ready");
    for (int claim = 0; claim < kClaimsAtMost; ++claim) {
        // The free gift's cool-down, waited out on the clock.
        const int64_t ready = SignInManager::getInstance()->getRecord().freeTime;
        // The clock only moves forward, to one past the ready time: with ready at 1000 and the
        // clock at 400 it becomes 1001. A gift that is ready already leaves it alone.
        if (ready > k2d::Clock::now())
            game.setWallClock(ready + 1);
        game.frames(2);
        // The cool-down is over by now, so a button still disabled means there is nothing more to
        // claim.
        if (!signInClaimable(dialog))
            break;
        say("moving claim");
        if (const auto tapped = game.tap(dialog->getMapNode("root/btn_0")); !tapped)
            return failed(say, tapped.message());
        game.frames(2);
        // Two frames after the tap, both the sign-in record and the settings are read again;
        // "none" stands for a record that does not decode.
        const auto now = SignInState::inFiles(game.writableDir());
        say("moved " + (now ? now->text() : std::string("none")));
        say.clock();
    }
    idle(game, say);
}

} // namespace

const char* nameOf(KillScene scene)
{
    // There is no default case, so a compiler that checks enum switches can point out a scene
    // without a name.
    switch (scene) {
    case KillScene::Launch:
        return "launch";
    case KillScene::Tutorial:
        return "tutorial";
    case KillScene::Classic:
        return "classic";
    case KillScene::Parking:
        return "parking";
    case KillScene::LastMove:
        return "last-move";
    case KillScene::GameOver:
        return "game-over";
    case KillScene::Daily:
        return "daily";
    case KillScene::Event:
        return "event";
    case KillScene::SignIn:
        return "sign-in";
    }
    return "?";
}

std::string playState()
{
    std::ostringstream out;
    // An event level counts its own points (its top bar shows them, and its save holds them).
    const bool event = GameData::getInstance()->getGameMode() == GameData::kModeEvent;
    // The text has three parts split by "|": the score, the board and the slots. Two states are
    // equal just when their texts are, as far as the text shows them.
    out << (event ? ActivityGameData::getInstance()->getTargetCache(0)
                  : GameData::getInstance()->getCurScoreNum())
        << "|";
    // A square shows the last digit of its file number, which keeps one character per cell: 3 and
    // 13 both show as "3".
    out << boardPicture(
        [](const Grid* grid) { return std::string(1, grid ? char('0' + grid->getFileNum() % 10) : '.'); },
        PictureRows::RowZeroFirst);
    out << "|";
    // The parked slot is included as the last one. A piece of type 7 with file number 3 prints as
    // "7.3", an empty slot as "-".
    for (int slot = 0; slot <= Bot::kParkedSlot; ++slot) {
        const Cell* piece = Bot::pieceOf(slot);
        out << (piece ? std::to_string(piece->getType()) + "." + std::to_string(piece->getFileNum()) : "-")
            << (slot < Bot::kParkedSlot ? "," : "");
    }
    return out.str();
}

std::string SignInState::text() const
{
    return std::to_string(rotate) + " " + std::to_string(freeStage);
}

std::optional<SignInState> SignInState::parse(const std::string& text)
{
    std::istringstream in(text);
    SignInState state;
    // Takes the two numbers in the order text() writes them; if either is missing there is no
    // state.
    if (!(in >> state.rotate >> state.freeStage))
        return std::nullopt;
    return state;
}

std::optional<SignInState> SignInState::inFiles(const std::string& dir)
{
    std::ifstream in(dir + "/" + kSignInFile, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    SignInState state;
    // A missing or empty file leaves the default free stage, as before any claim. Bytes that do
    // not decode give no state at all, so damage is not mistaken for a fresh player.
    if (!bytes.empty()) {
        const auto record = signin::decode(bytes);
        if (!record)
            return std::nullopt;
        state.freeStage = record->freeStage;
    }
    // The other half of the state lives in the settings file; a player without that entry counts
    // as having 0.
    const auto rotate = settingInFile(dir, "rotate_num");
    state.rotate = rotate ? std::atoi(rotate->c_str()) : 0;
    return state;
}

std::optional<std::string> settingInFile(const std::string& dir, const std::string& key)
{
    std::ifstream in(dir + "/" + k2d::UserDefault::kFileName);
    std::string line;
    while (std::getline(in, line)) {
        // The "=" must follow the key directly, so "rotate_num" does not match "rotate_number=3".
        // The size test comes first to keep that index in range. "rotate_num=" gives an empty
        // value, not nothing, and the first matching line wins.
        if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == '=')
            return line.substr(key.size() + 1);
    }
    return std::nullopt;
}

int playUntilKilled(int reportFd, const KillStart& start)
{
    const Reporter say(reportFd);
    HarnessOptions options;
    options.restoreFrom = start.install;
    options.seed = start.seed;
    options.cSeed = start.seed;
    options.date = start.date;
    GameHarness game(options);
    if (!game.started())
        return failed(say, "the game did not start");
    // Reported before any play, because the kill can come at any moment afterwards and the files
    // must still be found.
    say("dir " + game.writableDir());
    // Handled ahead of the switch, since a player still in the tutorial has no hub to pass
    // through.
    if (start.scene == KillScene::Tutorial)
        return playTutorial(game, say);
    std::string why;
    switch (start.scene) {
    case KillScene::Daily:
        if (!reachHub(game, why))
            return failed(say, why);
        if (!openChallengeTab(game))
            return failed(say, "the challenge tab does not open");
        // The day can only be started from the challenge tab, so the hub and the tab must be
        // reached first, in that order.
        if (const auto started = startDay(game, start.dayKey); !started)
            return failed(say, "day " + start.dayKey + ": " + started.message());
        break;
    case KillScene::Event:
        if (!reachHub(game, why) || !enterEvent(game, why))
            return failed(say, why);
        break;
    case KillScene::SignIn:
        if (!reachHub(game, why))
            return failed(say, why);
        // Returns from here because signing in has its own loop and no board for playMoves.
        return claimSignIns(game, say);
    default:
        // Launch, Classic, Parking, LastMove and GameOver all enter the classic game here; they
        // differ only in how playMoves plays.
        if (!enterClassicFromTheHub(game, why))
            return failed(say, why);
        // A write's temporary that a kill left behind is not there once the game has started.
        for (const std::string& torn : tornFiles(game.writableDir(), false))
            return failed(say, "torn " + torn);
        break;
    }
    return playMoves(game, say, start);
}

} // namespace korvane::test
