// BoardScene: a classic game's board and tray on a scene of their own, laid out as the
// play screen lays them, registered in GameLayerData, with the two answers the top bar
// and the play screen give the board (the score stored on "msg_game_addScore", the
// game-over flag set and saved on "msg_game_over"). The board tests drive it through
// the harness's touches.
#pragma once

#include "GameHarness.h"
#include "scene/Scene.h"

class GameBoard;
class TouchBoard;

namespace korvane::test {

class BoardScene {
public:
    static constexpr float kBoardY = 737.f;
    static constexpr float kTrayY = 96.f;

    // A new classic game, or the saved one when the writable directory holds it.
    explicit BoardScene(GameHarness& game, bool tutorialDone = true);
    ~BoardScene();

    [[nodiscard]] GameBoard* board() const { return board_; }
    [[nodiscard]] TouchBoard* tray() const { return tray_; }
    [[nodiscard]] k2d::Scene* scene() const { return scene_; }
    [[nodiscard]] bool gameOver() const { return gameOver_; }

private:
    GameHarness& game_;
    k2d::Scene* scene_ = nullptr;
    GameBoard* board_ = nullptr;
    TouchBoard* tray_ = nullptr;
    bool gameOver_ = false;
};

} // namespace korvane::test
