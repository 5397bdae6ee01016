// ActivityGameLayer: the play screen of an event level. On top of what every play screen
// shares (GameLayerBase) it lays out the parts for the window (EventPlayLayout): the event
// top bar, the level banner, the event board, the powers bar's place and the tray; has
// them made for the event mode, flies the top bar and the tray in, and registers them.
//
// The scene manager makes it for scene type 8, after setting the game mode.
#pragma once

#include "framework/helper/ResLease.h"
#include "game/play/GameLayerBase.h"

class ActivityGameLayer : public GameLayerBase {
public:
    static constexpr const char* kSheet = "textures/activity_game.plist";

    static ActivityGameLayer* create();
    bool init();
    ActivityGameLayer() = default;
    ~ActivityGameLayer() override = default;

    void initView() override;

private:
    void addLevelBanner(float y);
    ResLease mSheets{ResLease::sheet(kSheet)};
};
