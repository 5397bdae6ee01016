/*
 * Builds the classic and challenge screen in one pass: it computes the layout for the window, has
 * the factory make the parts, starts the entrance and registers the parts. The top bar, the tray
 * and its background are made at starting places and fly to their rest; the board, powers bar and
 * star bar are placed where they stay.
 */
#include "game/play/GameLayer.h"

#include "app/GameData.h"
#include "game/board/GameBoardBase.h"
#include "game/board/GameLayerData.h"
#include "game/board/TouchBoard.h"
#include "game/mode/GameMode.h"
#include "game/play/BoxCollectProgressView.h"
#include "game/play/GameFactory.h"
#include "game/play/GameTopBase.h"
#include "game/play/PlayLayout.h"
#include "game/play/PowersBarView.h"
#include "render/Sprite.h"

using namespace k2d;

GameLayer* GameLayer::create()
{
    return makeNode<GameLayer>();
}

GameLayer::GameLayer() = default;

bool GameLayer::init()
{
    return BasicLayer::init();
}

void GameLayer::initView()
{
    GameLayerBase::initView();
    GameData* data = GameData::getInstance();
    const GameMode& mode = GameLayerData::getIntance()->mode();
    const bool challenge = mode.playsForDayGoal();
    const Size window = getContentSize();
    const float midX = window.width / 2;
    const ClassicLayout layout =
        play_layout::classicLayout(window, data->getTouchBoardMarginBottom(), challenge);
    // Has to follow the base's initView, which makes the plant that this moves.
    raisePlantTop(layout.wide);

    GameTopBase* top =
        GameFactory::createGameTop({play_layout::kTopBarWidth, play_layout::kTopBarHeight},
                                   {midX, play_layout::kTopBarStartFactor * window.height}, this);
    GameBoardBase* board = GameFactory::createGameBoard({midX, layout.boardY}, this);
    PowersBarView* powers =
        GameFactory::createPowersBarView({midX + play_layout::kPowersBarOffsetX, layout.powersBarY}, this);
    TouchBoard* tray = GameFactory::createTouchBoard({play_layout::kTrayWidth, layout.trayHeight},
                                                     {midX, play_layout::kTrayStartY}, this);
    // The background is anchored at its centre and the tray at its bottom edge, hence the half
    // height. It must be set before flyInParts, which reads the member.
    mTouchBoardBg =
        GameFactory::createTouchBoardBg({midX, play_layout::kTrayStartY + layout.trayHeight / 2}, this);

    flyInParts(top, layout.topRestY, tray, layout.trayBottom, layout.trayHeight);

    // The entrance takes 0.2 + 0.3 + 0.3 = 0.8 s, the same as this delay. The tray is looked up
    // when the time comes, since it may have left the registry by then.
    delayTodo(kTutorialHandDelay, [] {
        if (GameData::getInstance()->getIsToturialGuided())
            return;
        if (TouchBoard* live = GameLayerData::getIntance()->getCurTouchBoard())
            live->showTutorialHand();
    });
    // Classic games collect stars for the power box.
    if (mode.hasStars()) {
        mStarBar = BoxCollectProgressView::create();
        if (mStarBar) {
            mStarBar->setPosition(midX, layout.starBarY);
            addChild(mStarBar, GameFactory::kStarBarZ);
        }
    }
    // Records this screen as the owner, so its destructor clears the registry only while no newer
    // screen has taken over.
    GameLayerData::getIntance()->init(this, tray, board, top, powers);
}
