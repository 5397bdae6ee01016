/*
 * Lays the tutorial, challenge or classic board, clears lines in a ripple and runs the magnet.
 * Board squares enter through putSquare and leave through clearGrid, which frees the cell in the
 * table at once while the node still plays its blast, so the table runs ahead of what is on
 * screen. The tutorial and the magnet move on by scheduled calls: clearBoardWithToturial advances
 * the step and createNextTutorialStep lays it, while toStartUseMagnet and clearMagnetRow call each
 * other in turn until a pass clears no row.
 */
#include "game/board/GameBoard.h"

#include <algorithm>
#include <array>

#include "actions/Actions.h"
#include "app/GameData.h"
#include "challenge/DailyChallengeMgr.h"
#include "core/NotificationCenter.h"
#include "framework/helper/Audio.h"
#include "framework/helper/CSBManager.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/platform/SendEventMgr.h"
#include "game/board/CCShake.h"
#include "game/board/ClassicSave.h"
#include "game/board/GameLayerData.h"
#include "game/board/GameNotify.h"
#include "game/board/Grid.h"
#include "game/board/TouchBoard.h"
#include "game/mode/GameMode.h"
#include "game/play/GameLayerBase.h"
#include "render/ParticleSystemQuad.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "storage/FileUtils.h"

using namespace k2d;

namespace {

using Plane = std::array<std::array<uint8_t, 10>, 10>;

// The tutorial's boards, listed from the top row 9 down to row 0; a value is a colour.
constexpr std::array<Plane, GameBoard::kTutorialSteps> kTutorialBoards = {{
    {{{0, 0, 0, 0, 2, 2, 2, 0, 0, 0},
      {0, 0, 0, 0, 5, 5, 5, 0, 0, 0},
      {0, 0, 0, 0, 1, 1, 1, 0, 0, 0},
      {0, 0, 0, 0, 4, 4, 4, 0, 0, 0},
      {0, 0, 0, 0, 3, 3, 3, 0, 0, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 3, 3, 3, 0, 0, 0},
      {0, 0, 0, 0, 4, 4, 4, 0, 0, 0},
      {0, 0, 0, 0, 2, 2, 2, 0, 0, 0},
      {0, 0, 0, 0, 1, 1, 1, 0, 0, 0}}},
    {{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {2, 3, 4, 3, 0, 3, 4, 1, 5, 1},
      {2, 3, 4, 3, 0, 3, 4, 1, 5, 1},
      {2, 3, 4, 3, 0, 3, 4, 1, 5, 1},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}},
    {{{0, 0, 0, 0, 4, 4, 0, 0, 0, 0},
      {0, 0, 0, 0, 2, 2, 0, 0, 0, 0},
      {0, 0, 0, 0, 2, 2, 0, 0, 0, 0},
      {0, 0, 0, 0, 4, 4, 0, 0, 0, 0},
      {2, 2, 2, 2, 0, 0, 1, 1, 2, 2},
      {2, 2, 2, 2, 0, 0, 1, 1, 2, 2},
      {0, 0, 0, 0, 3, 3, 0, 0, 0, 0},
      {0, 0, 0, 0, 3, 3, 0, 0, 0, 0},
      {0, 0, 0, 0, 2, 2, 0, 0, 0, 0},
      {0, 0, 0, 0, 2, 2, 0, 0, 0, 0}}},
}};

// Each step's cells are the gap in its board above, so the two tables must change together. Step 0
// fills row 4 of columns 4 to 6 and completes three columns, step 1 fills column 4 of rows 3 to 5
// and completes three rows, and step 2 fills a 2 by 2 hole and completes two rows and two columns.
struct GuideStep {
    int colour;
    std::array<std::array<int, 2>, 4> cells; // (row, col); {-1, -1} unused
};

// The empty cells each step's piece fills, blinking in its colour.
constexpr std::array<GuideStep, GameBoard::kTutorialSteps> kGuideSteps = {{
    {2, {{{4, 4}, {4, 5}, {4, 6}, {-1, -1}}}},
    {1, {{{3, 4}, {4, 4}, {5, 4}, {-1, -1}}}},
    {5, {{{4, 4}, {4, 5}, {5, 4}, {5, 5}}}},
}};

constexpr std::array<const char*, GameBoard::kTutorialSteps> kTutorialEvents = {
    "first_guide_finish_1", "first_guide_finish_2", "first_guide_finish_3"};

constexpr const char* kNewGameSound = "audio/newGame.mp3";
constexpr const char* kMagnetSound = "audio/prop_magnet.mp3";
constexpr const char* kMagnetSheet = "textures/game_magnet.plist";
constexpr const char* kMagnetLayout = "ui/game/GamePropMagnet3.csb";
constexpr const char* kMagnetColumnLayout = "ui/game/GamePropMagnet4.csb";
constexpr const char* kMagnetParticle = "particle/gem_magnet_2.plist";
constexpr const char* kMagnetFrame = "img/cells/jewel_magnet.png";
constexpr const char* kCellBackFrame = "img/cells/bg.png";
constexpr const char* kMagnetKey = "_delay_toStartUseMagnet";
constexpr float kSweepInterval = 0.018f;
// A board of 10 by 10 has 19 anti-diagonals, row + col from 0 to 18. One call draws each of them
// and the twentieth only ends the schedule.
constexpr unsigned kSweepCalls = 20;
constexpr int kSweepLastStep = 18;
constexpr float kBlastShrink = 0.15f;
constexpr float kBlastScale = 0.2f;
constexpr uint8_t kGuideBright = 100;
constexpr uint8_t kGuideDim = 20;
constexpr float kGuideBlink = 0.5f;
constexpr float kNextStepDelay = 1.f;
constexpr float kMagnetStart = 0.485f;
constexpr float kMagnetEffectsDelay = 0.35f;
constexpr float kMagnetFallStep = 0.05f;
// The magnet's effects on the board: the glow of a falling square just under the squares,
// the columns' light, the magnet and the sparks over everything.
constexpr int kMagnetGlowZ = 9;
constexpr int kMagnetColumnZ = 100;
constexpr int kMagnetLayoutZ = 101;
constexpr int kMagnetSparksZ = 102;
// Equals the glow's fade-in of 0.1 plus its pause of 0.3 in toStartUseMagnet, so a square and its
// glow start to fall together. Change them together.
constexpr float kMagnetWait = 0.4f;
constexpr float kMagnetRepeat = 0.5f;

// Guards the magnet's effect files: a missing one drops its effect, while the fall and the
// clearing go on.
bool exists(const char* file)
{
    return FileUtils::getInstance().isFileExist(file);
}

} // namespace

GameBoard* GameBoard::create()
{
    return makeNode<GameBoard>();
}

bool GameBoard::init()
{
    if (!Node::init())
        return false;
    mCanShowScoreEffect = true;
    return true;
}

void GameBoard::initData()
{
    GameBoardBase::initData();
    NotificationCenter::getInstance().addObserver(this, kMsgStartUseMagnet,
                                                  [this](Ref* payload) { onStartUseMagnet(payload); });
}

// The node's position, its own row and col, and the board's table must agree, so a new square gets
// all of them here. The tutorial's guide squares bypass this, which keeps them out of the table.
void GameBoard::putSquare(int row, int col, Grid* grid)
{
    grid->setPosition(getPositionByRowCol(row, col));
    grid->setRow(row);
    grid->setCol(col);
    addChild(grid, kSquareZ);
    setGrid(row, col, grid);
}

// The order of the tests is the order of precedence: an unfinished tutorial, then a day-goal
// level, then a saved classic game, and last a new game. Only the new game runs the background
// sweep from here and resets the used time.
void GameBoard::initView()
{
    GameBoardBase::initView();
    // The entry hooks run on every entry into the scene; the first board is laid once.
    if (mBoardBuilt)
        return;
    mBoardBuilt = true;
    GameData* data = GameData::getInstance();
    GameLayerData* registry = GameLayerData::getIntance();
    if (!data->getIsToturialGuided()) {
        createBoardInTutorial();
        return;
    }
    if (registry->mode().playsForDayGoal()) {
        Audio::getInstance()->playEffect(kNewGameSound);
        restoreChallengeBoard();
        return;
    }
    if (registry->hasGameSaveStatus()) {
        data->setCurScoreNum(registry->getSavedGameScore());
        restoreSavedBoard();
        return;
    }
    if (registry->getIsGameOver())
        registry->cleanGameInfo();
    mSweepCounter = 0;
    schedule([this](float dt) { onStoneBgUpdate(dt); }, kSweepInterval, kSweepCalls - 1, 0.f,
             "stone_bg_sweep");
    Audio::getInstance()->playEffect(kNewGameSound);
    if (data->getGamePlayedTimes() == 1)
        PlatformHelper::getInstance()->doEventByName("game_enter_second");
    data->setCurGameUsedTime(0);
}

void GameBoard::restoreSavedBoard()
{
    const classic_save::Record& record = GameLayerData::getIntance()->savedRecord();
    for (int row = 0; row < kSize; ++row) {
        for (int col = 0; col < kSize; ++col) {
            const uint8_t byte = record.board[size_t(row * 10 + col)];
            // An empty cell must be skipped before decoding, because decodeSquare clamps the
            // colour and would turn 0 into a square of colour 1. A byte of 13 decodes to colour 3
            // with a star.
            if (byte < 1)
                continue;
            const classic_save::Square square = classic_save::decodeSquare(byte);
            if (Grid* grid = Grid::create(square.colour, square.star, 0))
                putSquare(row, col, grid);
        }
    }
}

void GameBoard::restoreChallengeBoard()
{
    DailyChallengeMgr* challenge = DailyChallengeMgr::getInstance();
    if (challenge->hasCache())
        SendEventMgr::getInstance()->send_Challenge_State(3);
    // A square is there where both planes hold one; its cover value is its ice + 1.
    const ChallengeInfo& level = *challenge->getLevelCache();
    // The shorter plane sets the limit, so neither is read past its end; cells beyond it stay
    // empty.
    const size_t squares = std::min(level.covers.size(), level.fileNums.size());
    for (size_t i = 0; i < squares && i < size_t(kSize * kSize); ++i) {
        const int cover = level.covers[i];
        const int colour = level.fileNums[i];
        if (cover < 1 || colour < 1)
            continue;
        // Index 37 is row 3, column 7. A cover value of 3 gives two layers of ice and a value of 1
        // gives none.
        if (Grid* grid = Grid::create(std::clamp(colour, 1, 7), false, cover - 1))
            putSquare(int(i) / kSize, int(i) % kSize, grid);
    }
}

void GameBoard::onStoneBgUpdate(float /*dt*/)
{
    // For k = 12 the loop below starts at row 9, column 3 and ends at row 3, column 9, which
    // leaves out the cells past the edges.
    const int k = mSweepCounter;
    if (k > kSweepLastStep) {
        unschedule("stone_bg_sweep");
        return;
    }
    // Advanced before the frame is looked up, so the sweep still runs to its end when the frame is
    // missing.
    ++mSweepCounter;
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(kCellBackFrame);
    if (!frame)
        return;
    // The anti-diagonal row + col = k, from the bottom-left corner to the top-right one.
    for (int row = std::min(k, kSize - 1); row >= 0 && k - row < kSize; --row) {
        Sprite* sprite = Sprite::createWithSpriteFrame(frame);
        sprite->setPosition(getPositionByRowCol(row, k - row));
        addChild(sprite, kBackZ);
    }
}

// --- the ripple ---

void GameBoard::clearRow(PosList& group)
{
    // Clears the whole row, outward from the group. With a group on columns 3 to 5, those squares
    // go at once, columns 2 and 6 wait two ripple steps, columns 1 and 7 wait three, and so on to
    // the edges. The first and last entries are taken as the ends, so the group must be in
    // ascending column order.
    if (group.empty())
        return;
    const int row = group.front().row;
    const int a = group.front().col;
    const int b = group.back().col;
    for (int col = a - 1, step = 2; col >= 0; --col, ++step)
        clearGrid(row, col, col, step);
    for (int col = a; col <= b; ++col)
        clearGrid(row, col, col, 0);
    for (int col = b + 1, step = 2; col < kSize; ++col, ++step)
        clearGrid(row, col, col, step);
}

// The same ripple along a column: the group must ascend by row, and the row is what goes to
// clearGrid as the lock index.
void GameBoard::clearCol(PosList& group)
{
    if (group.empty())
        return;
    const int col = group.front().col;
    const int a = group.front().row;
    const int b = group.back().row;
    for (int row = a - 1, step = 2; row >= 0; --row, ++step)
        clearGrid(row, col, row, step);
    for (int row = a; row <= b; ++row)
        clearGrid(row, col, row, 0);
    for (int row = b + 1, step = 2; row < kSize; ++row, ++step)
        clearGrid(row, col, row, step);
}

void GameBoard::clearGrid(int row, int col, int lockIndex, int step)
{
    Grid* grid = getGrid(row, col);
    if (!grid)
        return;
    // A covered square gives up a lock instead of being cleared: it stays in the table, still
    // fills its cell, and its star is not collected yet.
    if (grid->getCoverType() > 0) {
        grid->removeOneLock(lockIndex);
        return;
    }
    collectGridStar(grid);
    // The cell is freed before the animation starts. When a row and a column cross here, the
    // second call finds nothing, so the star is collected once and the blast is not started twice.
    setGrid(row, col, nullptr);
    // Ends any move or fade still running, so that it cannot compete with the blast. The callback
    // may hold the bare pointer because the square itself runs the action and removes itself last.
    grid->stopAllActions();
    grid->runAction(sequence(delay(float(step) * kRippleStep),
                             callFunc([grid] { grid->playJewelBlastEffect(); }),
                             scaleTo(kBlastShrink, kBlastScale), removeSelf()));
}

// Clears a row that has no group to spread from: the ripple runs left to right, from a wait of two
// steps at column 0 to eleven at column 9.
void GameBoard::clearRow(int row)
{
    for (int col = 0; col < kSize; ++col)
        clearGrid(row, col, col, col + 2);
}

// --- tutorial ---

void GameBoard::createBoardInTutorial()
{
    // The clamp keeps a step outside the range from reading past the tables.
    const int step = std::clamp(GameLayerData::getIntance()->getTutorialStep(), 0, kTutorialSteps - 1);
    const Plane& plane = kTutorialBoards[size_t(step)];
    for (int line = 0; line < kSize; ++line) {
        const int row = kSize - 1 - line;
        for (int col = 0; col < kSize; ++col) {
            const int v = plane[size_t(line)][size_t(col)];
            // A cell that already holds a square keeps it, so laying a step over a board with
            // leftovers never stacks two squares.
            if (v < 1 || getGrid(row, col))
                continue;
            if (Grid* grid = Grid::create(std::clamp(v, 1, 7), false, 0)) {
                grid->setTag(v);
                putSquare(row, col, grid);
            }
        }
    }
    // Guides of an earlier call go first, so laying the board again does not double them.
    for (Grid* guide : mGuideGrids)
        guide->removeFromParent();
    mGuideGrids.clear();
    const GuideStep& guide = kGuideSteps[size_t(step)];
    for (const auto& cell : guide.cells) {
        if (cell[0] < 0)
            continue;
        Grid* grid = Grid::create(guide.colour, false, 0);
        if (!grid)
            continue;
        grid->setTag(guide.colour);
        // Placed without setGrid: the cell has to stay empty in the table, or the piece the guide
        // asks for could not be put there.
        grid->setPosition(getPositionByRowCol(cell[0], cell[1]));
        grid->setOpacity(kGuideBright);
        addChild(grid, kSquareZ);
        grid->runAction(
            repeatForever(sequence(fadeTo(kGuideBlink, kGuideDim), fadeTo(kGuideBlink, kGuideBright))));
        mGuideGrids.push_back(grid);
    }
}

// The step was already advanced by clearBoardWithToturial, so the board laid here is the new one;
// the tray then gets its pieces for it.
void GameBoard::createNextTutorialStep(float /*dt*/)
{
    createBoardInTutorial();
    if (TouchBoard* tray = GameLayerData::getIntance()->getCurTouchBoard())
        tray->createNextCellsByTutorial();
}

// Returns true while another tutorial step is to follow, and false when the tutorial was already
// over or has just ended. The step advances whatever the number of lines is; lines only chooses
// the sound, the score effect and the shake.
bool GameBoard::clearBoardWithToturial(int lines)
{
    GameData* data = GameData::getInstance();
    if (data->getIsToturialGuided())
        return false;
    for (Grid* guide : mGuideGrids)
        guide->removeFromParent();
    mGuideGrids.clear();
    GameLayerData* registry = GameLayerData::getIntance();
    const int step = std::clamp(registry->getTutorialStep(), 0, kTutorialSteps - 1);
    PlatformHelper::getInstance()->doEventByName(kTutorialEvents[size_t(step)]);
    if (step < kTutorialSteps - 1) {
        registry->setTutorialStep(step + 1);
        scheduleOnce([this](float dt) { createNextTutorialStep(dt); }, kNextStepDelay,
                     "_toturial_next_step_");
        if (lines >= 1)
            Audio::getInstance()->playKeepEffect("blockExplode");
        if (lines >= 2) {
            showScoreEffectLater(0, lines);
            // The shake grows with the lines: three lines give 0.4 and 8.
            if (GameLayerBase* screen = registry->getCurGameLayer())
                screen->runAction(CCShake::create(float(lines) * 0.1f + 0.1f, float(lines + 5)));
        }
        return true;
    }
    // Set before the save and the message, so that whoever reads the flag from there on finds the
    // tutorial finished.
    data->setIsToturialGuided(true);
    registry->saveGameInfo();
    NotificationCenter::getInstance().postNotification(kMsgToturialFinish);
    return false;
}

// --- magnet ---

void GameBoard::onStartUseMagnet(Ref* /*payload*/)
{
    // Touches on the tray stay off for the whole run, over all its passes, because a piece dropped
    // now would meet squares that the table has already moved. clearMagnetRow turns them on again.
    GameLayerData* registry = GameLayerData::getIntance();
    if (TouchBoard* tray = registry->getCurTouchBoard())
        tray->setCanTouchCell(false);
    if (exists(kMagnetSheet))
        mMagnetSheet.add(ResLease::sheet(kMagnetSheet));
    const Size size = getContentSize();
    if (exists(kMagnetLayout))
        CSBManager::getInstance()->addOnceAnim(kMagnetLayout, this, Vec2(size.width / 2, size.height / 2),
                                               kMagnetLayoutZ, nullptr);
    Audio::getInstance()->playEffect(kMagnetSound);
    for (int k = 0; k < kSize; ++k) {
        // The centre of column k out of ten equal ones: on a width of 1000, column 3 gives 50 x 7
        // = 350.
        const float x = size.width / 20.f * float(2 * k + 1);
        if (exists(kMagnetColumnLayout))
            CSBManager::getInstance()->addOnceAnimDelay(kMagnetColumnLayout, this, Vec2(x, 0), kMagnetColumnZ,
                                                        kMagnetEffectsDelay);
        if (exists(kMagnetParticle)) {
            if (ParticleSystemQuad* sparks = ParticleSystemQuad::create(kMagnetParticle)) {
                sparks->setPosition(Vec2(x, 4));
                sparks->setScale(0.3f, 1.2f);
                // Held back at first, so the sparks start after the same delay as the column's
                // light.
                sparks->stopSystem();
                sparks->setAutoRemoveOnFinish(true);
                addChild(sparks, kMagnetSparksZ);
                sparks->runAction(
                    sequence(delay(kMagnetEffectsDelay), callFunc([sparks] { sparks->resetSystem(); })));
            }
        }
    }
    scheduleOnce([this](float) { toStartUseMagnet(); }, kMagnetStart, kMagnetKey);
}

// One pass of the fall: packs each column downward, keeping the order of its squares, then
// schedules the clearing. The table is final when this returns, while the nodes are still on their
// way.
void GameBoard::toStartUseMagnet()
{
    int longest = 0;
    SpriteFrame* magnet = SpriteFrameCache::getInstance().getSpriteFrameByName(kMagnetFrame);
    for (int col = 0; col < kSize; ++col) {
        int free = 0;
        for (int row = 0; row < kSize; ++row) {
            Grid* grid = getGrid(row, col);
            if (!grid)
                continue;
            // Counts the squares met so far from the bottom, which is the row this one lands in.
            // With squares in rows 0, 3 and 4, the first stays, and the others land in rows 1 and
            // 2 with a drop of 2 each.
            const int to = free++;
            if (to == row)
                continue;
            const int drop = row - to;
            longest = std::max(longest, drop);
            // The landing row is lower and already empty, since the column is walked from the
            // bottom up, so no square is overwritten.
            setGrid(row, col, nullptr);
            setGrid(to, col, grid);
            grid->setRow(to);
            // The time is proportional to the drop, so all squares fall at one speed: a drop of 2
            // takes 0.1 seconds.
            const float travel = float(drop) * kMagnetFallStep;
            const Vec2 target(grid->getPositionX(), float(to) * kPitch + board_geometry::kSquareCentre);
            if (magnet) {
                Sprite* glow = Sprite::createWithSpriteFrame(magnet);
                glow->setScale(0.66f);
                glow->setOpacity(0);
                glow->setPosition(grid->getPosition());
                addChild(glow, kMagnetGlowZ);
                glow->runAction(sequence(fadeIn(0.1f), delay(0.3f), moveTo(travel, target), fadeOut(0.02f),
                                         removeSelf()));
            }
            grid->runAction(sequence(delay(kMagnetWait), moveTo(travel, target)));
        }
    }
    // Waits for the longest fall: with a longest drop of 2 that is 0.5 seconds. It is scheduled
    // even when nothing moved, because clearMagnetRow is what ends the run.
    scheduleOnce([this](float dt) { clearMagnetRow(dt); }, float(longest) * kMagnetFallStep + kMagnetWait,
                 "_delay_clearMagnetRow");
}

// Clears the full rows after a fall; columns are not tested here. The cells are free in the table
// at once, so the next pass can already count the gaps while the blasts play.
void GameBoard::clearMagnetRow(float /*dt*/)
{
    bool cleared = false;
    for (int row = 0; row < kSize; ++row) {
        if (!canClearRow(row))
            continue;
        clearRow(row);
        cleared = true;
    }
    NotificationCenter& center = NotificationCenter::getInstance();
    center.postNotification(kMsgStarCollectStart);
    center.postNotification(kMsgRefreshCellMagnet);
    GameLayerData* registry = GameLayerData::getIntance();
    // No full row means the board has settled. Only then do touches come back and the game is
    // saved, so no save is made here between passes.
    if (!cleared) {
        if (TouchBoard* tray = registry->getCurTouchBoard())
            tray->setCanTouchCell(true);
        registry->saveGameInfo();
        return;
    }
    // Clearing has opened gaps that squares above may fall into and complete further rows, so the
    // fall runs again after a short pause.
    scheduleOnce([this](float) { toStartUseMagnet(); }, kMagnetRepeat, kMagnetKey);
}
