// GameFactory: the makers of a game's parts for the current game mode, so that each play
// screen only says where its parts go. Each maker builds its part the engine's way, sets
// it up, adds it to the given parent at the part's z order and returns it.
//
// It sits between the play screens and the parts (top bar, board, powers bar, tray).
#pragma once

#include "core/Geometry.h"

namespace k2d {
class Node;
class Sprite;
} // namespace k2d

class GameBoardBase;
class GameMode;
class GameTopBase;
class PowersBarView;
class TouchBoard;

class GameFactory {
public:
    // Where the parts stand in the play screen, bottom to top.
    static constexpr int kTrayBackgroundZ = 1;
    static constexpr int kBoardZ = 2;
    static constexpr int kTopBarZ = 3;
    static constexpr int kStarBarZ = 4;
    static constexpr int kPowersBarZ = 5;
    static constexpr int kTrayZ = 7;
    // The tray while the tutorial's hand drags a piece: over the guide's overlay.
    static constexpr int kTrayDraggingZ = 101;

    static constexpr const char* kTrayBackgroundFrame = "img/game/touch_bg.png";

    // Anchored at the middle of its bottom edge.
    static GameTopBase* createGameTop(const k2d::Size& size, const k2d::Vec2& position, k2d::Node* parent);
    // board_geometry::kSide square, anchored at its centre.
    static GameBoardBase* createGameBoard(const k2d::Vec2& position, k2d::Node* parent);
    // Anchored at its centre, where the rotate button stands.
    static PowersBarView* createPowersBarView(const k2d::Vec2& position, k2d::Node* parent);
    // Anchored at the middle of its bottom edge.
    static TouchBoard* createTouchBoard(const k2d::Size& size, const k2d::Vec2& position, k2d::Node* parent);
    static k2d::Sprite* createTouchBoardBg(const k2d::Vec2& position, k2d::Node* parent);

    // The mode object of the mode last set (the scene table sets it as a game's screen
    // opens). Each is made at its first game and kept for the run: a mode object holds
    // no state of a game, so the one of each mode serves all its games, and between games
    // (the hub, the analytics of the screen after a game) it stands for the mode last set.
    // Reach it through GameLayerData::mode().
    static GameMode& gameMode();
};
