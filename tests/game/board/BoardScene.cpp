/*
 * Puts one classic board and tray on the screen for a test. The constructor settles the shared
 * singletons first, loading a saved game or a clean start and its score, and only then creates the
 * two nodes and registers them. From then on state changes arrive as notifications: points go into
 * GameData, and the first game over is flagged, saved and passed to the board. The destructor
 * takes the observers and the registration down again.
 */
#include "BoardScene.h"

#include "app/GameData.h"
#include "core/NotificationCenter.h"
#include "framework/helper/Audio.h"
#include "framework/helper/CCInfo.h"
#include "game/board/ClassicCellTypeMgr.h"
#include "game/board/GameBoard.h"
#include "game/board/GameLayerData.h"
#include "game/board/GameNotify.h"
#include "game/board/TouchBoard.h"
#include "game/play/GameFactory.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "scene/Director.h"

using namespace k2d;

namespace korvane::test {

BoardScene::BoardScene(GameHarness& game, bool tutorialDone) : game_(game)
{
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("textures/game_ui.plist");
    Audio::getInstance()->initKeepFile("blockExplode", "audio/blockExplode%d.mp3", 0, 4, 9);
    ClassicCellTypeMgr::getInstance()->init("db/typesClassic.json");
    GameData* data = GameData::getInstance();
    data->setGameMode(GameData::kModeClassic);
    data->setIsToturialGuided(tutorialDone);
    GameLayerData* registry = GameLayerData::getIntance();
    registry->clear();
    // The registry outlives a harness; a game of an earlier test is not this one's.
    registry->setSavedGameScore(0);
    registry->setIsGameOver(false);
    // Must run before hasGameSaveStatus is asked: its answer picks the starting score here and
    // decides below whether the game information is cleaned.
    registry->loadGameInfo();
    data->setCurScoreNum(registry->hasGameSaveStatus() ? registry->getSavedGameScore() : 0);
    if (!registry->hasGameSaveStatus()) {
        registry->cleanGameInfo();
        data->setCurScoreNum(0);
    }

    scene_ = Scene::create();
    if (Sprite* bg = Sprite::create("textures/bg/bg_game.jpg")) {
        bg->setPosition(Vec2(360.f, 640.f));
        scene_->addChild(bg, -10);
    }
    board_ = GameBoard::create();
    board_->setContentSize(Size(650.f, 650.f));
    board_->setAnchorPoint(Vec2(0.5f, 0.5f));
    board_->setPosition(Vec2(360.f, kBoardY));
    scene_->addChild(board_, 2);
    tray_ = TouchBoard::create();
    tray_->setContentSize(Size(680.f, 220.f));
    tray_->setAnchorPoint(Vec2(0.5f, 0.f));
    tray_->setPosition(Vec2(360.f, kTrayY));
    scene_->addChild(tray_, GameFactory::kTrayZ);
    registry->init(nullptr, tray_, board_, nullptr, nullptr);

    NotificationCenter& center = NotificationCenter::getInstance();
    center.addObserver(this, kMsgAddScore, [](Ref* payload) {
        // A payload that is null or no CCInfo fails the cast and leaves the score alone.
        if (auto* info = dynamic_cast<CCInfo*>(payload))
            GameData::getInstance()->setCurScoreNum(GameData::getInstance()->getCurScoreNum() + info->value);
    });
    center.addObserver(this, kMsgGameOver, [this](Ref*) {
        if (gameOver_)
            return;
        // Set before the save and the board's call, so a repeated message does neither twice.
        gameOver_ = true;
        GameLayerData::getIntance()->setIsGameOver(true);
        GameLayerData::getIntance()->saveGameInfo();
        board_->onGameOverNotified();
    });
    Director::getInstance()->replaceScene(scene_);
    game_.frames(2);
}

BoardScene::~BoardScene()
{
    // The game-over observer captures this object, so it must not outlive it.
    NotificationCenter::getInstance().removeAllObservers(this);
    GameLayerData::getIntance()->clear();
}

} // namespace korvane::test
