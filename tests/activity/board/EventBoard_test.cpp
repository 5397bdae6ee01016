// The event board and its tray through real touches, on levels drawn by hand: a basket
// gives one jewel a move however many lines cross it and frees its cells on the fourth;
// iced target jewels, a colour's jewels, squirrels and bubbles in a cleared line (the
// squirrel's hop and lit face, the bubble's burst); a score level; the drawing order of
// the level's squares; squares that cannot be built, and a piece made of baskets; the
// target jewel a refill hands out, the parked piece and the tray kept in the level's
// state and brought back, the single square of a tray that fits nowhere included.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../EventFixture.h"
#include "activity/ActivityGameTop.h"
#include "activity/TopTargetNode.h"
#include "app/MainScene.h"
#include "core/RefPtr.h"
#include "game/board/ActivityGameBoard.h"
#include "game/board/AppRes.h"
#include "game/board/Grid.h"
#include "game/board/GridBasket.h"
#include "game/board/GridBasketChild.h"
#include "game/board/TouchBoard.h"
#include "render/ParticleSystemQuad.h"
#include "render/Sprite.h"

namespace korvane::test {
namespace {

constexpr int kEvent = 61;

ActivityGameData* run()
{
    return ActivityGameData::getInstance();
}

ActivityGameBoard* board()
{
    return dynamic_cast<ActivityGameBoard*>(GameLayerData::getIntance()->getCurGameBoard());
}

std::vector<LevelDraft> levels()
{
    std::vector<LevelDraft> all;
    // 1: a basket at (0, 4) that a row and a column cross in one move.
    LevelDraft crossed{
        .id = 1, .targets = {{54, 1, 4}}, .squares = {{4, 53}}, .fixed = {kLFour, kSingle, kSingle}};
    crossed.fillRow(0, {0, 4, 5}).fillRow(1, {3, 4, 5}).fillCol(5, {0, 1, 2});
    all.push_back(crossed);
    // 2: a basket with three jewels gone.
    LevelDraft last{
        .id = 2, .targets = {{54, 1, 1}}, .squares = {{4, 53}}, .covers = {{4, 3}}, .fixed = {kSingle}};
    last.fillRow(0, {0, 4, 5});
    all.push_back(last);
    // 3: two target jewels in a row, one under ice.
    LevelDraft iced{.id = 3,
                    .targets = {{11, 1, 4}},
                    .squares = {{5, 11}, {6, 11}},
                    .covers = {{5, 1}},
                    .fixed = {kSingle}};
    iced.fillRow(0, {0, 5, 6});
    all.push_back(iced);
    // 4: a squirrel at the end of a row.
    LevelDraft squirrel{.id = 4, .targets = {{52, 1, 5}}, .squares = {{9, 51}}, .fixed = {kSingle}};
    squirrel.fillRow(0, {0, 9});
    all.push_back(squirrel);
    // 5: a score level with ice, a bubble and a squirrel in the row.
    LevelDraft score{.id = 5,
                     .mode = 1,
                     .scoreGoal = 5000,
                     .squares = {{9, 51}},
                     .covers = {{3, 1}},
                     .bubbles = {4},
                     .fixed = {kSingle}};
    score.fillRow(0, {0, 9});
    all.push_back(score);
    // 6: squares that cannot be built, beside one that can.
    all.push_back({.id = 6,
                   .targets = {{11, 1, 2}},
                   .squares = {{22, 2}, {55, 99}, {39, 53}, {92, 53}, {50, 53}},
                   .covers = {{50, 4}}});
    // 7: jewels to hand out: two of six on the board, three singles first.
    all.push_back({.id = 7,
                   .targets = {{12, 1, 6}},
                   .squares = {{99, 12}, {98, 12}},
                   .fixed = {kSingle, kSingle, kSingle}});
    // 8: a chequered board where no 2 x 2 fits: three singles, then three of them.
    LevelDraft chequered{
        .id = 8, .targets = {{11, 1, 1}}, .fixed = {kSingle, kSingle, kSingle, kSquare, kSquare, kSquare}};
    for (int cell = 0; cell < 100; ++cell)
        if ((cell / 10 + cell % 10) % 2)
            chequered.squares.push_back({cell, 3});
    all.push_back(chequered);
    // 9: a basket with two jewels gone, crossed by row 0 and then by row 1.
    LevelDraft half{.id = 9,
                    .targets = {{54, 1, 4}},
                    .squares = {{4, 53}},
                    .covers = {{4, 2}},
                    .fixed = {kSingle, kSingle, kSingle}};
    half.fillRow(0, {0, 4, 5}).fillRow(1, {0, 4, 5});
    all.push_back(half);
    // 10: a target of jewels of colour 5, a row of them.
    LevelDraft colour{.id = 10, .targets = {{5, 1, 20}}, .fixed = {kSingle}};
    colour.fillRow(0, {0}, 5);
    all.push_back(colour);
    return all;
}

// Whether a basket jewel shows its lit frame (a piece's preview passes over its basket).
bool lit(const GridBasketChild* jewel)
{
    for (const auto& child : jewel->getChildren())
        if (auto* image = dynamic_cast<const k2d::Sprite*>(child.get());
            image && child->getLocalZOrder() == 1)
            return image->getSpriteFrame() == App_Res::cell_frame(Grid::kBasketJewel, true);
    return false;
}

// The squirrel's layout node: the child of its square that holds the hopping body.
k2d::Node* squirrelNode(const Grid* squirrel)
{
    for (const auto& child : squirrel->getChildren())
        if (child->getChildByName("body"))
            return child.get();
    return nullptr;
}

k2d::Node* effectLayer()
{
    return SceneManager::getInstance().mMainScene->mEffectLayer;
}

class EventBoard : public EventBoardTest {
protected:
    void SetUp() override
    {
        EventBoardTest::SetUp();
        writeEvent(game, kEvent, levels());
    }
    void start(int level)
    {
        useEvent(kEvent, level);
        startLevel(game, level);
        ASSERT_NE(board(), nullptr);
    }
};

TEST_F(EventBoard, ABasketGivesOneJewelAMoveAndItsLastFreesItsCells)
{
    start(1);
    ASSERT_TRUE(dropOn(game, 0, {{1, 3}, {2, 3}, {2, 4}, {2, 5}})); // a row and a column through it
    EXPECT_EQ(run()->getTargetCache(54), 1);
    ASSERT_TRUE(dropOn(game, 1, {{0, 0}}));
    EXPECT_EQ(run()->getTargetCache(54), 2);
    // The save keeps the basket at its own cell with its jewels gone, and no more there.
    EXPECT_EQ(run()->getBoardBlock(0, 4, ActivityGameData::kSquareLayer), 53);
    EXPECT_EQ(run()->getBoardBlock(0, 4, ActivityGameData::kCoverLayer), 2);
    for (const auto& [r, c] : {std::pair{0, 5}, {1, 4}, {1, 5}})
        EXPECT_EQ(run()->getBoardBlock(r, c, ActivityGameData::kSquareLayer), 0);
    std::ifstream save(game.writableDir() + "EventSave.data", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(save), {}};
    ASSERT_EQ(bytes.size(), 392u);
    EXPECT_EQ(uint8_t(bytes[40 + 4]), 53);
    EXPECT_EQ(uint8_t(bytes[140 + 4]), 2);

    start(2);
    ASSERT_NE(board()->getGrid(0, 4), nullptr);
    ASSERT_TRUE(dropOn(game, 0, {{0, 0}}));
    for (const auto& [r, c] : {std::pair{0, 4}, {0, 5}, {1, 4}, {1, 5}})
        EXPECT_EQ(board()->getGrid(r, c), nullptr) << "the emptied basket frees (" << r << ", " << c << ")";
    EXPECT_EQ(run()->getGameResult(), ActivityGameData::kWon);
}

TEST_F(EventBoard, AHalfEmptyBasketLightsUnderAPreviewAndFinishesAfterItsLastJewel)
{
    start(9);
    ASSERT_EQ(board()->getBaskets().size(), 1u);
    const k2d::RefPtr<GridBasket> basket(board()->getBaskets().front()); // it outlives its removal here
    for (int i = 0; i < 4; ++i) {
        const GridBasketChild* jewel = basket->getBasketChildByIdex(i);
        ASSERT_NE(jewel, nullptr);
        EXPECT_EQ(jewel->getCollectStatue(), i < 2) << "jewel " << i;
        EXPECT_EQ(jewel->hasImages(), i >= 2) << "jewel " << i;
    }
    EXPECT_EQ(basket->getBasketChildByIdex(5), nullptr);

    // A single held where it would fill row 0 lights the jewels left; taken away, it does not.
    Bot bot(game);
    const k2d::Vec2 held = bot.drop({BotMove::Kind::Place, 0, 0, 0}, false);
    game.frames(10);
    game.touchMove(0, held); // the piece has caught up with the finger
    game.frames(2);
    EXPECT_TRUE(lit(basket->getBasketChildByIdex(2)));
    EXPECT_TRUE(lit(basket->getBasketChildByIdex(3)));
    const k2d::Vec2 below{held.x, 20.f};
    game.touchMove(0, below);
    game.frames(2);
    game.touchUp(0, below);
    game.advance(0.5);
    EXPECT_FALSE(lit(basket->getBasketChildByIdex(2)));
    EXPECT_FALSE(lit(basket->getBasketChildByIdex(3)));

    // Row 0 takes the next jewel in order; row 1, moments later, the last. The basket looks
    // whether it is empty 1.15 s after the last collect, not after the first.
    ASSERT_TRUE(dropOn(game, 0, {{0, 0}}));
    EXPECT_TRUE(basket->getBasketChildByIdex(2)->getCollectStatue());
    EXPECT_FALSE(basket->getBasketChildByIdex(3)->getCollectStatue());
    ASSERT_TRUE(dropOn(game, 1, {{1, 0}})); // returns about half a second after the collect
    EXPECT_EQ(run()->getTargetCache(54), 2);
    EXPECT_TRUE(basket->isAllCollect());
    game.advance(0.2);
    EXPECT_NE(basket->getBasketChildByIdex(3), nullptr) << "emptied too early";
    game.advance(0.6);
    EXPECT_EQ(basket->getBasketChildByIdex(3), nullptr);
    game.advance(1.0);
    EXPECT_EQ(basket->getParent(), nullptr) << "the basket has shrunk away";
}

TEST_F(EventBoard, ClearedLinesCollectTargetsAndTakeIceOffFirst)
{
    start(3);
    ASSERT_TRUE(dropOn(game, 0, {{0, 0}}));
    EXPECT_EQ(run()->getTargetCache(11), 1) << "the iced jewel loses its ice, not itself";
    const Grid* iced = board()->getGrid(0, 5);
    ASSERT_NE(iced, nullptr);
    EXPECT_EQ(iced->getGridType(), 11);
    EXPECT_EQ(iced->getCoverType(), 0);
    EXPECT_EQ(board()->getGrid(0, 6), nullptr);

    start(4);
    ASSERT_TRUE(dropOn(game, 0, {{0, 0}}));
    EXPECT_EQ(run()->getTargetCache(52), 1);
    ASSERT_NE(board()->getGrid(0, 9), nullptr);
    EXPECT_EQ(board()->getGrid(0, 9)->getGridType(), Grid::kSquirrel) << "the squirrel keeps its cell";
}

TEST_F(EventBoard, AColourTargetCountsItsClearedJewelsAndShowsThem)
{
    start(10);
    auto* top = dynamic_cast<ActivityGameTop*>(GameLayerData::getIntance()->getCurTopBoard());
    ASSERT_NE(top, nullptr);
    ASSERT_NE(top->getTargetBar(), nullptr);
    const auto icon = top->getTargetBar()->getIcons().find(5);
    ASSERT_NE(icon, top->getTargetBar()->getIcons().end());
    auto* picture = dynamic_cast<k2d::Sprite*>(icon->second->getChildByName("icon"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getSpriteFrame(), App_Res::cell_frame(5, false));
    const int placed = Bot::pieceOf(0)->getFileNum() == 5 ? 1 : 0;
    ASSERT_TRUE(dropOn(game, 0, {{0, 0}}));
    EXPECT_EQ(run()->getTargetCache(5), 9 + placed);
    game.advance(2.0); // the jewels fly to the bar
    EXPECT_EQ(top->getTargets().at(5).collected, 9 + placed);
}

TEST_F(EventBoard, TheSquirrelHopsFromTheClearOnAndLightsUnderAPreview)
{
    start(4);
    Grid* squirrel = board()->getGrid(0, 9);
    ASSERT_NE(squirrel, nullptr);
    k2d::Node* hop = squirrelNode(squirrel);
    ASSERT_NE(hop, nullptr);
    k2d::Sprite* face = squirrel->jewelImage();
    ASSERT_NE(face, nullptr);

    // A single held where it would fill row 0 lights the squirrel's face; taken away, not.
    Bot bot(game);
    const k2d::Vec2 held = bot.drop({BotMove::Kind::Place, 0, 0, 0}, false);
    game.frames(10);
    game.touchMove(0, held);
    game.frames(2);
    ASSERT_NE(App_Res::cell_frame(Grid::kSquirrel, true), nullptr);
    EXPECT_EQ(face->getSpriteFrame(), App_Res::cell_frame(Grid::kSquirrel, true));
    game.drawFrames(1);
    game.screenshot("event_squirrel_lit");
    game.touchMove(0, {held.x, 20.f});
    game.frames(2);
    EXPECT_EQ(face->getSpriteFrame(), App_Res::cell_frame(Grid::kSquirrel));

    // Dropped: the clear runs 0.2 s later and reaches column 9 0.27 s after that. The
    // squirrel stands up at once, waits at the first frame of its hop, and its target
    // flies off when the hop ends.
    game.touchMove(0, held);
    game.frames(2);
    game.touchUp(0, held);
    ASSERT_NE(board()->getGrid(0, 0), nullptr);
    game.advance(0.3);
    EXPECT_FALSE(face->isVisible());
    EXPECT_TRUE(hop->isVisible());
    const k2d::Node* body = hop->getChildByName("body");
    EXPECT_FLOAT_EQ(body->getScaleX(), 1.1f) << "the hop waits at its first frame";
    game.advance(0.25);
    EXPECT_NE(body->getScaleX(), 1.1f) << "the hop plays";
    EXPECT_TRUE(hop->isVisible());
    game.advance(0.5);
    EXPECT_TRUE(face->isVisible());
    EXPECT_FALSE(hop->isVisible());
    int flights = 0;
    for (const auto& child : effectLayer()->getChildren())
        if (auto* image = dynamic_cast<const k2d::Sprite*>(child.get()))
            flights += image->getSpriteFrame() == App_Res::cell_frame(Grid::kSquirrelTarget);
    EXPECT_EQ(flights, 1) << "the squirrel's flight";
    game.advance(1.0);
    EXPECT_EQ(run()->getTargetCache(52), 1);
}

TEST_F(EventBoard, LevelSquaresDrawLowerRowsInFrontAndBubblesAboveTheBoard)
{
    start(1);
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < 10; ++col)
            if (const Grid* square = board()->getGrid(row, col); square && square->getParent() == board()) {
                EXPECT_EQ(square->getLocalZOrder(), (9 - row) * 10 + col) << "(" << row << ", " << col << ")";
            }
    ASSERT_EQ(board()->getBaskets().size(), 1u);
    EXPECT_EQ(board()->getBaskets().front()->getLocalZOrder(), 9 * 10 + 4);

    start(5);
    const Grid* bubble = board()->getUnderGrid(0, 4);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->getLocalZOrder(), 100 + 9 * 10 + 4);
}

TEST_F(EventBoard, AClearedBubbleBurstsOnTheEffectLayer)
{
    start(5);
    const Grid* bubble = board()->getUnderGrid(0, 4);
    ASSERT_NE(bubble, nullptr);
    const k2d::Vec2 at =
        effectLayer()->convertToNodeSpace(board()->convertToWorldSpace(bubble->getPosition()));
    Bot bot(game);
    bot.drop({BotMove::Kind::Place, 0, 0, 0});
    ASSERT_NE(board()->getGrid(0, 0), nullptr);
    // The clear 0.2 s after the drop; column 4's bubble goes 0.15 s after it.
    game.advance(0.45);
    EXPECT_EQ(board()->getUnderGrid(0, 4), nullptr);
    int rings = 0, bursts = 0;
    for (const auto& child : effectLayer()->getChildren()) {
        if (child->getChildByName("ring") && child->getPosition() == at)
            ++rings;
        if (auto* particles = dynamic_cast<const k2d::ParticleSystemQuad*>(child.get());
            particles && particles->getFile() == "particle/bubble_1.plist" && child->getPosition() == at)
            ++bursts;
    }
    EXPECT_EQ(rings, 1);
    EXPECT_EQ(bursts, 1);
    game.drawFrames(1);
    game.screenshot("event_bubble_burst");
}

TEST_F(EventBoard, APieceOfBasketsIsMadeOfBaskets)
{
    start(7);
    const k2d::RefPtr<Cell> piece(Cell::create(kSquare, Grid::kBasket, Cell::kNoTarget, ROTATE_DIRECTION_0));
    ASSERT_EQ(piece->getGrids().size(), 4u);
    for (const Pos& square : piece->getGrids()) {
        EXPECT_NE(dynamic_cast<GridBasket*>(square.grid), nullptr);
        EXPECT_FALSE(square.grid->getIsStarGrid());
    }
}

TEST_F(EventBoard, AScoreLevelCountsPointsAndClearsItsObstaclesAlike)
{
    start(5);
    ASSERT_TRUE(dropOn(game, 0, {{0, 0}}));
    EXPECT_EQ(run()->getTargetCache(0), 10 + 100);
    ASSERT_NE(board()->getGrid(0, 3), nullptr);
    EXPECT_EQ(board()->getGrid(0, 3)->getCoverType(), 0);
    EXPECT_EQ(board()->getUnderGrid(0, 4), nullptr) << "the bubble under the cleared square burst";
    EXPECT_EQ(run()->getBoardBlock(0, 4, ActivityGameData::kUnderLayer), 0);
    EXPECT_NE(board()->getGrid(0, 9), nullptr);
    EXPECT_EQ(run()->getTargetCache(52), 0);
}

TEST_F(EventBoard, SquaresOfUnknownKindsAndBasketsOffTheBoardAreNotBuilt)
{
    start(6);
    EXPECT_NE(board()->getGrid(2, 2), nullptr);
    for (const auto& [r, c] : {std::pair{5, 5}, {3, 9}, {9, 2}, {5, 0}, {5, 1}, {6, 0}})
        EXPECT_EQ(board()->getGrid(r, c), nullptr) << "(" << r << ", " << c << ")";
    EXPECT_TRUE(board()->getBaskets().empty());
}

TEST_F(EventBoard, TheTrayHandsOutJewelsAndItsPiecesOutliveTheScreen)
{
    start(7);
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(run()->getTouchCache(slot), (_Vec3Int{kSingle, Bot::pieceOf(slot)->getFileNum(), 0}));
    ASSERT_TRUE(dropOn(game, 0, {{5, 0}}));
    ASSERT_TRUE(dropOn(game, 1, {{5, 3}}));
    ASSERT_TRUE(dropOn(game, 2, {{5, 6}}));
    // The refill: one new piece carries a jewel 12 the level still needs.
    int carriers = 0;
    for (int slot = 0; slot < 3; ++slot) {
        const _Vec3Int cached = run()->getTouchCache(slot);
        ASSERT_NE(Bot::pieceOf(slot), nullptr);
        EXPECT_EQ(cached.x, Bot::pieceOf(slot)->getType());
        carriers += cached.z == 12;
        if (cached.z == 12) {
            EXPECT_EQ(Bot::pieceOf(slot)->getTargetFileNum(), 12);
        }
    }
    EXPECT_EQ(carriers, 1);

    // A piece parked goes into slot 3 of the state, which is saved.
    const int parkedType = Bot::pieceOf(0)->getType();
    Bot bot(game);
    bot.play({BotMove::Kind::Park, 0, 0, 0});
    EXPECT_EQ(run()->getTouchCache(ActivityGameData::kParkingSlot).x, parkedType);
    EXPECT_TRUE(run()->hasCache());
    const std::array<_Vec3Int, 3> tray{run()->getTouchCache(0), run()->getTouchCache(1),
                                       run()->getTouchCache(2)};

    // Left and entered again from the save: the same tray and the same parked piece.
    SceneManager::getInstance().gotoScene(kSceneHomeEvent, true);
    game.frames(2);
    run()->loadCache();
    run()->gameInit(7);
    SceneManager::getInstance().gotoScene(kSceneEventGame, true);
    game.frames(2);
    game.advance(1.0);
    for (int slot = 0; slot < 3; ++slot) {
        Cell* piece = Bot::pieceOf(slot);
        if (tray[size_t(slot)].x < 0) {
            EXPECT_EQ(piece, nullptr);
            continue;
        }
        ASSERT_NE(piece, nullptr) << "slot " << slot;
        EXPECT_EQ(piece->getType(), tray[size_t(slot)].x);
    }
    ASSERT_NE(Bot::pieceOf(Bot::kParkedSlot), nullptr);
    EXPECT_EQ(Bot::pieceOf(Bot::kParkedSlot)->getType(), parkedType);
}

TEST_F(EventBoard, TheSingleSquareThatReplacesSlotZeroIsKeptInTheState)
{
    start(8);
    ASSERT_TRUE(dropOn(game, 0, {{0, 0}}));
    ASSERT_TRUE(dropOn(game, 1, {{2, 2}}));
    ASSERT_TRUE(dropOn(game, 2, {{4, 4}}));
    Cell* single = Bot::pieceOf(0);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->getType(), kSingle) << "no 2 x 2 fits: slot 0 becomes a single square";
    EXPECT_EQ(run()->getTouchCache(0).x, kSingle);
    EXPECT_EQ(run()->getTouchCache(0).y, single->getFileNum());
    // It carries the jewel the level still needs, whichever slot the refill chose for it.
    EXPECT_EQ(single->getTargetFileNum(), 11);
    EXPECT_EQ(run()->getTouchCache(0).z, 11);
    for (int slot = 1; slot < 3; ++slot)
        EXPECT_EQ(run()->getTouchCache(slot).x, kSquare);
}

} // namespace
} // namespace korvane::test
