#include "GamePlayScreen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "AllocationCounter.h"
#include "Bot.h"
#include "DriverClock.h"
#include "GameHarness.h"
#include "app/GameData.h"
#include "app/SceneManager.h"
#include "core/Log.h"
#include "game/board/ClassicSave.h"
#include "game/board/GameBoardBase.h"
#include "game/board/GameLayerData.h"
#include "render/Renderer.h"
#include "scene/Director.h"
#include "storage/FileUtils.h"

namespace bench {

namespace {

using korvane::test::BotMove;
using korvane::test::GameHarness;

constexpr int kWarmUpFrames = 30;
constexpr int kSteadyFrames = 120;
// The clear runs 0.2 s after the drop; its ripple, blasts, points and praise follow.
constexpr int kClearFrames = 150;
// A piece one square wide and five high: dropped into the gap of column 0 it completes
// rows 0 to 4 and the column.
constexpr int kUpright5 = 41;

uint32_t drawCalls()
{
    return k2d::Director::getInstance()->getRenderer()->getFrameStats().drawCalls;
}

// The CPU milliseconds of one drawn frame, with what `input` does just before it (as the
// frame loop handles a touch), without what the GL driver and the disk flush took of it.
double frameMs(GameHarness& game, const std::function<void()>& input = {})
{
    const double cpu = threadCpuSeconds();
    const double driver = driverCpuSeconds();
    const double flush = flushCpuSeconds();
    if (input)
        input();
    game.drawFrames(1);
    return ((threadCpuSeconds() - cpu) - (driverCpuSeconds() - driver) - (flushCpuSeconds() - flush)) *
           1000.0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

// A classic game in progress as its save file holds it, opened as a returning player
// opens it.
void openSavedGame(GameHarness& game, const classic_save::Record& record)
{
    const auto bytes = classic_save::encode(record);
    k2d::FileUtils::getInstance().writeDataToFile(bytes.data(), bytes.size(),
                                                  game.writableDir() + GameLayerData::kSaveFile);
    GameLayerData::getIntance()->loadGameInfo();
    SceneManager::getInstance().gotoScene(kSceneClassicGame);
    game.frames(1);
    game.advance(2.0);
}

classic_save::TraySlot piece(int type, int colour, int squares)
{
    classic_save::TraySlot slot;
    slot.type = static_cast<uint8_t>(type);
    slot.colour = static_cast<uint8_t>(colour);
    slot.count = static_cast<uint8_t>(squares);
    slot.direction = 0;
    return slot;
}

// Ninety squares: one gap in every row and every column, so no line is full; a few stars.
classic_save::Record ninetySquares()
{
    classic_save::Record record;
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            if (row != col)
                record.board[size_t(row * 10 + col)] =
                    classic_save::encodeSquare((row * 3 + col) % 7 + 1, (row * 10 + col) % 17 == 3);
        }
    }
    record.score = 3860;
    record.tray = {piece(0, 2, 1), piece(1, 4, 2), piece(3, 6, 3)};
    return record;
}

// Rows 0 to 4 full but for column 0, and column 0 full above them: the upright five in
// slot 0 clears six lines at once.
classic_save::Record sixLines()
{
    classic_save::Record record;
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            if ((row < 5 && col > 0) || (row >= 5 && col == 0))
                record.board[size_t(row * 10 + col)] = classic_save::encodeSquare(col % 7 + 1, false);
        }
    }
    record.score = 1200;
    record.tray = {piece(kUpright5, 5, 5), piece(0, 1, 1), piece(0, 3, 1)};
    return record;
}

struct Clear {
    uint32_t drawCalls = 0;
    double worstMs = 0.0;
    uint64_t filesRead = 0;
};

// The six-line move, drawn frame by frame from the drop until its effects have played.
Clear playSixLines(GameHarness& game)
{
    openSavedGame(game, sixLines());
    korvane::test::Bot bot(game);
    const uint64_t readsBefore = filesOpenedForReading();
    const k2d::Vec2 over = bot.drop({BotMove::Kind::Place, 0, 0, 0}, false);
    Clear clear;
    // The finger lifts in the first frame measured: the drop itself is part of the move.
    clear.worstMs = frameMs(game, [&game, over] { game.touchUp(0, over); });
    for (int i = 1; i < kClearFrames; ++i) {
        clear.worstMs = std::max(clear.worstMs, frameMs(game));
        clear.drawCalls = std::max(clear.drawCalls, drawCalls());
    }
    clear.filesRead = filesOpenedForReading() - readsBefore;
    return clear;
}

} // namespace

std::vector<Figure> measureGamePlayScreen()
{
    // The game's own log lines would bury the figures; its warnings and errors still show.
    k2d::setLogSink([](k2d::LogLevel level, std::string_view tag, std::string_view message) {
        if (level >= k2d::LogLevel::Warn)
            std::fprintf(stderr, "%.*s: %.*s\n", int(tag.size()), tag.data(), int(message.size()),
                         message.data());
    });
    korvane::test::HarnessOptions options;
    GameHarness game(options);
    if (!game.started()) {
        std::fprintf(stderr, "korvane_bench: the game did not start\n");
        return {};
    }
    GameData::getInstance()->setIsToturialGuided(true);
    game.advance(4.0);

    openSavedGame(game, ninetySquares());
    for (int i = 0; i < kWarmUpFrames; ++i)
        game.drawFrames(1);
    std::vector<double> steadyMs;
    steadyMs.reserve(kSteadyFrames);
    countAllocations(true);
    const uint64_t before = allocationCount();
    uint32_t steadyCalls = 0;
    for (int i = 0; i < kSteadyFrames; ++i) {
        steadyMs.push_back(frameMs(game));
        steadyCalls = std::max(steadyCalls, drawCalls());
    }
    const uint64_t allocations = allocationCount() - before;
    countAllocations(false);

    // The first clear plays every effect once; the second is the one measured.
    playSixLines(game);
    const Clear clear = playSixLines(game);

    k2d::setLogSink(nullptr);
    return {
        {"play_draw_calls_per_frame", static_cast<double>(steadyCalls), "<=", 20, "calls"},
        {"play_heap_allocations_per_frame", static_cast<double>(allocations) / kSteadyFrames, "<=", 0,
         "allocations"},
        {"play_cpu_per_frame_outside_gl", median(steadyMs), "<=", 0.15, "ms"},
        {"clear_draw_calls_per_frame", static_cast<double>(clear.drawCalls), "<=", 40, "calls"},
        {"clear_worst_frame_outside_gl", clear.worstMs, "<=", 2, "ms"},
        {"clear_files_read_by_the_move", static_cast<double>(clear.filesRead), "<=", 0, "files"},
    };
}

} // namespace bench
