/*
 * Builds a square from stacked child images and swaps, fades or animates them as its state
 * changes. The create functions go through init, which stores the kind, cover and star flag before
 * initView picks the images from them. mFileNum is the lasting kind, while mTempoFileNum is the
 * colour being previewed; a preview changes only the latter, and the blast takes its colour from
 * it. Ice breaks, fades and hops run later as scheduled callbacks or actions, which onExit
 * cancels. Bursts and flights are handed to shared effect objects as world positions, worked out
 * while the square still has its parent.
 */
#include "game/board/Grid.h"

#include <algorithm>

#include "actions/Actions.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "core/RefPtr.h"
#include "framework/helper/CSBManager.h"
#include "framework/ui/AnimationFactory.h"
#include "framework/ui/ParticleCache.h"
#include "game/board/AppRes.h"
#include "game/board/GameLayerData.h"
#include "game/board/GridParticleCache.h"
#include "game/mode/GameMode.h"
#include "layout/Timeline.h"
#include "render/Sprite.h"
#include "render/SpriteFrame.h"
#include "render/SpriteFrameCache.h"

using namespace k2d;

namespace {

// Draw order of the images inside a square.
enum GridZ : int {
    // The stone images lie above jewel, star and ice, so the grey look covers all three.
    kZBack = 0,
    kZJewel = 1,
    kZStar = 2,
    kZIce = 3,
    kZStone = 4,
    kZStoneStar = 5,
    kZSquirrel = 6,
    kZBubble = 10,
};

constexpr float kJewelSide = 66.f;
constexpr float kStoneSide = 63.f;
constexpr float kSpecialJewelScale = 0.5f;
constexpr float kActivityJewelScale = 0.45f;
constexpr uint8_t kStoneOpacity = 200;
constexpr float kStoneFade = 0.5f;
constexpr float kLockStep = 0.03f;
constexpr float kDropStep = 0.05f;
constexpr int kGreyStar = 0;
constexpr const char* kGuideFrame = "img/cells/guide.png";
constexpr const char* kSquirrelLayout = "ui/cell/squirrel2.csb";
constexpr const char* kIceLayout = "anim/block_ice2.csb";
// The four layers of the ice break's particles, each drawn behind the one before.
struct IceParticle {
    const char* file;
    int z;
};
constexpr IceParticle kIceParticles[] = {
    {"particle/ice_1.plist", MainScene::kEffectIceParticlesTopZ},
    {"particle/ice_2.plist", MainScene::kEffectIceParticlesTopZ - 1},
    {"particle/ice_3.plist", MainScene::kEffectIceParticlesTopZ - 2},
    {"particle/ice_4.plist", MainScene::kEffectIceParticlesTopZ - 3},
};
// Where the squirrel leaves its square when a clear visits it, and the wait between flights.
const Vec2 kSquirrelLaunch(1.f, 40.f);
constexpr float kCollectStep = 0.05f;

// True for kinds from 8 up except the guide (999); these get a back image behind the jewel.
bool isSpecialKind(int kind)
{
    return kind > Grid::kLastColour && kind != Grid::kGuide;
}

// Width and height are scaled separately, so a frame that is not square is stretched: 60 x 66
// fitted to 66 gets scales 1.1 and 1.0. An empty size is left alone, which avoids a division by
// zero.
void fitSide(Sprite* sprite, float side)
{
    const Size size = sprite->getContentSize();
    if (size.width > 0.f && size.height > 0.f)
        sprite->setScale(side / size.width, side / size.height);
}

// Returns null when the frame is missing, so callers test the result before using it. The sprite
// belongs to the parent.
Sprite* centred(SpriteFrame* frame, Node* parent, int z, const Vec2& centre)
{
    if (!frame)
        return nullptr;
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setPosition(centre);
    parent->addChild(sprite, z);
    return sprite;
}

} // namespace

// A colour outside 1 to 7 becomes 1. Plain squares keep grid type 0; only guides and event squares
// carry their kind there as well.
Grid* Grid::create(int colour, bool star, int cover)
{
    if (colour < kFirstColour || colour > kLastColour)
        colour = kFirstColour;
    return makeNode<Grid>(colour, 0, 0, cover, star, colour);
}

Grid* Grid::createGuide()
{
    return makeNode<Grid>(kGuide, kGuide, 0, 0, false, -1);
}

Grid* Grid::createActivity(int underType, int kind, int cover)
{
    return makeNode<Grid>(kind, kind, underType, cover, false, kind);
}

// The fields must be set before initView, which reads them to choose the images. Cascading opacity
// lets a fade of the square reach its child images.
bool Grid::init(int fileNum, int gridType, int underType, int cover, bool star, int tempo)
{
    if (!Node::init())
        return false;
    mFileNum = fileNum;
    mGridType = gridType;
    mUnderType = underType;
    mCoverType = cover;
    mIsStarGrid = star;
    mTempoFileNum = tempo;
    setContentSize(Size(kSize, kSize));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    initView();
    return true;
}

// Drops pending work that captures this square. A lock step cancelled here leaves the ice count
// right, because removeOneLock lowers it before scheduling.
void Grid::onExit()
{
    unscheduleAllCallbacks();
    stopAllActions();
    Node::onExit();
}

// The first matching case wins: a bubble shows only its bubble, a basket nothing, a squirrel its
// jewel and a hidden hop node. The null checks let this run again without making an image twice.
void Grid::initView()
{
    const Vec2 centre(kSize / 2, kSize / 2);
    if (mUnderType == kUnderBubble) {
        if (!mBubble)
            mBubble = centred(App_Res::cell_under_frame(kUnderBubble), this, kZBubble, centre);
        return;
    }
    if (mGridType == kBasket)
        return;
    if (mGridType == kSquirrel) {
        if (!mJewel)
            mJewel = centred(App_Res::cell_frame(mFileNum), this, kZJewel, centre);
        if (!mSquirrel) {
            mSquirrel = CSBManager::getInstance()->createNode(kSquirrelLayout);
            if (mSquirrel) {
                mSquirrel->setPosition(centre);
                mSquirrel->setVisible(false);
                addChild(mSquirrel, kZSquirrel);
            }
        }
        return;
    }
    // The back has to come before the jewel, because the jewel's scale depends on whether a back
    // exists.
    if (isSpecialKind(mFileNum))
        createBackNode();
    if (!mJewel) {
        SpriteFrame* frame = mFileNum == kGuide
                                 ? SpriteFrameCache::getInstance().getSpriteFrameByName(kGuideFrame)
                                 : App_Res::cell_frame(mFileNum);
        mJewel = centred(frame, this, kZJewel, centre);
        if (mJewel) {
            // Kind 54 with its back is drawn at scale 0.5; the guide has no back, so it is fitted
            // to side 66 like a colour.
            if (mFileNum >= 8 && mBack)
                mJewel->setScale(kSpecialJewelScale);
            else
                fitSide(mJewel, kJewelSide);
        }
    }
    if (GameLayerData::getIntance()->mode().hasLocks())
        updateLockState();
    if (mIsStarGrid)
        createStarNode();
    if (mStar)
        mStar->setVisible(mIsStarGrid);
}

void Grid::createBackNode()
{
    if (mBack)
        return;
    mBack = centred(App_Res::cell_back_frame(), this, kZBack, Vec2(kSize / 2, kSize / 2));
    if (mBack)
        fitSide(mBack, kSize);
}

void Grid::createStarNode()
{
    if (mStar)
        return;
    mStar = centred(App_Res::star_frame(mFileNum), this, kZStar, Vec2(kSize / 2, kSize / 2));
    if (mStar)
        mStar->setName("mStarView");
}

// Matches the ice image to mCoverType. At 0 the image is hidden rather than removed, and a later
// call with a cover of 1 or more reuses it.
void Grid::updateLockState()
{
    auto* ice = dynamic_cast<Sprite*>(getChildByName("mLockState"));
    if (mCoverType < 1) {
        if (ice)
            ice->setVisible(false);
        return;
    }
    SpriteFrame* frame = App_Res::cell_ice_frame(mCoverType);
    if (!ice) {
        if (!frame)
            return;
        ice = Sprite::createWithSpriteFrame(frame);
        ice->setPosition(Vec2(kSize / 2 + (mCoverType == 2 ? 0.5f : 0.f), kSize / 2));
        addChild(ice, kZIce, "mLockState");
    } else if (frame) {
        ice->setSpriteFrame(frame);
    }
    ice->setVisible(true);
}

// Previews a colour without touching mFileNum. A square of colour 3 given 5 shows jewel and star
// of 5, and cleanTempoFileNum brings 3 back. A kind from 8 up keeps its own picture and only
// switches to the lit frames while the colour differs from its kind.
void Grid::changeTempoFileNum(int colour)
{
    if (mUnderType == kUnderBubble || mFileNum == kBasket || mFileNum == kBasketJewel ||
        colour == mTempoFileNum)
        return;
    mTempoFileNum = colour;
    if (mFileNum >= kFirstColour && mFileNum <= kLastColour) {
        if (mJewel) {
            if (SpriteFrame* frame = App_Res::cell_frame(colour))
                mJewel->setSpriteFrame(frame);
        }
        if (mStar) {
            if (SpriteFrame* frame = App_Res::star_frame(colour))
                mStar->setSpriteFrame(frame);
        }
        return;
    }
    if (mFileNum >= 8) {
        const bool lit = colour != mFileNum;
        if (mJewel) {
            if (SpriteFrame* frame = App_Res::cell_frame(mFileNum, lit))
                mJewel->setSpriteFrame(frame);
        }
        if (mBack) {
            if (SpriteFrame* frame = App_Res::cell_back_frame(lit))
                mBack->setSpriteFrame(frame);
        }
    }
}

void Grid::cleanTempoFileNum()
{
    // Passing the square's own kind restores the colour frames, or for a special kind makes lit
    // false.
    changeTempoFileNum(mFileNum);
}

// Acts on kinds up to 7 only. Grey is just a change of frames: the kind and the star flag stay, so
// passing true restores both images from mFileNum.
void Grid::setIsPlaceaAvailable(bool placeable)
{
    if (mFileNum > kLastColour)
        return;
    showJewelFrame(placeable);
    if (mStar) {
        if (SpriteFrame* frame = App_Res::star_frame(placeable ? mFileNum : kGreyStar))
            mStar->setSpriteFrame(frame);
    }
}

void Grid::showJewelFrame(bool placeable)
{
    if (!mJewel)
        return;
    SpriteFrame* frame = placeable ? App_Res::cell_frame(mFileNum) : App_Res::cell_gray_frame(0);
    if (!frame)
        return;
    mJewel->setSpriteFrame(frame);
    // The fit is computed from the new frame's size, so grey and coloured jewels are drawn equally
    // large.
    fitSide(mJewel, kJewelSide);
}

// A bubble bursts and removes itself, a squirrel or basket ignores the blast, and any other square
// loses its back and starts a particle burst but stays in its parent.
void Grid::playJewelBlastEffect()
{
    if (mUnderType == kUnderBubble) {
        // The burst plays on the effect layer, so it outlives the bubble.
        if (getParent())
            AnimationFactory::getInstance()->playBlastBubbleAnim(
                getParent()->convertToWorldSpace(getPosition()));
        // Removal may free the square, so no member is touched after it.
        removeFromParent();
        return;
    }
    if (mGridType == kSquirrel || mGridType == kBasket)
        return;
    if (mBack) {
        mBack->removeFromParent();
        // The removed back may be gone, so the pointer is cleared; createBackNode can then make a
        // new one.
        mBack = nullptr;
    }
    // The burst uses the previewed colour: a square of colour 3 showing 5 bursts as 5, and its
    // draw order is the base plus 5.
    if (getParent()) {
        const Vec2 world = getParent()->convertToWorldSpace(getPosition());
        GridParticleCache::getInstance()->restartGridParticle(
            mTempoFileNum, world, mTempoFileNum + GridParticleCache::kBurstOrderBase);
    }
}

void Grid::createStoneContentNode()
{
    if (mStone)
        return;
    mStone = centred(App_Res::cell_gray_frame(mFileNum), this, kZStone, Vec2(kSize / 2, kSize / 2));
    if (mStone) {
        fitSide(mStone, kStoneSide);
        mStone->setName("mStoneContentNode");
    }
}

void Grid::createStoneStarNode()
{
    if (mStoneStar)
        return;
    mStoneStar = centred(App_Res::star_frame(kGreyStar), this, kZStoneStar, Vec2(kSize / 2, kSize / 2));
    if (mStoneStar)
        mStoneStar->setName("mStoneStarNode");
}

// Lays grey images over the square, which fade in over 0.5 seconds after the delay. They stop at
// opacity 200 of 255, so the jewel still shows through a little. Calling it again restarts the
// fade from 0 on the same images.
void Grid::setDisableStatus(float delay)
{
    if (mFileNum == kBasket || mFileNum == kBasketJewel)
        return;
    createStoneContentNode();
    if (mIsStarGrid)
        createStoneStarNode();
    for (Sprite* overlay : {mStone, mStoneStar}) {
        if (!overlay)
            continue;
        overlay->stopAllActions();
        overlay->setOpacity(0);
        overlay->runAction(sequence(k2d::delay(delay), fadeTo(kStoneFade, kStoneOpacity)));
    }
}

// The pointer is cleared at once although the image fades for another 0.5 seconds and then removes
// itself. A setDisableStatus during that time therefore makes a new overlay instead of reusing one
// about to vanish.
void Grid::fadeOverlay(Sprite*& overlay)
{
    if (!overlay)
        return;
    overlay->stopAllActions();
    overlay->runAction(sequence(fadeOut(kStoneFade), removeSelf()));
    overlay = nullptr;
}

void Grid::setEnableStatus()
{
    if (mFileNum == kBasket || mFileNum == kBasketJewel)
        return;
    fadeOverlay(mStone);
    if (mIsStarGrid && mFileNum <= kLastColour)
        fadeOverlay(mStoneStar);
}

// Returns whether a layer was taken. The count drops at once, so callers see the new value, while
// the picture follows after index times 0.03 seconds: index 5 waits 0.15.
bool Grid::removeOneLock(int index)
{
    if (mCoverType < 1)
        return false;
    --mCoverType;
    // The key contains the lowered count, so two layers taken in quick succession get the keys for
    // 1 and 0 and do not share one. Each callback draws the count as it is when it fires.
    scheduleOnce(
        [this](float) {
            updateLockState();
            playIceDisapperAnim();
            cleanTempoFileNum();
        },
        float(index) * kLockStep, "remove_lock_" + std::to_string(mCoverType));
    return true;
}

void Grid::playIceDisapperAnim()
{
    // The break plays over the whole screen, so it outlives the square and its board.
    MainScene* main = SceneManager::getInstance().mMainScene;
    Node* effects = main ? main->mEffectLayer : nullptr;
    if (!effects || !getParent())
        return;
    // The effect layer has its own coordinates, so the square's position goes through world space
    // first.
    const Vec2 at = effects->convertToNodeSpace(getParent()->convertToWorldSpace(getPosition()));
    CSBManager::getInstance()->addOnceAnim(kIceLayout, effects, at, MainScene::kEffectIceZ, nullptr);
    for (const IceParticle& layer : kIceParticles)
        ParticleCache::getInstance()->add(layer.file, effects, at, layer.z);
}

void Grid::createFirstAnimation()
{
    if (mUnderType != kUnderBubble || !mBubble)
        return;
    // The bubble pops in over 0.3 seconds in all, swelling to 1.12, dipping to 0.97 and settling
    // at 1.
    mBubble->runAction(sequence(scaleTo(0.05f, 1.12f), scaleTo(0.15f, 0.97f), scaleTo(0.1f, 1.f)));
}

// Only the last path removes the square. A bubble or a squirrel sends its flight and stays where
// it is, and a basket does nothing.
void Grid::playJewelCollectEffect(float delay, int index)
{
    // The square, or a copy of it, flies to its icon in the event top bar.
    if (mGridType == kBasket)
        return;
    const Vec2 here = getParent() ? getParent()->convertToWorldSpace(getPosition()) : Vec2();
    AnimationFactory* effects = AnimationFactory::getInstance();
    if (mUnderType == kUnderBubble) {
        effects->playCollectBubbleAnim(here, GameLayerData::getIntance()->findTopTargetPosW(kBubbleTarget),
                                       kBubbleTarget, delay, index);
        return;
    }
    if (mGridType == kSquirrel) {
        playSquirrelVisit(delay, index);
        return;
    }
    if (mJewel) {
        const Vec2 from = convertToWorldSpace(mJewel->getPosition());
        effects->playCollectCoinAnim(from, GameLayerData::getIntance()->findTopTargetPosW(targetId()),
                                     mGridType, mFileNum, mJewel->getScale(), delay, index);
    }
    // Removal comes last because the flight's start point is read from the jewel and the square's
    // place in its parent.
    removeFromParent();
}

void Grid::playSquirrelVisit(float delay, int index)
{
    // Every visit has a hop of its own, so that visits that come faster than the hop (a
    // row and a column through the squirrel in one clear) each send their flight.
    Timeline* hop = mSquirrel ? CSBManager::getInstance()->createTimeline(kSquirrelLayout) : nullptr;
    // Without a hop animation the target flies at once, ignoring the delay.
    if (!hop) {
        launchSquirrel(index);
        return;
    }
    mSquirrel->runAction(hop);
    if (mJewel)
        mJewel->setVisible(false);
    mSquirrel->setVisible(true);
    // The squirrel replaces the jewel right away but holds its first frame until the delayed
    // action below starts the hop.
    hop->gotoFrameAndPause(0);
    hop->setLastFrameCallFunc([this, hop, index] {
        if (mJewel)
            mJewel->setVisible(true);
        mSquirrel->setVisible(false);
        hop->gotoFrameAndPause(0);
        cleanTempoFileNum();
        launchSquirrel(index);
        // Its visit is over: the hop leaves the squirrel's node.
        mSquirrel->stopAction(hop);
    });
    // The reference keeps the hop alive until the delayed call has run, even if the squirrel's
    // node lets go of it earlier. With index 3 and delay 0.2 the hop starts after 0.35 seconds.
    const RefPtr<Timeline> keep(hop);
    runAction(sequence(k2d::delay(float(index) * kCollectStep + delay),
                       callFunc([keep] { keep->gotoFrameAndPlay(0, false); })));
}

// The launch offset is added in the square's own coordinates before the conversion to world space.
void Grid::launchSquirrel(int index)
{
    const Vec2 start = mJewel ? mJewel->getPosition() : Vec2(kSize / 2, kSize / 2);
    AnimationFactory::getInstance()->playCollectSquirrelAnim(
        convertToWorldSpace(start + kSquirrelLaunch),
        GameLayerData::getIntance()->findTopTargetPosW(kSquirrelTarget), kSquirrelTarget, mCol, index);
}

int Grid::selfZorder() const
{
    // Row 0, column 9 gives 99 and row 9, column 0 gives 0. Columns up to 9 stay within a row's
    // step of ten, so the row decides first. An unplaced square (-1, -1) counts as row 0, column 0
    // and gives 90.
    return (9 - std::max(mRow, 0)) * 10 + std::max(mCol, 0);
}

// A hidden star still has an image and so still reports its position. A star whose square has no
// parent yields (0, 0).
Vec2 Grid::getStarSpriteWorldPt() const
{
    if (!mStar)
        return Vec2(-99.f, -99.f);
    if (!getParent())
        return Vec2();
    return convertToWorldSpace(mStar->getPosition());
}

void Grid::changeStarGridStatus(bool star)
{
    if (mIsStarGrid == star)
        return;
    mIsStarGrid = star;
    resetStarState(star);
}

// Shows or hides the star image but leaves mIsStarGrid to changeStarGridStatus. The frame is set
// again because a reused star may still show a preview or the grey look.
void Grid::resetStarState(bool star)
{
    if (star) {
        createStarNode();
        if (mStar) {
            if (SpriteFrame* frame = App_Res::star_frame(mFileNum))
                mStar->setSpriteFrame(frame);
        }
    }
    if (mStar)
        mStar->setVisible(star);
}

// Changes only the picture; the star flag and the visibility of an existing star stay as they are.
void Grid::resetStarFrame(int colour, bool create)
{
    if (create)
        createStarNode();
    if (!mStar)
        return;
    if (SpriteFrame* frame = App_Res::star_frame(colour))
        mStar->setSpriteFrame(frame);
}

// The new kind is stored even when there is no jewel to redraw. Kinds from 8 up get the fixed
// scale 0.45, while a colour keeps the jewel's current scale.
void Grid::changeActivityGrid(int kind)
{
    if (kind == mFileNum)
        return;
    mFileNum = mGridType = kind;
    if (!mJewel)
        return;
    if (kind > kLastColour)
        createBackNode();
    if (SpriteFrame* frame = App_Res::cell_frame(kind))
        mJewel->setSpriteFrame(frame);
    if (kind >= 8)
        mJewel->setScale(kActivityJewelScale);
}

// The fall takes 0.05 seconds a row: from row 7 to row 4 it lasts 0.15. mTargetRow must lie below
// mRow, since their difference is the duration. mRow itself is not updated here.
void Grid::playDropDownEffects()
{
    if (mRow == mTargetRow)
        return;
    runAction(moveTo(
        float(mRow - mTargetRow) * kDropStep,
        Vec2(getPositionX(), float(mTargetRow) * board_geometry::kPitch + board_geometry::kSquareCentre)));
}

// The bubble test comes first, so a bubble counts as 1001 whatever its grid type. A squirrel of
// kind 51 counts as 52, and a plain coloured square from create gives 0.
int Grid::targetId() const
{
    if (mUnderType == kUnderBubble)
        return kBubbleTarget;
    if (mGridType == kSquirrel)
        return kSquirrelTarget;
    return mGridType;
}
