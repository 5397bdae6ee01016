/*
 * Turns the current game mode into concrete parts and into the mode object. Each maker refuses a
 * null parent, picks the event or the ordinary class where they differ, and passes the new part
 * through one shared helper that anchors, sizes, places and adds it. The result is null when the
 * parent or the part is missing, so callers must allow for that.
 */
#include "game/play/GameFactory.h"

#include "activity/ActivityConfigMgr.h"
#include "activity/ActivityGameTop.h"
#include "app/GameData.h"
#include "game/board/ActivityGameBoard.h"
#include "game/board/GameBoard.h"
#include "game/board/TouchBoard.h"
#include "game/mode/ChallengeMode.h"
#include "game/mode/ClassicMode.h"
#include "game/mode/EventMode.h"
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

// A made part anchored, sized when a size is given, placed and added to its parent at its
// z; null when the part could not be made.
template <typename Part>
Part* addPart(Node* parent, Part* part, int z, const Vec2& position, const Vec2& anchor,
              const Size* size = nullptr)
{
    // Lets the makers pass a create() result straight in; a null comes back to the caller as null.
    if (!part)
        return nullptr;
    part->setAnchorPoint(anchor);
    // Without a size the part keeps its own, as the powers bar and the tray's background do.
    if (size)
        part->setContentSize(*size);
    part->setPosition(position);
    parent->addChild(part, z);
    return part;
}

} // namespace

GameTopBase* GameFactory::createGameTop(const Size& size, const Vec2& position, Node* parent)
{
    if (!parent)
        return nullptr;
    if (isEventMode()) {
        ActivityGameTop* bar = ActivityGameTop::create();
        // Only a score level gets the score bar; targets, an unknown mode and a missing level (0)
        // all get the targets bar. The type is set before the bar joins its parent.
        if (bar)
            bar->setCurrType(eventLevelMode() == kGameTopScore ? kGameTopScore : kGameTopTargets);
        // The event bar is centred on the position while the other stands on it: at y 1000 and
        // height 100, this one covers 950 to 1050, the other 1000 to 1100.
        return addPart(parent, bar, kTopBarZ, position, kCentre, &size);
    }
    return addPart(parent, GameTopNode::create(), kTopBarZ, position, kMiddleBottom, &size);
}

GameBoardBase* GameFactory::createGameBoard(const Vec2& position, Node* parent)
{
    if (!parent)
        return nullptr;
    const Size side{play_layout::kBoardSide, play_layout::kBoardSide};
    if (isEventMode()) {
        ActivityGameBoard* board = ActivityGameBoard::create();
        // Score effects show only where the level's goal is a score.
        if (board)
            board->setCanShowScoreEffect(eventLevelMode() == kGameTopScore);
        return addPart(parent, board, kBoardZ, position, kCentre, &side);
    }
    return addPart(parent, GameBoard::create(), kBoardZ, position, kCentre, &side);
}

PowersBarView* GameFactory::createPowersBarView(const Vec2& position, Node* parent)
{
    if (!parent)
        return nullptr;
    return addPart(parent, PowersBarView::create(), kPowersBarZ, position, kCentre);
}

TouchBoard* GameFactory::createTouchBoard(const Size& size, const Vec2& position, Node* parent)
{
    if (!parent)
        return nullptr;
    return addPart(parent, TouchBoard::create(), kTrayZ, position, kMiddleBottom, &size);
}

Sprite* GameFactory::createTouchBoardBg(const Vec2& position, Node* parent)
{
    if (!parent)
        return nullptr;
    // kCentre is a sprite's own anchor.
    return addPart(parent, Sprite::createWithSpriteFrameName(kTrayBackgroundFrame), kTrayBackgroundZ,
                   position, kCentre);
}

GameMode& GameFactory::gameMode()
{
    // All three are built on the first call, whatever the mode, and live until the program ends,
    // so a returned reference stays valid when the mode changes.
    static ClassicMode classic;
    static ChallengeMode challenge;
    static EventMode event;
    // The scene table sets only these three.
    switch (GameData::getInstance()->getGameMode()) {
    case GameData::kModeChallenge:
        return challenge;
    case GameData::kModeEvent:
        return event;
    default:
        return classic;
    }
}
