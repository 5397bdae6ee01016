// The board and the tray in play, through real touches: the drag shadow and line tint,
// two drops before the first clear, parking (where the piece lands and comes back, the
// arrow over the slot), a rotate tap, a drop with no board, the lift that a move cannot
// cut short, a game resumed after the app was killed (a placed parked piece included), a
// save file of any bytes, the grey end and the revive, the screen shake, and the three
// tutorial steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "BoardScene.h"
#include "Bot.h"
#include "GameHarness.h"
#include "TempFolder.h"
#include "app/GameData.h"
#include "core/NotificationCenter.h"
#include "core/RefPtr.h"
#include "game/board/CCShake.h"
#include "game/board/Cell.h"
#include "game/board/CellTransferStation.h"
#include "game/board/GameBoard.h"
#include "game/board/GameLayerData.h"
#include "game/board/GameNotify.h"
#include "game/board/Grid.h"
#include "game/board/TouchBoard.h"
#include "render/Renderer.h"
#include "scene/Director.h"
#include "storage/UserDefault.h"

namespace korvane::test {
namespace {

void fillCells(GameBoard* board, std::initializer_list<std::pair<int, int>> cells, int colour = 3)
{
    for (const auto& [r, c] : cells) {
        Grid* grid = Grid::create(colour, false, 0);
        grid->setPosition(GameBoardBase::getPositionByRowCol(r, c));
        grid->setRow(r);
        grid->setCol(c);
        board->addChild(grid, GameBoardBase::kSquareZ);
        board->setGrid(r, c, grid);
    }
}

void fillRow(GameBoard* board, int row, std::initializer_list<int> skip, int colour = 3)
{
    for (int c = 0; c < 10; ++c) {
        if (std::find(skip.begin(), skip.end(), c) == skip.end())
            fillCells(board, {{row, c}}, colour);
    }
}

Cell* offer(TouchBoard* tray, int slot, int type, int colour = 5)
{
    if (Cell* old = tray->getNextCellsVec()[size_t(slot)])
        old->removeFromParent();
    return tray->createCell(slot, type, colour, Cell::kNoTarget, ROTATE_DIRECTION_0, false);
}

class BoardPlay : public ::testing::Test {
protected:
    GameHarness game;
};

TEST_F(BoardPlay, TheShadowFollowsTheDragAndTintsTheLinesItWouldComplete)
{
    BoardScene scene(game);
    GameBoard* board = scene.board();
    fillRow(board, 4, {4, 5, 6}, 2);
    Cell* piece = offer(scene.tray(), 1, 8, 5);
    // Hold the three-in-a-row over the gap (head square at its left end, orientation 0:
    // the head is the right end), without letting go.
    const k2d::Vec2 from = scene.tray()->convertToWorldSpace(piece->getPosition());
    const k2d::Vec2 headWorld = board->convertToWorldSpace(GameBoardBase::getPositionByRowCol(4, 6));
    const float lift = 0.6f * scene.tray()->getContentSize().height + 65.f / 2;
    const k2d::Vec2 to = headWorld - piece->getHeadPosition() - k2d::Vec2(0.f, lift);
    game.touchDown(0, from);
    game.frames(3);
    game.touchMove(0, (from + to) * 0.5f); // during the lift: the piece keeps lifting
    game.frames(4);
    game.touchMove(0, to);
    game.frames(2);
    ASSERT_NE(board->getShadowCell(), nullptr);
    EXPECT_EQ(board->getShadowCell()->getHeadPosOnGameBoard().row, 4);
    EXPECT_EQ(board->getShadowCell()->getHeadPosOnGameBoard().col, 6);
    EXPECT_TRUE(board->isPreviewTintOn());
    EXPECT_EQ(board->getGrid(4, 0)->getTempoFileNum(), 5);
    game.drawFrames(1);
    game.screenshot("board_drag_shadow");
    // Off the board the shadow goes and the row shows its own colour again.
    game.touchMove(0, from);
    game.frames(2);
    EXPECT_EQ(board->getShadowCell(), nullptr);
    EXPECT_EQ(board->getGrid(4, 0)->getTempoFileNum(), 2);
    // Back over the gap and let go: the row bursts outward from the piece.
    game.touchMove(0, to);
    game.frames(2);
    game.touchUp(0, to);
    game.advance(0.32);
    game.drawFrames(1);
    game.screenshot("board_clear_burst");
    game.advance(1.0);
    EXPECT_EQ(board->occupancy().count(), 0);
    EXPECT_EQ(GameData::getInstance()->getCurScoreNum(), 30 + 100);
}

TEST_F(BoardPlay, ASecondDropBeforeTheFirstClearKeepsBothMovesLinesAndPoints)
{
    BoardScene scene(game);
    GameBoard* board = scene.board();
    fillRow(board, 0, {0});
    fillRow(board, 9, {9});
    offer(scene.tray(), 0, 0, 1);
    offer(scene.tray(), 1, 0, 2);
    offer(scene.tray(), 2, 17, 3);
    // Both single squares complete a row. The first is dragged to row 9. No finger gets
    // the second down inside the first one's 0.2 s wait (the tray takes touches again
    // 0.11 s after a drop, and a lift takes 0.1 s), so it is placed as the tray places a
    // dropped piece, 0.12 s after the first.
    Cell* first = Bot::pieceOf(1);
    const k2d::Vec2 from = scene.tray()->convertToWorldSpace(first->getPosition());
    const float lift = 0.6f * scene.tray()->getContentSize().height + 65.f / 2;
    const k2d::Vec2 to =
        board->convertToWorldSpace(GameBoardBase::getPositionByRowCol(9, 9)) - k2d::Vec2(0.f, lift);
    game.drag({from, (from + to) * 0.5f, to}, 0, 4);
    ASSERT_NE(board->getGrid(9, 9), nullptr);
    game.advance(0.12);
    const k2d::RefPtr<Cell> second(Bot::pieceOf(0));
    second->setPosition(scene.tray()->convertToNodeSpace(
        board->convertToWorldSpace(GameBoardBase::getPositionByRowCol(0, 0) - second->getHeadPosition())));
    ASSERT_TRUE(board->addCell(second.get()));
    offer(scene.tray(), 0, 17, 3); // the tray lets the emptied piece go
    ASSERT_NE(board->getGrid(9, 0), nullptr) << "the first clear has not run yet";
    game.advance(1.0);
    EXPECT_EQ(board->occupancy().count(), 0);
    EXPECT_EQ(GameData::getInstance()->getCurScoreNum(), 2 * (10 + 100));
}

TEST_F(BoardPlay, AParkedPieceIsKeptAndAGameSurvivesARestart)
{
    std::vector<std::pair<int, int>> squares;
    {
        BoardScene scene(game);
        Bot bot(game, Bot::Policy::LookAhead, 9);
        for (int i = 0; i < 5; ++i)
            bot.play(bot.choose());
        ASSERT_GT(GameData::getInstance()->getCurScoreNum(), 0);
        // Park the piece of the first full slot.
        int slot = 0;
        while (!Bot::pieceOf(slot))
            ++slot;
        const int type = Bot::pieceOf(slot)->getType();
        const int colour = Bot::pieceOf(slot)->getFileNum();
        bot.play({BotMove::Kind::Park, slot, 0, 0});
        CellTransferStation* station = scene.tray()->getTransferStation();
        ASSERT_EQ(station->getTransferCellType(), type);
        EXPECT_EQ(k2d::UserDefault::getInstance().getIntegerForKey(CellTransferStation::kKeyType, -1),
                  parking::encode(type, colour));
        const rules::BoardBits bits = scene.board()->occupancy();
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c)
                if (bits.occupied(r, c))
                    squares.emplace_back(r, c);
    }
    const int score = GameData::getInstance()->getCurScoreNum();
    GameData::getInstance()->setCurScoreNum(0);
    // As after a restart: the registry reads the file again and the screen is rebuilt.
    BoardScene again(game);
    EXPECT_EQ(GameData::getInstance()->getCurScoreNum(), score);
    std::vector<std::pair<int, int>> restored;
    const rules::BoardBits bits = again.board()->occupancy();
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            if (bits.occupied(r, c))
                restored.emplace_back(r, c);
    EXPECT_EQ(restored, squares);
    EXPECT_GE(again.tray()->getTransferStation()->getTransferCellType(), 0);
    EXPECT_NE(again.tray()->getTransferStation()->getTransferCell(), nullptr);
}

TEST_F(BoardPlay, APieceIsParkedAtTheHoldersCentreAndComesBackThereAtTheTraysScale)
{
    BoardScene scene(game);
    fillCells(scene.board(), {{4, 4}});
    TouchBoard* tray = scene.tray();
    CellTransferStation* station = tray->getTransferStation();
    Cell* single = offer(tray, 0, 0, 5);
    // Let go with its square at the edge of the holder's circle, well off its centre.
    const k2d::Vec2 centre(CellTransferStation::kSide / 2, CellTransferStation::kSide / 2);
    const k2d::Vec2 from = tray->convertToWorldSpace(single->getPosition());
    const float lift = 0.6f * tray->getContentSize().height + 65.f / 2;
    const k2d::Vec2 to = station->convertToWorldSpace(centre + k2d::Vec2(-80.f, 0.f)) - k2d::Vec2(0.f, lift);
    game.drag({from, (from + to) * 0.5f, to, to}, 0, 4);
    ASSERT_EQ(station->getTransferCell(), single);
    EXPECT_EQ(single->getPosition(), centre);
    game.advance(0.2);
    EXPECT_FLOAT_EQ(single->getScale(), TouchBoard::kSlotScale);

    // Taken out onto a filled cell, it is refused and flies back to the same place and size.
    game.advance(0.5);
    Bot bot(game);
    bot.drop({BotMove::Kind::Place, Bot::kParkedSlot, 4, 4});
    EXPECT_EQ(station->getTransferCell(), single);
    game.advance(0.2);
    EXPECT_EQ(single->getPosition(), centre);
    EXPECT_FLOAT_EQ(single->getScale(), TouchBoard::kSlotScale);
}

TEST_F(BoardPlay, ARotateTapTurnsThePieceAndLeavesItAndTheHolderAtRest)
{
    // The parked piece first, then a tray piece: each turns, and neither it nor the holder
    // stays raised over a piece that is dragged or flies back past them later.
    BoardScene scene(game);
    TouchBoard* tray = scene.tray();
    CellTransferStation* station = tray->getTransferStation();
    offer(tray, 0, 8, 2);
    Bot bot(game);
    bot.play({BotMove::Kind::Park, 0, 0, 0});
    offer(tray, 2, 8, 4);
    k2d::NotificationCenter::getInstance().postNotification(kMsgRotateCellStart);
    game.frames(1);
    for (Cell* piece : {station->getTransferCell(), tray->getNextCellsVec()[2]}) {
        ASSERT_NE(piece, nullptr);
        const int type = piece->getType();
        game.tapAt(piece->getParent()->convertToWorldSpace(piece->getPosition()));
        game.advance(0.5);
        EXPECT_NE(piece->getType(), type) << "turned";
        EXPECT_EQ(piece->getLocalZOrder(), 0);
        EXPECT_EQ(station->getLocalZOrder(), -1);
    }
}

TEST_F(BoardPlay, WithoutARegisteredBoardADropIsNeitherParkedNorFlownBack)
{
    BoardScene scene(game);
    TouchBoard* tray = scene.tray();
    Cell* single = offer(tray, 0, 0, 5);
    Bot bot(game);
    const k2d::Vec2 over = bot.drop({BotMove::Kind::Park, 0, 0, 0}, false);
    game.frames(2);
    const k2d::Vec2 held = single->getPosition();
    // The board leaves the registry while the finger is still down over the holder.
    GameLayerData::getIntance()->init(nullptr, tray, nullptr, nullptr, nullptr);
    game.touchUp(0, over);
    game.advance(0.3);
    EXPECT_EQ(tray->getTransferStation()->getTransferCell(), nullptr);
    EXPECT_EQ(single->getParent(), tray);
    EXPECT_EQ(single->getPosition(), held) << "no fly-back";
    const std::vector<std::string> played = game.sounds();
    EXPECT_EQ(std::count(played.begin(), played.end(), "audio/blockwrong.mp3"), 0);
}

TEST_F(BoardPlay, AMoveDuringTheLiftIsIgnoredAndTheNextOneIsFollowed)
{
    BoardScene scene(game);
    TouchBoard* tray = scene.tray();
    Cell* piece = offer(tray, 1, 0, 2);
    const k2d::Vec2 from = tray->convertToWorldSpace(piece->getPosition());
    const k2d::Vec2 lift(0.f, 0.6f * tray->getContentSize().height + 65.f / 2);
    const k2d::Vec2 away = from + k2d::Vec2(150.f, 250.f);
    game.touchDown(0, from);
    game.frames(2);
    game.touchMove(0, away);
    game.frames(5);
    EXPECT_LT(tray->convertToWorldSpace(piece->getPosition()).distance(from + lift), 0.05f)
        << "the lift ran to its end";
    EXPECT_FLOAT_EQ(piece->getScale(), 1.f);
    game.touchMove(0, away);
    game.frames(1);
    EXPECT_LT(tray->convertToWorldSpace(piece->getPosition()).distance(away + lift), 0.05f);
    game.touchMove(0, from);
    game.frames(1);
    game.touchUp(0, from);
    game.advance(0.3);
}

TEST_F(BoardPlay, TheParkingArrowBobsAtAnEvenPace)
{
    // A chequered board: once the two singles are down, the 2 x 2 block fits nowhere and
    // the parking slot is pointed at.
    BoardScene scene(game);
    for (int r = 0; r < 10; ++r)
        for (int c = r % 2; c < 10; c += 2)
            fillCells(scene.board(), {{r, c}});
    offer(scene.tray(), 0, 9);
    offer(scene.tray(), 1, 0);
    offer(scene.tray(), 2, 0);
    Bot bot(game);
    bot.play({BotMove::Kind::Place, 1, 0, 1});
    bot.play({BotMove::Kind::Place, 2, 0, 3});
    const k2d::Node* arrow = scene.tray()->getTransferStation()->getArrow();
    ASSERT_NE(arrow, nullptr);
    // Up 50 in 0.5 s and down again: a plain move covers the same ground every frame.
    const float perFrame = 50.f / 30.f;
    int even = 0;
    float y = arrow->getPositionY();
    for (int i = 0; i < 60; ++i) {
        game.frames(1);
        even += std::abs(std::abs(arrow->getPositionY() - y) - perFrame) < 0.02f;
        y = arrow->getPositionY();
    }
    EXPECT_GE(even, 56);
    game.drawFrames(1);
    game.screenshot("board_parking_arrow");
}

TEST_F(BoardPlay, AShakeDuringAShakeStillEndsAtTheRest)
{
    BoardScene scene(game);
    k2d::Node* screen = k2d::Node::create();
    const k2d::Vec2 rest(12.f, 34.f);
    screen->setPosition(rest);
    scene.scene()->addChild(screen);
    screen->runAction(CCShake::create(0.3f, 7.f));
    game.advance(0.1);
    ASSERT_NE(screen->getPosition(), rest);
    screen->runAction(CCShake::create(0.4f, 8.f));
    game.advance(0.25);
    EXPECT_NE(screen->getPosition(), rest) << "the second shake still runs";
    game.advance(0.3);
    EXPECT_EQ(screen->getPosition(), rest);
}

// A game whose parked 2 x 2 block is placed at (4, 4) and killed two frames on, when the
// settings store has been written and the clear not run; `lay` prepares the board first.
// The writable folder as the kill left it is copied into `kept`.
void killedAfterPlacingTheParkedBlock(const TempFolder& kept, const std::function<void(BoardScene&)>& lay)
{
    namespace fs = std::filesystem;
    GameHarness game;
    BoardScene scene(game);
    GameData::getInstance()->setCurScoreNum(120);
    lay(scene);
    offer(scene.tray(), 0, 9, 4);
    Bot bot(game);
    bot.play({BotMove::Kind::Park, 0, 0, 0});
    EXPECT_EQ(scene.tray()->getTransferStation()->getTransferCellType(), 9);
    bot.drop({BotMove::Kind::Place, Bot::kParkedSlot, 4, 4});
    EXPECT_NE(scene.board()->getGrid(4, 4), nullptr);
    game.frames(2);
    fs::copy(game.writableDir(), kept.root(), fs::copy_options::recursive);
}

TEST(BoardKill, APlacedParkedPieceOutlivesAKillBeforeItsClear)
{
    const TempFolder kept;
    killedAfterPlacingTheParkedBlock(kept, [](BoardScene&) {});
    GameHarness game({.restoreFrom = kept.root().string()});
    BoardScene scene(game);
    int squares = 0;
    for (const auto& [r, c] : {std::pair{4, 4}, {4, 5}, {3, 4}, {3, 5}})
        squares += scene.board()->getGrid(r, c) != nullptr;
    EXPECT_EQ(squares, 4) << "the block is on the board again";
    EXPECT_LT(scene.tray()->getTransferStation()->getTransferCellType(), 0);
    EXPECT_EQ(GameData::getInstance()->getCurScoreNum(), 120);
}

// The same kill when the parked piece completes a row: the game comes back with the row
// gone, as its clear would have left it, not with a full row that never clears.
TEST(BoardKill, AParkedPieceThatCompletesARowComesBackCleared)
{
    const TempFolder kept;
    killedAfterPlacingTheParkedBlock(kept, [](BoardScene& scene) { fillRow(scene.board(), 4, {4, 5}); });
    GameHarness game({.restoreFrom = kept.root().string()});
    BoardScene scene(game);
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(scene.board()->getGrid(4, c), nullptr) << "column " << c << " of the completed row";
    EXPECT_NE(scene.board()->getGrid(3, 4), nullptr);
    EXPECT_NE(scene.board()->getGrid(3, 5), nullptr);
}

TEST_F(BoardPlay, NoSaveFileBytesCrashTheGame)
{
    std::srand(3);
    for (int round = 0; round < 6; ++round) {
        std::vector<uint8_t> bytes(120);
        for (uint8_t& b : bytes)
            b = uint8_t(std::rand());
        bytes[119] = 0;
        bytes[100] = uint8_t(1 + round); // a score above 0: the game is resumed
        bytes[103] = 0;
        std::ofstream(GameLayerData::savePath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        BoardScene scene(game);
        Bot bot(game);
        bot.play(bot.choose());
        game.advance(0.5);
        for (Cell* piece : scene.tray()->getNextCellsVec())
            if (piece) {
                EXPECT_GE(piece->getType(), 0);
                EXPECT_LT(piece->getType(), 42);
            }
    }
}

TEST_F(BoardPlay, TheEndGreysTheBoardAndARevivesClearsUpToFortyFive)
{
    BoardScene scene(game);
    GameBoard* board = scene.board();
    for (int r = 0; r < 6; ++r)
        fillRow(board, r, {r});
    ASSERT_EQ(board->occupancy().count(), 54);
    board->onGameOverNotified();
    game.advance(2.5);
    game.drawFrames(1);
    game.screenshot("board_game_over");
    board->onGameReviveNotified();
    EXPECT_EQ(board->occupancy().count(), 9);
    game.advance(0.5);
}

TEST_F(BoardPlay, AFullBoardAndASixLineClearDrawInFewCalls)
{
    BoardScene scene(game);
    GameBoard* board = scene.board();
    // 90 squares: rows 0 to 4 lack their first square, rows 5 to 9 only their last.
    for (int r = 0; r < 5; ++r)
        fillRow(board, r, {0}, 1 + r);
    for (int r = 5; r < 10; ++r)
        fillRow(board, r, {9}, 1 + r % 7);
    fillCells(board, {{5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}, 4);
    for (int r = 5; r < 10; ++r)
        fillCells(board, {{r, 9}}, 6);
    ASSERT_EQ(board->occupancy().count(), 95);
    for (int r = 5; r < 10; ++r) {
        board->getGrid(r, 9)->removeFromParent();
        board->setGrid(r, 9, nullptr);
    }
    ASSERT_EQ(board->occupancy().count(), 90);
    offer(scene.tray(), 0, 41, 3);
    game.drawFrames(3);
    k2d::Renderer* renderer = k2d::Director::getInstance()->getRenderer();
    ASSERT_NE(renderer, nullptr);
    const uint32_t full = renderer->getFrameStats().drawCalls;
    EXPECT_LE(full, 20u);
    // The five-line piece down the first column completes five rows and that column.
    Bot bot(game);
    Cell* piece = Bot::pieceOf(0);
    const k2d::Vec2 from = scene.tray()->convertToWorldSpace(piece->getPosition());
    const float lift = 0.6f * scene.tray()->getContentSize().height + 5 * 65.f / 2;
    const k2d::Vec2 to =
        board->convertToWorldSpace(GameBoardBase::getPositionByRowCol(0, 0) - piece->getHeadPosition()) -
        k2d::Vec2(0.f, lift);
    game.drag({from, (from + to) * 0.5f, to}, 0, 4);
    uint32_t most = 0;
    for (int i = 0; i < 50; ++i) {
        game.drawFrames(1);
        most = std::max(most, renderer->getFrameStats().drawCalls);
    }
    EXPECT_LE(most, 40u);
    EXPECT_EQ(GameData::getInstance()->getCurScoreNum(), 50 + 2000);
    std::printf("draw calls: full board %u, six-line clear at most %u\n", full, most);
}

TEST(BoardTutorial, ThreeStepsByTouchLeadIntoAGameThatScoresFromZero)
{
    GameHarness game;
    GameLayerData::getIntance()->setTutorialStep(0);
    BoardScene scene(game, false);
    Bot bot(game);
    // Each step's piece waits in slot 1 and goes only where the step wants it.
    const std::array<std::pair<int, int>, 3> targets = {{{4, 6}, {5, 4}, {5, 4}}};
    for (int step = 0; step < 3; ++step) {
        ASSERT_NE(Bot::pieceOf(1), nullptr) << step;
        // Elsewhere on the board it is refused even where it fits.
        bot.play({BotMove::Kind::Place, 1, 0, 9});
        ASSERT_NE(Bot::pieceOf(1), nullptr) << step;
        bot.play({BotMove::Kind::Place, 1, targets[size_t(step)].first, targets[size_t(step)].second});
        game.advance(1.2);
        EXPECT_EQ(GameData::getInstance()->getCurScoreNum(), 0) << step;
        // A step's clear leaves the board's clear pending until the next clear ends.
        EXPECT_EQ(scene.board()->isClearPending(), step < 2) << step;
    }
    EXPECT_TRUE(GameData::getInstance()->getIsToturialGuided());
    EXPECT_EQ(scene.board()->occupancy().count(), 0);
    // The tray has refilled for the game proper, and its first move scores.
    Bot player(game);
    player.play(player.choose());
    EXPECT_GT(GameData::getInstance()->getCurScoreNum(), 0);
}

} // namespace
} // namespace korvane::test
