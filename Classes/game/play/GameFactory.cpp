#include "game/play/GameFactory.h"

#include "app/GameData.h"
#include "game/board/GameBoard.h"
#include "game/board/TouchBoard.h"
#include "game/play/GameTopNode.h"
#include "game/play/PlayLayout.h"
#include "render/Sprite.h"

using namespace k2d;

namespace {

const Vec2 kMiddleBottom{0.5f, 0.f};
const Vec2 kCentre{0.5f, 0.5f};

bool isEventMode()
{
    return GameData::getInstance()->getGameMode() == GameData::kModeEvent;
}

} // namespace

GameTopBase* GameFactory::createGameTop(const Size& size, const Vec2& position, Node* parent)
{
    // The event level's own bar comes with the event mode.
    if (isEventMode() || !parent)
        return nullptr;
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
    // The event board comes with the event mode.
    if (isEventMode() || !parent)
        return nullptr;
    GameBoard* board = GameBoard::create();
    if (!board)
        return nullptr;
    board->setContentSize({play_layout::kBoardSide, play_layout::kBoardSide});
    board->setAnchorPoint(kCentre);
    board->setPosition(position);
    parent->addChild(board, kBoardZ);
    return board;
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
