/*
 * Moves a hand sprite in a loop from a tray piece to the parking slot and keeps the slot's own tip
 * animation in step with it. play() creates the hand, pause() and resume() hide and restart it,
 * and stop() removes it. A station must be set before play().
 */
#include "game/board/ParkingHint.h"

#include "actions/Actions.h"
#include "game/board/Cell.h"
#include "game/board/CellTransferStation.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"

using namespace k2d;

namespace {

constexpr int kHintZ = 100;
constexpr const char* kHandFrame = "img/game/guide_hand.png";

// The hand shrinks onto the first piece, carries it to the slot, presses, waits and
// comes back.
constexpr float kPress = 0.3f;
constexpr float kPressScale = 0.8f;
constexpr float kCarry = 1.f;
constexpr float kDrop = 0.1f;
constexpr float kDropScale = 0.9f;
constexpr float kWait = 1.25f;
constexpr float kReturn = 0.3f;

} // namespace

void ParkingHint::play(const std::vector<Cell*>& trayPieces)
{
    stop();
    Cell* first = nullptr;
    for (Cell* piece : trayPieces) {
        if (piece) {
            first = piece;
            break;
        }
    }
    if (!first)
        return;
    // The zero vector means no start is stored; stop() keeps the stored one, so a replay begins at
    // the same place.
    if (mStart == Vec2())
        mStart = first->getPosition();
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(kHandFrame);
    if (!frame)
        return;
    Sprite* hand = Sprite::createWithSpriteFrame(frame);
    hand->setAnchorPoint(Vec2(0.5f, 1.f));
    hand->setPosition(mStart);
    mTray.addChild(hand, kHintZ);
    mHand = hand;
    resume();
    mStation->playTipTranferAnim();
}

void ParkingHint::resume()
{
    if (!mStation || !mHand)
        return;
    // A pause may have cut the loop anywhere, so the old actions, scale and position are all reset
    // before a new loop starts.
    mHand->stopAllActions();
    mHand->setScale(1.f);
    mHand->setPosition(mStart);
    mHand->setVisible(true);
    // One round takes 0.3 + 1 + 0.1 + 1.25 + 0.3 = 2.95 s and ends at the start position and full
    // scale, so it repeats without a jump. The slot's position is read once, in the tray's
    // coordinates.
    mHand->runAction(repeatForever(
        sequence(scaleTo(kPress, kPressScale), easeSineOut(moveTo(kCarry, mStation->getPosition())),
                 scaleTo(kDrop, kDropScale), delay(kWait),
                 spawn(easeSineOut(moveTo(kReturn, mStart)), scaleTo(kReturn, 1.f)))));
    mStation->resumeTipTranferAnim();
}

void ParkingHint::pause()
{
    if (mHand) {
        mHand->stopAllActions();
        mHand->setVisible(false);
    }
    if (mStation)
        mStation->pauseTipTranferAnim();
}

void ParkingHint::stop()
{
    if (mHand) {
        mHand->removeFromParent();
        mHand = nullptr;
    }
    if (mStation)
        mStation->stopTipTranferAnim();
}
