// Ice on the play screen, through real touches: a cleared line takes one layer off an iced
// square, which stays, while the line's other squares go; the break plays its layout and
// its four particle layers over the whole screen, on the main scene's effect layer.
#include <string>
#include <vector>

#include "Bot.h"
#include "ClassicGameTest.h"
#include "app/GameData.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "game/board/GameBoardBase.h"
#include "game/board/GameLayerData.h"
#include "game/board/Grid.h"
#include "game/board/TouchBoard.h"
#include "render/ParticleSystemQuad.h"

namespace korvane::test {
namespace {

constexpr int kIcedCol = 3;

class IceBreakTest : public ClassicGameTest {
protected:
    // Row 0 full but for its last cell, but where a square already stands.
    void fillRow()
    {
        for (int col = 0; col < 9; ++col) {
            if (board->getGrid(0, col))
                continue;
            Grid* grid = Grid::create(4, false, 0);
            grid->setPosition(GameBoardBase::getPositionByRowCol(0, col));
            grid->setRow(0);
            grid->setCol(col);
            board->addChild(grid, GameBoardBase::kSquareZ);
            board->setGrid(0, col, grid);
        }
    }

    // A square under two layers of ice at kIcedCol of row 0.
    Grid* layIce()
    {
        Grid* iced = Grid::create(4, false, 2);
        iced->setPosition(GameBoardBase::getPositionByRowCol(0, kIcedCol));
        iced->setRow(0);
        iced->setCol(kIcedCol);
        board->addChild(iced, GameBoardBase::kSquareZ);
        board->setGrid(0, kIcedCol, iced);
        return iced;
    }

    // Slot 0 offers the single square that completes row 0 and drops it there.
    void completeRow()
    {
        if (Cell* old = tray->getNextCellsVec()[0])
            old->removeFromParent();
        tray->createCell(0, 0, 2, Cell::kNoTarget, ROTATE_DIRECTION_0, false);
        Bot bot(game);
        bot.drop({BotMove::Kind::Place, 0, 0, 9});
    }

    [[nodiscard]] static k2d::Node* effects()
    {
        MainScene* main = SceneManager::getInstance().mMainScene;
        return main ? main->mEffectLayer : nullptr;
    }

    // The ice particle systems on the effect layer, as "file@z".
    [[nodiscard]] static std::vector<std::string> iceParticles()
    {
        std::vector<std::string> found;
        for (k2d::Node* child : effects()->getChildren()) {
            const std::string& name = child->getName();
            if (name.rfind("particle/ice_", 0) == 0 && child->isVisible())
                found.push_back(name + "@" + std::to_string(child->getLocalZOrder()));
        }
        return found;
    }

    // The break's layout: the one node of the effect layer holding its flash and shards.
    [[nodiscard]] static int breakLayouts()
    {
        int count = 0;
        for (k2d::Node* child : effects()->getChildren()) {
            if (child->getChildByName("flash") && child->getChildByName("s1"))
                ++count;
        }
        return count;
    }
};

TEST_F(IceBreakTest, AClearedLineTakesOneLayerOffAndTheBreakPlaysOverTheScreen)
{
    ASSERT_NE(effects(), nullptr);
    Grid* iced = layIce();
    fillRow();
    completeRow();
    // The clear runs 0.2 s after the frame that follows the drop; the ice cracks 0.03 s a
    // column after it.
    game.advance(0.25 + kIcedCol * 0.03);
    EXPECT_EQ(board->getGrid(0, kIcedCol), iced) << "the iced square keeps its cell";
    EXPECT_EQ(iced->getCoverType(), 1);
    for (int col = 0; col < 10; ++col) {
        if (col != kIcedCol) {
            EXPECT_EQ(board->getGrid(0, col), nullptr) << "column " << col;
        }
    }
    EXPECT_EQ(breakLayouts(), 1);
    EXPECT_EQ(iceParticles(),
              (std::vector<std::string>{"particle/ice_1.plist@98", "particle/ice_2.plist@97",
                                        "particle/ice_3.plist@96", "particle/ice_4.plist@95"}));
    game.drawFrames(8);
    game.screenshot("ice_break");

    // Once played, the break leaves nothing behind; the next line takes the last layer
    // with the same pooled systems, and the square still stays.
    game.advance(2.0);
    EXPECT_EQ(breakLayouts(), 0);
    EXPECT_TRUE(iceParticles().empty());
    fillRow();
    completeRow();
    game.advance(0.25 + kIcedCol * 0.03);
    EXPECT_EQ(iced->getCoverType(), 0);
    EXPECT_EQ(board->getGrid(0, kIcedCol), iced);
    EXPECT_EQ(iceParticles().size(), 4u);
}

} // namespace
} // namespace korvane::test
