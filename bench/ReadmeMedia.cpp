// korvane_media: the frames of one move for the README's animation, taken from the real
// game in the harness: a returning player's classic game, a three-line move dragged by the
// test bot from the tray to the board, the drop, the clear and the score counting up. Each drawn
// frame is saved as <folder>/frame-NNN.png, and three stills of the hub beside them;
// `./check media` makes docs/media from them.
//
//   korvane_media <folder>
#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "Bot.h"
#include "GameHarness.h"
#include "activity/ActivityConfigMgr.h"
#include "app/GameData.h"
#include "app/SceneManager.h"
#include "game/board/ClassicSave.h"
#include "game/board/GameLayerData.h"
#include "home/SignInManager.h"
#include "storage/FileUtils.h"

using korvane::test::Bot;
using korvane::test::BotMove;
using korvane::test::GameHarness;

namespace {

// Frames between two saved ones: the animation runs at 20 frames a second.
constexpr int kFramesPerShot = 3;
// What follows the drop: the clear's ripple, the praise and the score counting up.
constexpr double kAfterDropSeconds = 1.6;
constexpr double kSplashSeconds = 3.0;
// The first built-in event, in a week's window around the harness's date (15 June 2024).
constexpr const char* kEvent = "1-1-0-240610-240617";
// A hub tab has dropped in and settled.
constexpr double kTabSeconds = 1.5;
constexpr std::array<std::pair<eSceneType, const char*>, 3> kStills = {
    {{kSceneHome, "hub"}, {kSceneHomeChallenge, "calendar"}, {kSceneHomeEvent, "event-map"}}};
// Piece types of the shape table.
constexpr int kUprightTwo = 1;
constexpr int kFlatThree = 8;
constexpr int kSquareFour = 9;

classic_save::TraySlot piece(int type, int colour, int squares)
{
    classic_save::TraySlot slot;
    slot.type = static_cast<uint8_t>(type);
    slot.colour = static_cast<uint8_t>(colour);
    slot.count = static_cast<uint8_t>(squares);
    return slot;
}

// A game some minutes in: rows 3 and 4 full but for column 4, and column 4 full but for
// rows 3 and 4, so the upright two in the first slot clears three lines at once.
classic_save::Record gameInProgress()
{
    static constexpr const char* kRows[10] = {
        // row 0 at the bottom
        "1101111011", "1110111101", "0111110111", "1111011111", "1111011111",
        "0110110110", "0011100100", "0001100000", "0000100000", "0000100000",
    };
    classic_save::Record record;
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            if (kRows[row][col] == '1')
                record.board[size_t(row * 10 + col)] =
                    classic_save::encodeSquare((row * 5 + col * 3) % 7 + 1, (row * 10 + col) % 23 == 4);
        }
    }
    record.score = 4280;
    record.tray = {piece(kUprightTwo, 3, 2), piece(kFlatThree, 6, 3), piece(kSquareFour, 2, 4)};
    return record;
}

// The move that the animation shows: the upright two, its head (upper) square on row 4.
constexpr BotMove kMove{BotMove::Kind::Place, 0, 4, 4};

class Recorder {
public:
    Recorder(GameHarness& game, std::string folder) : game_(game), folder_(std::move(folder)) {}

    void shot()
    {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%03d.png", count_++);
        if (!game_.capture().savePNG(folder_ + name))
            ok_ = false;
    }
    void play(double seconds)
    {
        for (double t = 0; t < seconds; t += kFramesPerShot * GameHarness::kFrameSeconds) {
            game_.drawFrames(kFramesPerShot);
            shot();
        }
    }
    [[nodiscard]] bool ok() const { return ok_ && count_ > 0; }
    [[nodiscard]] int count() const { return count_; }

private:
    GameHarness& game_;
    std::string folder_;
    int count_ = 0;
    bool ok_ = true;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvane_media <folder>\n");
        return 2;
    }
    GameHarness game;
    if (!game.started())
        return 1;
    // A returning player: the tutorial and the day's pop-ups are behind them.
    GameData::getInstance()->setIsToturialGuided(true);
    SignInManager::getInstance()->toShowTips();
    ActivityConfigMgr::getInstance()->init(kEvent);
    ActivityConfigMgr::getInstance()->toShowTipDialog();
    game.advance(kSplashSeconds);

    const auto bytes = classic_save::encode(gameInProgress());
    k2d::FileUtils::getInstance().writeDataToFile(bytes.data(), bytes.size(),
                                                  game.writableDir() + GameLayerData::kSaveFile);
    GameLayerData::getIntance()->loadGameInfo();
    if (!GameLayerData::getIntance()->hasGameSaveStatus()) {
        std::fprintf(stderr, "korvane_media: the game in progress was not taken up\n");
        return 1;
    }
    SceneManager::getInstance().gotoScene(kSceneClassicGame);
    game.frames(1);
    game.advance(2.5);

    Recorder recorder(game, argv[1]);
    recorder.play(0.5);
    Bot bot(game);
    const k2d::Vec2 over = bot.drop(kMove, false, [&game, &recorder] {
        game.drawFrames(1);
        recorder.shot();
    });
    game.touchUp(0, over);
    recorder.play(kAfterDropSeconds);
    if (!recorder.ok()) {
        std::fprintf(stderr, "korvane_media: cannot write the frames into %s\n", argv[1]);
        return 1;
    }
    // The stills: the hub's home, daily-challenge and event tabs.
    const std::string folder = argv[1];
    for (const auto& [scene, name] : kStills) {
        SceneManager::getInstance().gotoScene(scene);
        game.frames(1);
        game.advance(kTabSeconds);
        game.drawFrames(1);
        if (!game.capture().savePNG(folder + "/" + name + ".png")) {
            std::fprintf(stderr, "korvane_media: cannot write %s\n", name);
            return 1;
        }
    }
    std::printf("korvane_media: %d frames and %zu stills in %s\n", recorder.count(), kStills.size(), argv[1]);
    return 0;
}
