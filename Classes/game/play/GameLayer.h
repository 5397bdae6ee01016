// GameLayer: the play screen of classic games and daily challenges. On top of what every
// play screen shares (GameLayerBase) it lays out the parts for the window: the top bar
// above the board, the powers bar and the tray below it, and, in classic, the star bar;
// has them made for the current mode, flies the top bar and the tray in, and registers
// the parts so that they can reach each other.
//
// The scene manager makes it for scene types 6 and 7, after setting the game mode.
#pragma once

#include "game/play/GameLayerBase.h"

class GameLayer : public GameLayerBase {
public:
    // The tutorial hand appears once the parts have flown in.
    static constexpr float kTutorialHandDelay = 0.8f;

    static GameLayer* create();
    bool init();

    void initView() override;

private:
    GameLayer();
    template <typename T, typename... Args>
    friend T* k2d::makeNode(Args&&...);
};
