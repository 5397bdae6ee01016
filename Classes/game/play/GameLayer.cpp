#include "game/play/GameLayer.h"

#include "actions/Actions.h"
#include "app/GameData.h"
#include "framework/helper/ResManager.h"
#include "game/board/GameBoardBase.h"
#include "game/board/GameLayerData.h"
#include "game/board/TouchBoard.h"
#include "game/play/BoxCollectProgressView.h"
#include "game/play/GameFactory.h"
#include "game/play/GameTopBase.h"
#include "game/play/PlayLayout.h"
#include "game/play/PowersBarView.h"
#include "render/Sprite.h"

using namespace k2d;

namespace {

// The top bar, the tray and its backdrop drop in past their place and settle back.
constexpr float kEntranceDelay = 0.2f;
constexpr float kEntranceLeg = 0.3f;
constexpr float kEntranceOvershoot = 20.f;
// On wide screens the top plant rises to make room for the top bar.
constexpr float kWidePlantRise = 20.f;

void flyIn(Node* part, Vec2 rest, float overshoot)
{
    if (!part)
        return;
    part->runAction(sequence(delay(kEntranceDelay),
                             easeSineOut(moveTo(kEntranceLeg, rest + Vec2(0.f, overshoot))),
                             easeSineInOut(moveTo(kEntranceLeg, rest))));
}

} // namespace

GameLayer* GameLayer::create()
{
    return makeNode<GameLayer>();
}

GameLayer::GameLayer()
{
    ResManager::getInstance()->toloadImage(kBoardImage);
    ResManager::getInstance()->toloadImage(kHolderLightImage);
}

GameLayer::~GameLayer()
{
    ResManager* res = ResManager::getInstance();
    res->unloadPlistDelay(kNewBestSheet);
    res->unloadImageDelay(kBoardImage);
    res->unloadImageDelay(kHolderLightImage);
}

bool GameLayer::init()
{
    return BasicLayer::init();
}

void GameLayer::initView()
{
    GameLayerBase::initView();
    GameData* data = GameData::getInstance();
    const bool challenge = data->getGameMode() == GameData::kModeChallenge;
    const Size window = getContentSize();
    const float midX = window.width / 2;
    const ClassicLayout layout =
        play_layout::classicLayout(window, data->getTouchBoardMarginBottom(), challenge);
    if (layout.wide && mPlantTop)
        mPlantTop->setPositionY(window.height + kWidePlantRise);

    GameTopBase* top =
        GameFactory::createGameTop({play_layout::kTopBarWidth, play_layout::kTopBarHeight},
                                   {midX, play_layout::kTopBarStartFactor * window.height}, this);
    GameBoardBase* board = GameFactory::createGameBoard({midX, layout.boardY}, this);
    PowersBarView* powers =
        GameFactory::createPowersBarView({midX + play_layout::kPowersBarOffsetX, layout.powersBarY}, this);
    TouchBoard* tray = GameFactory::createTouchBoard({play_layout::kTrayWidth, layout.trayHeight},
                                                     {midX, play_layout::kTrayStartY}, this);
    mTouchBoardBg =
        GameFactory::createTouchBoardBg({midX, play_layout::kTrayStartY + layout.trayHeight / 2}, this);

    flyIn(top, {midX, layout.topRestY}, -kEntranceOvershoot);
    flyIn(tray, {midX, layout.trayBottom}, kEntranceOvershoot);
    flyIn(mTouchBoardBg, {midX, layout.trayBottom + layout.trayHeight / 2}, kEntranceOvershoot);

    delayTodo(kTutorialHandDelay, [] {
        if (GameData::getInstance()->getIsToturialGuided())
            return;
        if (TouchBoard* live = GameLayerData::getIntance()->getCurTouchBoard())
            live->showTutorialHand();
    });
    // Classic games collect stars for the power box.
    if (data->getGameMode() == GameData::kModeClassic) {
        mStarBar = BoxCollectProgressView::create();
        if (mStarBar) {
            mStarBar->setPosition(midX, layout.starBarY);
            addChild(mStarBar, GameFactory::kStarBarZ);
        }
    }
    GameLayerData::getIntance()->init(this, tray, board, top, powers);
}
