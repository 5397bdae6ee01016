/*
 * Draws one row of the level map from the row index, the current level and the level data of the
 * config manager. refreshUI picks one of the prebuilt looks, collects its icons and path pieces
 * into the maps, and has refreshCurItemStatus dress each icon; the remaining methods work on what
 * it collected. It therefore has to run before the getters or forceSetCurrentCellNormalUI are of
 * use, and again whenever the cell gets another row. Levels are numbered from 1, and row c starts
 * at level 2c - 1.
 */
#include "activity/ActivityHomeCell.h"

#include <cstdio>
#include <string>

#include "actions/Actions.h"
#include "activity/ActivityConfigMgr.h"
#include "activity/ActivityRes.h"
#include "framework/helper/CSBManager.h"
#include "render/ParticleSystemQuad.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "text/LabelBMFont.h"
#include "widgets/ImageView.h"

using namespace k2d;

namespace {

constexpr const char* kNumberFont = "atlas/level_num.fnt";
constexpr const char* kLevelGlow = "particle/gem_level_light_1.plist";
constexpr uint8_t kAheadOpacity = 127;
const Color3B kPassedColour{254, 227, 48};
// The looks of a level pair: plain or with a picture, on even or odd rows.
constexpr int kPairTags[2][2] = {{1000, 1001}, {1002, 1003}};
constexpr int kOverlayPieces[] = {100, 101, 102};
// The forest floor under a pair is drawn for the course of its trail: even rows climb to
// the right, odd rows to the left, and a pair with a picture climbs more steeply. Plain
// pairs take a few looks in turn up the map; the pair that ends the event has a short one.
constexpr int kGroundLooks = 4;
constexpr char kGroundFrame[] = "img/activity_home/ground_%s_%d.png";
constexpr char kPictureGroundFrame[] = "img/activity_home/ground_%s_pic.png";
constexpr char kShortGroundFrame[] = "img/activity_home/ground_%s_end.png";

// The short ground takes precedence over the picture one. For plain pairs row / 2 gives two
// neighbouring rows the same look number, and the slant tells them apart: rows 2 and 3 both give
// 1, rows 8 and 9 both start again at 0.
std::string groundFrame(int row, bool picture, bool lastPair)
{
    const char* slant = row % 2 ? "l" : "r";
    char name[64];
    if (lastPair)
        std::snprintf(name, sizeof name, kShortGroundFrame, slant);
    else if (picture)
        std::snprintf(name, sizeof name, kPictureGroundFrame, slant);
    else
        std::snprintf(name, sizeof name, kGroundFrame, slant, row / 2 % kGroundLooks);
    return name;
}

ActivityConfigMgr* mgr()
{
    return ActivityConfigMgr::getInstance();
}

struct IconFrames {
    const char* passed;
    const char* current;
    const char* ahead;
};
// No passed frame here: a passed badge level shows the badge's own picture instead.
constexpr IconFrames kBadgeFrames{nullptr, "img/activity_home/level_0_1.png",
                                  "img/activity_home/level_0_0.png"};
constexpr IconFrames kRewardFrames{"img/activity_home/big_box_open.png",
                                   "img/activity_home/big_box_close.png",
                                   "img/activity_home/big_box_close.png"};
constexpr IconFrames kPlainFrames{"img/activity_home/level_3.png", "img/activity_home/level_2.png",
                                  "img/activity_home/level_1.png"};

SpriteFrame* frameNamed(const char* name)
{
    return name ? SpriteFrameCache::getInstance().getSpriteFrameByName(name) : nullptr;
}

} // namespace

ActivityHomeCell* ActivityHomeCell::create(CellType type, int activityId, int index)
{
    return makeNode<ActivityHomeCell>(type, activityId, index);
}

// A layout that cannot be created still gives a valid cell; it stays empty, and refreshUI returns
// at once for it.
bool ActivityHomeCell::init(const CellType& type, const int& activityId, const int& index)
{
    if (!TableViewCell::init())
        return false;
    setCellType(type);
    setIdx(index);
    mActivityId = activityId;
    setCascadeOpacityEnabled(true);
    mRoot = CSBManager::getInstance()->createNode(kLayout);
    if (mRoot)
        addChild(mRoot);
    return true;
}

ImageView* ActivityHomeCell::getProgress(int i) const
{
    const auto it = mProgress.find(i);
    return it == mProgress.end() ? nullptr : it->second;
}

// Relies on the tag refreshCurItemStatus puts on each icon. Hidden icons are tagged too, so a
// level past the last one can still return an invisible icon.
Sprite* ActivityHomeCell::getIconOfLevel(int level) const
{
    for (const auto& [j, icon] : mIcons)
        if (icon->getTag() == level)
            return icon;
    return nullptr;
}

void ActivityHomeCell::setBacking(bool lastPair)
{
    auto* backing = mPair ? dynamic_cast<ImageView*>(mPair->getChildByName("bg_2")) : nullptr;
    if (!backing)
        return;
    // A reused cell may have shown another row: the ground follows the row, not the cell.
    const bool picture = mPair->getChildByName("picture") != nullptr;
    const std::string ground = groundFrame(getIdx(), picture, lastPair);
    if (backing->getRenderFile() != ground)
        backing->loadTexture(ground, Widget::TextureResType::Plist);
    // Only the width depends on the pair; the height stays as it is.
    backing->setContentSize({lastPair ? kShortBacking : kWideBacking, backing->getContentSize().height});
}

void ActivityHomeCell::refreshUI(const unsigned& currentLevel)
{
    if (!mRoot)
        return;
    // A reused cell may still show the look of its former row, so the tags 1000 to 1004 are all
    // hidden and put back at the origin before one is chosen.
    for (int tag = 1000; tag <= kStartTag; ++tag)
        if (Node* look = mRoot->getChildByTag(tag)) {
            look->setVisible(false);
            look->setPosition(Vec2::ZERO);
        }
    const int c = getIdx();
    // The start row has no levels. Emptying the maps and pointers keeps later calls from touching
    // the nodes of a row this cell showed before.
    if (c == 0) {
        mIcons.clear();
        mProgress.clear();
        mPair = mHighlight = mOverlay = nullptr;
        if (Node* start = mRoot->getChildByTag(kStartTag))
            start->setVisible(true);
        setVisible(true);
        return;
    }
    const int n = mgr()->getAllLevelNums();
    // The first level of the row: row 3 gives f = 5, so its icons stand for levels 5 and 6. Being
    // odd, the row takes tag 1002, or 1003 if level 5 is a picture level.
    const int f = 2 * c - 1;
    mPair = mRoot->getChildByTag(kPairTags[c % 2][mgr()->isPictureLevel(f) ? 1 : 0]);
    if (!mPair)
        return;
    mPair->setVisible(true);
    mHighlight = mPair->getChildByName("btn_node");
    // With 20 levels, row 11 would start at 21, so the cell is hidden as a whole.
    if (f > n) {
        setVisible(false);
        return;
    }
    setVisible(true);
    mProgress.clear();
    // Pieces are numbered from 0 without gaps; the first missing name ends the search. The icons
    // below are found the same way.
    for (int i = 0;; ++i) {
        auto* piece = dynamic_cast<ImageView*>(mPair->getChildByName("img_progress_" + std::to_string(i)));
        if (!piece)
            break;
        piece->setVisible(false);
        mProgress[i] = piece;
    }
    mOverlay = mPair->getChildByName("progress_node");
    if (mOverlay)
        for (const int tag : kOverlayPieces)
            if (Node* piece = mOverlay->getChildByTag(tag))
                piece->setVisible(false);
    mIcons.clear();
    for (int j = 0;; ++j) {
        auto* icon = dynamic_cast<Sprite*>(mPair->getChildByName("btn_" + std::to_string(j)));
        if (!icon)
            break;
        mIcons[j] = icon;
    }
    // Cleared before the icons are dressed, because the icon of the current level shows the
    // highlight again and puts a new glow into it.
    if (mHighlight) {
        mHighlight->setVisible(false);
        mHighlight->removeAllChildren();
    }
    const int current = int(currentLevel);
    for (const auto& [j, icon] : mIcons)
        refreshCurItemStatus(icon, f + j, current, n);
    // Piece i belongs to level f + i. In row 3 with current level 6, pieces 0 and 1 show; piece 2
    // waits for level 7, the first of the next row, and stays hidden if the event has only 6
    // levels.
    for (const auto& [i, piece] : mProgress)
        piece->setVisible(f + i <= current && f + i <= n);
    // True only for a full last row: with 20 levels that is row 10, while with 19 levels no row
    // gets the short ground.
    setBacking(2 * c == n);
    if (auto* picture = dynamic_cast<Sprite*>(mPair->getChildByName("picture")))
        if (SpriteFrame* frame =
                activity_art::numberedFrame("event%d_img_%d.png", mActivityId, mgr()->getPictureId(f)))
            picture->setSpriteFrame(frame);
}

// Can be called repeatedly on the same icon, since it first undoes what an earlier call left: the
// pulse, the scale and the number. An icon whose level lies outside 1 to count is hidden, as
// happens to the second icon of the last row when the count is odd.
void ActivityHomeCell::refreshCurItemStatus(Sprite* icon, const int& level, const int& current,
                                            const int& count)
{
    icon->setTag(level);
    icon->stopAllActions();
    // Stopping the pulse midway leaves the icon at some scale between 0.9 and 1, so the scale is
    // set back as well.
    icon->setScale(1.f);
    if (level < 1 || level > count) {
        icon->setVisible(false);
        return;
    }
    icon->setVisible(true);
    const int badge = mgr()->getBadgeId(level);
    const bool reward = mgr()->isRewardLevel(level);
    // A badge outranks a reward when a level has both.
    const IconFrames& frames = badge ? kBadgeFrames : reward ? kRewardFrames : kPlainFrames;
    SpriteFrame* frame = level > current    ? frameNamed(frames.ahead)
                         : level == current ? frameNamed(frames.current)
                         : badge            ? activity_art::numberedFrame("badge_%d.png", badge)
                                            : frameNamed(frames.passed);
    icon->removeAllChildren();
    if (frame)
        icon->setSpriteFrame(frame);
    // Reward levels carry no number, badge levels lose theirs once passed, and plain levels keep
    // it.
    const bool numbered = !reward && (!badge || level >= current);
    if (numbered)
        if (LabelBMFont* number = LabelBMFont::create(std::to_string(level), kNumberFont)) {
            number->setAnchorPoint({0.5f, 0.5f});
            // Centred on the icon's size after the frame change, as frames may differ in size.
            number->setPosition(Vec2(icon->getContentSize().width / 2, icon->getContentSize().height / 2));
            number->setTag(kNumberTag);
            number->setOpacity(level > current ? kAheadOpacity : 255);
            number->setColor(level < current ? kPassedColour : Color3B::WHITE);
            icon->addChild(number);
        }
    if (level != current || !mHighlight)
        return;
    mHighlight->setVisible(true);
    // refreshUI empties the highlight first, but forceSetCurrentCellNormalUI does not, so a glow
    // may already be there and is restarted rather than doubled.
    auto* glow = mHighlight->getChildren().empty()
                     ? nullptr
                     : dynamic_cast<ParticleSystemQuad*>(mHighlight->getChildren().front().get());
    if (glow) {
        glow->setVisible(true);
        glow->resetSystem();
    } else if ((glow = ParticleSystemQuad::create(kLevelGlow))) {
        mHighlight->addChild(glow);
        glow->resetSystem();
        glow->setPositionType(ParticleSystemQuad::PositionType::Relative);
        glow->setBlendFunc({activity_art::kBlendOneMinusDstColor, activity_art::kBlendDstAlpha});
    }
    if (glow)
        glow->setPosition(icon->getPosition());
    icon->runAction(repeatForever(sequence(delay(0.01f), scaleTo(0.8f, 0.9f), scaleTo(0.8f, 1.f))));
}

// Redraws the row as it looked one level earlier: if the manager stands at level 8, level 7
// appears as the current one and the path ends there. It uses the icons and pieces of the last
// refreshUI.
void ActivityHomeCell::forceSetCurrentCellNormalUI()
{
    const int before = mgr()->getCurActivityLevel() - 1;
    const int n = mgr()->getAllLevelNums();
    const int f = getIdx() > 0 ? 2 * getIdx() - 1 : 0;
    setVisible(true);
    for (const auto& [j, icon] : mIcons)
        refreshCurItemStatus(icon, f + j, before, n);
    // Has to follow the loop, which shows the highlight again when the earlier level is in this
    // row.
    if (mHighlight)
        mHighlight->setVisible(false);
    for (const auto& [i, piece] : mProgress)
        piece->setVisible(f + i <= before && f + i <= n);
    setBacking(f + 1 == n);
}
