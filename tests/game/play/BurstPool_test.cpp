// The bursts of cleared squares on the play screen, through real touches: a clear of two
// rows makes no more particle systems than it has squares, and once they have played the
// next clear makes none at all; a burst without its picture or its file plays nothing; a
// pooled layout node lives while it is out, parent or none.
#include <string>

#include "Bot.h"
#include "ClassicGameTest.h"
#include "app/GameData.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "game/board/GameBoardBase.h"
#include "game/board/GameLayerData.h"
#include "game/board/Grid.h"
#include "game/board/GridParticleCache.h"
#include "game/board/TouchBoard.h"
#include "render/ParticleSystemQuad.h"

namespace korvane::test {
namespace {

class BurstPoolTest : public ClassicGameTest {
protected:
    // Rows 0 and 1 full but for their last cells, which a two-square column fills.
    void clearTwoRows()
    {
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 9; ++col) {
                Grid* grid = Grid::create(1 + (row * 9 + col) % 7, false, 0);
                grid->setPosition(GameBoardBase::getPositionByRowCol(row, col));
                board->addChild(grid, GameBoardBase::kSquareZ);
                board->setGrid(row, col, grid);
            }
        }
        if (Cell* old = tray->getNextCellsVec()[0])
            old->removeFromParent();
        // A domino standing up: its head is the upper square.
        tray->createCell(0, 1, 3, Cell::kNoTarget, ROTATE_DIRECTION_0, false);
        Bot bot(game);
        bot.drop({BotMove::Kind::Place, 0, 1, 9});
    }

    // The burst systems on the particle layer, playing or waiting.
    [[nodiscard]] static int burstSystems()
    {
        MainScene* main = SceneManager::getInstance().mMainScene;
        int count = 0;
        for (k2d::Node* child : main->mParticleLayer->getChildren()) {
            if (child->getName() == GridParticleCache::kBurstFile)
                ++count;
        }
        return count;
    }
};

TEST_F(BurstPoolTest, AClearMakesAtMostOneSystemASquareAndTheNextReusesThem)
{
    GridParticleCache* pool = GridParticleCache::getInstance();
    pool->releaseAll(); // what earlier games in this process left is forgotten
    clearTwoRows();
    game.advance(0.6);
    ASSERT_EQ(board->occupancy().count(), 0);
    const int made = burstSystems();
    EXPECT_GT(made, 0);
    EXPECT_LE(made, 20);
    game.advance(3.0);
    EXPECT_EQ(pool->pooledCount(GridParticleCache::kBurstFile), size_t(made)) << "all played and waiting";

    clearTwoRows();
    game.advance(0.6);
    ASSERT_EQ(board->occupancy().count(), 0);
    EXPECT_EQ(burstSystems(), made) << "the second clear makes no new system";
}

TEST_F(BurstPoolTest, ABurstWithoutItsPictureOrItsFilePlaysNothing)
{
    GridParticleCache* pool = GridParticleCache::getInstance();
    EXPECT_EQ(pool->restartGridParticle(99, {100.f, 100.f}, 1199), nullptr);
    EXPECT_EQ(burstSystems(), 0);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(pool->getGameParticleByName("particle/no_such_burst.plist"), nullptr);
    EXPECT_EQ(pool->pooledCount("particle/no_such_burst.plist"), 0u);
}

TEST_F(BurstPoolTest, ALayoutNodeOutOfItsParentCanStillBeHandedBack)
{
    GridParticleCache* pool = GridParticleCache::getInstance();
    const std::string file = "anim/proplight.csb";
    k2d::Node* node = pool->getGameCsbByName(file);
    ASSERT_NE(node, nullptr);
    board->addChild(node);
    game.frames(1);
    // Taken out of its parent first, then handed back: the pool's own reference keeps it.
    node->removeFromParent();
    game.frames(1);
    pool->putGameCsbByName(node);
    k2d::Node* again = pool->getGameCsbByName(file);
    EXPECT_EQ(again, node);
    EXPECT_EQ(again->getName(), file);
    EXPECT_EQ(again->getParent(), nullptr);
    pool->putGameCsbByName(again);
    pool->releaseAll();
}

} // namespace
} // namespace korvane::test
