#include "game/play/GameFactory.h"

#include "activity/ActivityConfigMgr.h"
#include "activity/ActivityGameTop.h"
#include "app/GameData.h"
#include "game/board/ActivityGameBoard.h"
#include "game/board/GameBoard.h"
#include "game/board/TouchBoard.h"
#include "game/play/GameTopNode.h"
#include "game/play/PlayLayout.h"
#include "game/play/PowersBarView.h"
#include "render/Sprite.h"

using namespace k2d;

namespace {

const Vec2 kMiddleBottom{0.5f, 0.f};
const Vec2 kCentre{0.5f, 0.5f};

bool isEventMode()
{
    return GameData::getInstance()->getGameMode() == GameData::kModeEvent;
}

// The mode byte of the current event level: 1 a score goal, 2 targets (0 without a level).
int eventLevelMode()
{
    const ActivityConfigMgr* events = ActivityConfigMgr::getInstance();
    const ActivityConfigInfo* level = events->getActivityConfigInfo(events->getCurActivityLevel());
    return level ? level->mode : 0;
}

} // namespace

GameTopBase* GameFactory::createGameTop(const Size& size, const Vec2& position, Node* parent)
{
    if (!parent)
        return nullptr;
    if (isEventMode()) {
        ActivityGameTop* bar = ActivityGameTop::create();
        bar->setCurrType(eventLevelMode() == kGameTopScore ? kGameTopScore : kGameTopTargets);
        bar->setAnchorPoint(kCentre);
        bar->setContentSize(size);
        bar->setPosition(position);
        parent->addChild(bar, kTopBarZ);
        return bar;
    }
    GameTopNode* top = GameTopNode::create();
    if (!top)
        return nullptr;
    top->setAnchorPoint(kMiddleBottom);
    top->setContentSize(size);
    top->setPosition(position);
    parent->addChild(top, kTopBarZ);
    return top;
}

GameBoardBase* GameFactory::createGameBoard(const Vec2& position, Node* parent)
{
    if (!parent)
        return nullptr;
    if (isEventMode()) {
        ActivityGameBoard* board = ActivityGameBoard::create();
        board->setCanShowScoreEffect(eventLevelMode() == kGameTopScore);
        board->setContentSize({play_layout::kBoardSide, play_layout::kBoardSide});
        board->setAnchorPoint(kCentre);
        board->setPosition(position);
        parent->addChild(board, kBoardZ);
        return board;
    }
    GameBoard* board = GameBoard::create();
    if (!board)
        return nullptr;
    board->setContentSize({play_layout::kBoardSide, play_layout::kBoardSide});
    board->setAnchorPoint(kCentre);
    board->setPosition(position);
    parent->addChild(board, kBoardZ);
    return board;
}

PowersBarView* GameFactory::createPowersBarView(const Vec2& position, Node* parent)
{
    if (!parent)
        return nullptr;
    PowersBarView* powers = PowersBarView::create();
    if (!powers)
        return nullptr;
    powers->setAnchorPoint(kCentre);
    powers->setPosition(position);
    parent->addChild(powers, kPowersBarZ);
    return powers;
}

TouchBoard* GameFactory::createTouchBoard(const Size& size, const Vec2& position, Node* parent)
{
    if (!parent)
        return nullptr;
    TouchBoard* tray = TouchBoard::create();
    if (!tray)
        return nullptr;
    tray->setAnchorPoint(kMiddleBottom);
    tray->setContentSize(size);
    tray->setPosition(position);
    parent->addChild(tray, kTrayZ);
    return tray;
}

Sprite* GameFactory::createTouchBoardBg(const Vec2& position, Node* parent)
{
    if (!parent)
        return nullptr;
    Sprite* bg = Sprite::createWithSpriteFrameName(kTrayBackgroundFrame);
    if (!bg)
        return nullptr;
    bg->setPosition(position);
    parent->addChild(bg, kTrayBackgroundZ);
    return bg;
}
