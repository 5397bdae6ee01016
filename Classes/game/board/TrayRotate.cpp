/*
 * Walks the pieces it is given, skipping empty slots, to set their waiting flag, report a turn,
 * and add or remove icons. It keeps no state: a turn shows as a difference between a piece's two
 * type fields, and icons are found again by their child name.
 */
#include "game/board/TrayRotate.h"

#include "actions/Actions.h"
#include "core/NotificationCenter.h"
#include "game/board/Cell.h"
#include "game/board/GameNotify.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"

using namespace k2d;

namespace tray_rotate {
namespace {

constexpr const char* kIconFrame = "img/game/rotate/rotate_item.png";
constexpr const char* kIconName = "rotate_icon";
constexpr float kIconTurnSeconds = 1.5f;

} // namespace

void markWaiting(const std::vector<Cell*>& pieces, bool on)
{
    for (Cell* piece : pieces) {
        if (piece)
            piece->setWaitRotate(on);
    }
}

void reportTurned(const std::vector<Cell*>& pieces)
{
    for (Cell* piece : pieces) {
        if (piece && piece->getpreType() != piece->getOldType()) {
            // Making the two types equal again keeps the same turn from being reported by a later
            // call.
            piece->setpreType(piece->getOldType());
            NotificationCenter::getInstance().postNotification(kMsgRotateUseFinish);
            break;
        }
    }
}

void playIcons(const std::vector<Cell*>& pieces)
{
    // Old icons go first, so a repeated call never stacks two on one piece.
    stopIcons(pieces);
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(kIconFrame);
    if (!frame)
        return;
    for (Cell* piece : pieces) {
        if (!piece)
            continue;
        Sprite* icon = Sprite::createWithSpriteFrame(frame);
        icon->runAction(repeatForever(rotateBy(kIconTurnSeconds, 360.f)));
        piece->addChild(icon, Cell::kRotateIconZ, kIconName);
    }
}

void stopIcons(const std::vector<Cell*>& pieces)
{
    for (Cell* piece : pieces) {
        while (piece && piece->getChildByName(kIconName))
            piece->removeChildByName(kIconName);
    }
}

} // namespace tray_rotate
