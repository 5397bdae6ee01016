/*
 * Gives the rest of the game one shared place to find the current screen's parts, and turns the
 * running game into its saved form and back. init registers the parts and clearIfOwner lets them
 * go; saving, forgetting and the test for a saved game go through the current GameMode. The
 * classic save is a record built from board and tray, kept in mRecord and written to a file, while
 * the daily challenge fills the level cache of DailyChallengeMgr. Both savers read the live board
 * and tray, so they must run while those are registered.
 */
#include "game/board/GameLayerData.h"

#include <algorithm>
#include <vector>

#include "activity/ActivityGameTop.h"
#include "app/GameData.h"
#include "challenge/DailyChallengeMgr.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "game/board/BoardRules.h"
#include "game/board/Cell.h"
#include "game/board/GameBoardBase.h"
#include "game/board/Grid.h"
#include "game/board/TouchBoard.h"
#include "game/mode/GameMode.h"
#include "game/play/GameFactory.h"
#include "storage/FileUtils.h"
#include "storage/SaveFailure.h"

using namespace k2d;

namespace {
constexpr const char* kLogTag = "GameLayerData";

// A save taken between a drop and its clear (placing the parked piece saves at once) would
// keep rows and columns that are full, and a game started from it would never clear them:
// the board is stored as the clear leaves it.
void dropFullLines(classic_save::Record& record)
{
    // The full lines are worked out from one snapshot before anything is zeroed, so a row and a
    // column that cross are both dropped. Cells are numbered row * 10 + col, so row 3, column 7 is
    // entry 37, and 0 means empty.
    rules::BoardBits bits;
    for (int row = 0; row < rules::kBoardSize; ++row)
        for (int col = 0; col < rules::kBoardSize; ++col)
            bits.set(row, col, record.board[size_t(row * 10 + col)] != 0);
    const rules::Lines full = rules::fullLines(bits);
    for (const int row : full.rows)
        for (int col = 0; col < rules::kBoardSize; ++col)
            record.board[size_t(row * 10 + col)] = 0;
    for (const int col : full.cols)
        for (int row = 0; row < rules::kBoardSize; ++row)
            record.board[size_t(row * 10 + col)] = 0;
}

} // namespace

bool GameLayerData::GameTouching = false;

// Created on first use and never deleted, so it outlasts every game screen; what belongs to one
// screen has to be reset through clear.
GameLayerData* GameLayerData::getIntance()
{
    static GameLayerData* instance = new GameLayerData();
    return instance;
}

GameLayerData::GameLayerData() : mHistoryTime(Clock::now()) {}

std::string GameLayerData::savePath()
{
    return FileUtils::getInstance().getWritablePath() + kSaveFile;
}

void GameLayerData::init(GameLayerBase* layer, TouchBoard* tray, GameBoardBase* board, GameTopBase* top,
                         PowersBarView* powers)
{
    mGameLayer = layer;
    mTouchBoard = tray;
    mGameBoard = board;
    mTopBoard = top;
    mPowerBar = powers;
}

// The power bar is not reset here; forgetPowerBar does that. The loaded record and its score stay
// too, so a saved game can still be found after the screen has gone.
void GameLayerData::clear()
{
    mIsGameOver = false;
    mTutorialStep = 0;
    mGameLayer = nullptr;
    mTouchBoard = nullptr;
    mGameBoard = nullptr;
    mTopBoard = nullptr;
}

// A screen that goes away after the next one has called init no longer matches mGameLayer, so its
// late call cannot wipe the new screen's entries.
void GameLayerData::clearIfOwner(const GameLayerBase* layer)
{
    if (layer && layer == mGameLayer)
        clear();
}

void GameLayerData::forgetPowerBar(const PowersBarView* powers)
{
    if (powers && powers == mPowerBar)
        mPowerBar = nullptr;
}

// The power bar is not part of the test, so true does not promise that there is one.
bool GameLayerData::isInitLayersFinish()
{
    return mTouchBoard && mGameBoard && mGameLayer && mTopBoard;
}

void GameLayerData::loadGameInfo()
{
    loadClassicInfo();
}

void GameLayerData::saveGameInfo()
{
    // saveClassicInfo uses board and tray without a check of its own, so a save asked for before
    // init or after clear has to stop here.
    if (!mGameBoard || !mTouchBoard)
        return;
    mode().saveGame(*this);
}

bool GameLayerData::hasGameSaveStatus()
{
    return mode().hasSavedGame(*this);
}

GameMode& GameLayerData::mode()
{
    return GameFactory::gameMode();
}

void GameLayerData::saveClassicInfo()
{
    classic_save::Record record;
    for (int row = 0; row < rules::kBoardSize; ++row) {
        for (int col = 0; col < rules::kBoardSize; ++col) {
            if (const Grid* grid = mGameBoard->getGrid(row, col))
                record.board[size_t(row * 10 + col)] =
                    classic_save::encodeSquare(grid->getFileNum(), grid->getIsStarGrid());
        }
    }
    // Works on the record alone; the live board keeps its full lines until its own clear runs.
    dropFullLines(record);
    const std::vector<Cell*>& pieces = mTouchBoard->getNextCellsVec();
    for (size_t i = 0; i < pieces.size() && i < record.tray.size(); ++i) {
        const Cell* piece = pieces[i];
        if (!piece)
            continue;
        classic_save::TraySlot& slot = record.tray[i];
        slot.type = uint8_t(piece->getType());
        slot.colour = uint8_t(piece->getFileNum());
        slot.count = uint8_t(piece->getGirdCount());
        const std::vector<bool> stars = piece->getGridsStarStatus();
        // A slot has room for one star, so the index of the first starred square is stored and the
        // search stops. Without a star the field keeps the record's default.
        for (size_t s = 0; s < stars.size(); ++s) {
            if (stars[s]) {
                slot.star = uint8_t(s);
                break;
            }
        }
        slot.direction = uint8_t(piece->getRotateDirection());
    }
    record.score = GameData::getInstance()->getCurScoreNum();
    record.gameOver = mIsGameOver;
    mSavedGameScore = record.score;
    mRecord = record;
    const auto bytes = classic_save::encode(record);
    // A disk that refuses the write leaves the last whole save in place; the game goes on
    // in memory.
    static SaveFailure saveFailure;
    saveFailure.note(FileUtils::getInstance().writeDataToFile(bytes.data(), bytes.size(), savePath()),
                     kLogTag, "the classic game could not be saved to %s; it goes on unsaved",
                     savePath().c_str());
}

// A file that is absent, unreadable or cannot be decoded leaves the state in memory as it was. The
// members are set only once a whole record has been decoded.
void GameLayerData::loadClassicInfo()
{
    std::vector<uint8_t> bytes;
    FileUtils& files = FileUtils::getInstance();
    const std::string path = savePath();
    if (!files.isFileExist(path) || !files.readFile(path, bytes))
        return;
    const auto record = classic_save::decode(bytes);
    if (!record)
        return;
    mRecord = *record;
    mSavedGameScore = record->score;
    mIsGameOver = record->gameOver;
    // The play-time mark starts at the load, so the time between saving and loading is not counted
    // as played.
    mHistoryTime = Clock::now();
    // A game saved as over is not resumed: the flag is lowered and the save is forgotten through
    // the current mode.
    if (mIsGameOver) {
        mIsGameOver = false;
        cleanGameInfo();
    }
}

void GameLayerData::cleanGameInfo()
{
    GameData* data = GameData::getInstance();
    mode().forgetSavedGame(*this);
    mHistoryTime = Clock::now();
    data->setChallengeFinish(false);
    data->setChallengePercent(0.f);
}

// Memory, counters and file go together. If the file stayed, the next load would bring the old
// game back; if the revive count stayed, a new game's points would be booked as earned after a
// revive.
void GameLayerData::forgetClassicSave()
{
    GameData* data = GameData::getInstance();
    mSavedGameScore = 0;
    mRecord = classic_save::Record{};
    mIsGameOver = false;
    data->setReviveBeforeScore(0);
    data->setReviveLaterAddScore(0);
    data->setUseReviveTimes(0);
    data->setClassicPropGet(0);
    data->setClassicPropUse(0);
    data->setClassicBoxOpenScore(0);
    FileUtils::getInstance().removeFile(savePath());
}

void GameLayerData::saveChallengeInfo()
{
    // Once the game is over the level cache is left as it is, so the finished board does not
    // replace the last stored one.
    if (mIsGameOver)
        return;
    GameBoardBase* board = getCurGameBoard();
    TouchBoard* tray = getCurTouchBoard();
    if (!board || !tray)
        return;
    ChallengeInfo& level = *DailyChallengeMgr::getInstance()->getLevelCache();
    level.key = GameData::getInstance()->getChallengeKey();
    level.score = GameData::getInstance()->getCurScoreNum();
    // Filling both lists with zeros first removes what an earlier save left in cells that are
    // empty now.
    level.covers.assign(size_t(kChallengeSquares), 0);
    level.fileNums.assign(size_t(kChallengeSquares), 0);
    for (int row = 0; row < rules::kBoardSize; ++row) {
        for (int col = 0; col < rules::kBoardSize; ++col) {
            const Grid* square = board->getGrid(row, col);
            if (!square)
                continue;
            const size_t i = size_t(row * rules::kBoardSize + col);
            // The shift by one keeps 0 free for an empty cell: a square with cover type 0 or below
            // is stored as 1, one with cover type 2 as 3.
            level.covers[i] = int8_t(std::max(square->getCoverType(), 0) + 1);
            level.fileNums[i] = int8_t(square->getFileNum());
        }
    }
    // Here -1 marks an empty slot, so slots beyond the tray's list and slots without a piece read
    // the same.
    level.nextTypes.assign(size_t(kChallengeTraySlots), -1);
    level.nextFileNums.assign(size_t(kChallengeTraySlots), -1);
    const std::vector<Cell*> pieces = tray->getAllCellsVec();
    for (size_t slot = 0; slot < size_t(kChallengeTraySlots) && slot < pieces.size(); ++slot) {
        if (const Cell* piece = pieces[slot]) {
            level.nextTypes[slot] = piece->getType();
            level.nextFileNums[slot] = piece->getFileNum();
        }
    }
    DailyChallengeMgr::getInstance()->saveLevelCache();
}

Vec2 GameLayerData::findTopTargetPosW(int id)
{
    // Only the event top bar shows targets; classic and daily-challenge bars have none.
    auto* bar = dynamic_cast<ActivityGameTop*>(mTopBoard);
    // With another kind of top bar, or none registered, the cast gives null and the caller gets a
    // default Vec2, with no sign that no target was found.
    return bar ? bar->getTargetPosition(id) : Vec2();
}
