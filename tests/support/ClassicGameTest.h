// ClassicGameTest: a GameTest that opens a classic game as a player past the tutorial
// does and holds the live board and tray. The game's registry outlives the screen, so the
// game is forgotten after each test and the next one finds none saved.
#pragma once

#include "GameTest.h"
#include "app/GameData.h"
#include "app/SceneManager.h"
#include "game/board/GameLayerData.h"

class GameBoardBase;
class TouchBoard;

namespace korvane::test {

class ClassicGameTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        GameData::getInstance()->setIsToturialGuided(true);
        // The splash hands over to the hub, which is left before its first pop-up.
        game.advance(3.0);
        SceneManager::getInstance().gotoScene(kSceneClassicGame);
        game.frames(1);
        game.advance(1.0);
        board = GameLayerData::getIntance()->getCurGameBoard();
        tray = GameLayerData::getIntance()->getCurTouchBoard();
        ASSERT_NE(board, nullptr);
        ASSERT_NE(tray, nullptr);
    }

    void TearDown() override { GameLayerData::getIntance()->cleanGameInfo(); }

    GameBoardBase* board = nullptr;
    TouchBoard* tray = nullptr;
};

} // namespace korvane::test
