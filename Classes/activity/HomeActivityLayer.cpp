/*
 * Builds the event tab of the home screen: a scrolling level map while an event runs, or a panel
 * when none has started or its art is still downloading. Every refresh goes through updateView,
 * which drops the earlier table or panel and builds the right one. When the tab opens after a win,
 * the rows are first drawn as they stood before it, then a badge or reward box animation plays,
 * the path grows in three scheduled stages, and a reload shows the real progress. The stages share
 * mGrowing, mFullHeight, mGrowCounter and mNextOverlay, which takeWonLevel sets before the
 * animation starts.
 */
#include "activity/HomeActivityLayer.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "actions/Actions.h"
#include "activity/ActivityBadgeView.h"
#include "activity/ActivityConfigMgr.h"
#include "activity/ActivityGameData.h"
#include "activity/ActivityGuideDialog.h"
#include "activity/ActivityHomeCell.h"
#include "activity/ActivityNotify.h"
#include "activity/ActivityRes.h"
#include "activity/EventMapGeometry.h"
#include "app/SceneManager.h"
#include "core/NotificationCenter.h"
#include "framework/helper/Audio.h"
#include "framework/helper/CSBManager.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/ui/DialogMgr.h"
#include "home/HomeNotify.h"
#include "home/SettingDialog.h"
#include "layout/Timeline.h"
#include "render/ParticleSystemQuad.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "scene/Director.h"
#include "text/Label.h"
#include "widgets/ImageView.h"
#include "widgets/Layout.h"
#include "widgets/Text.h"
#include "widgets/TextBMFont.h"

using namespace k2d;

namespace {

constexpr const char* kComingSoonLayout = "ui/home/HomeACT_ComingSoon.csb";
constexpr const char* kDownloadLayout = "ui/home/HomeACT_Download.csb";
constexpr const char* kOpenBoxLayout = "ui/activity/ACT_OpenBox.csb";
constexpr const char* kShadowFrame = "img/activity_home/reward_shadow.png";
constexpr const char* kRewardIconFrame = "img/activity_home/gbicon.png";
constexpr const char* kOpenBoxFrame = "img/activity_home/big_box_open.png";
constexpr const char* kRingFrame = "guanghuan.png";
constexpr const char* kRewardParticle = "particle/shanguang_1.plist";
constexpr const char* kBoxSound = "audio/box_open.mp3";
constexpr const char* kEntryEvent = "activity_level_entry";
constexpr const char* kGrowKey[3] = {"grow_path_1", "grow_path_2", "grow_path_3"};
// The stage functions the scheduler runs, one for each piece of the path in turn.
constexpr void (HomeActivityLayer::*kGrowStage[3])(float) = {&HomeActivityLayer::onProgressLoad,
                                                             &HomeActivityLayer::onProgressLoad1,
                                                             &HomeActivityLayer::onProgressLoad2};
// The current level is one past the last level won, so a value of 81 stands for an event played to
// its end.
constexpr int kMaxLevel = 80;
constexpr float kPlayKerning = -15.f, kTimeKerning = 2.f;
constexpr float kTimeWidth = 190.f;
constexpr int kBoxSoundFrame = 50;
const Color3B kRewardTextColour{255, 197, 130};
// Where the hub's parts stand in it, bottom to top: the map, then the layout over it; a
// level won adds its dimming, the badge's shadow and the badge at the map's z, after it;
// a reward adds its dimming, the icon and its amount, the box's holder and the sparkle.
constexpr int kMapZ = 0;
constexpr int kLayoutZ = 1;
constexpr int kLevelWonZ = 0;
constexpr int kRewardDimZ = 10;
constexpr int kRewardGainZ = 10;
constexpr int kRewardHolderZ = 11;
constexpr int kRewardSparkleZ = 20;
constexpr int kRewardBoxZ = 1;   // in its holder
constexpr int kPanelLayoutZ = 0; // in the panel, while the event has no map

ActivityConfigMgr* mgr()
{
    return ActivityConfigMgr::getInstance();
}

SpriteFrame* frameNamed(const char* name)
{
    return SpriteFrameCache::getInstance().getSpriteFrameByName(name);
}

void setHeight(ImageView* piece, float height)
{
    piece->setContentSize({piece->getContentSize().width, height});
}

} // namespace

HomeActivityLayer* HomeActivityLayer::createLayer(bool eventWin)
{
    return makeNode<HomeActivityLayer>(eventWin);
}

HomeActivityLayer::~HomeActivityLayer()
{
    // The tab's own sheet and the coming-soon picture go first, then the event's art of the map.
    mSheets.release();
    App_Res::unloadActMap(mMapSheets);
}

bool HomeActivityLayer::init(bool eventWin)
{
    if (!BasicLayer::init())
        return false;
    mEventWin = eventWin;
    // playTheWin clears mEventWin once the win is taken; this second copy is left as it was set
    // here.
    mOpenedForAWin = eventWin;
    return true;
}

void HomeActivityLayer::initData()
{
    NotificationCenter::getInstance().addObserver(this, kMsgEventUpdateFinish,
                                                  [this](Ref* payload) { msgRefreshMap(payload); });
}

void HomeActivityLayer::msgRefreshMap(Ref*)
{
    updateView();
}

void HomeActivityLayer::initView()
{
    // A root node means the layout is bound already, so a second call neither binds it again nor
    // rebuilds the map.
    if (getRootNode())
        return;
    bindViewCsb(kLayout);
    adapterBg();
    adapterTRoot();
    if (Node* root = getRootNode())
        root->setLocalZOrder(kLayoutZ);
    updateView();
}

int HomeActivityLayer::numberOfCellsInTableView(TableView*)
{
    // mLastRow is an index, not a count: 80 levels give a last row of 41 and therefore 42 rows,
    // with the start row at 0, level pairs at 1 to 40 and the spacer at 41.
    return int(mLastRow) + 1;
}

Size HomeActivityLayer::tableCellSizeForIndex(TableView*, int index)
{
    if (index == 0)
        return {kRowWidth, float(event_map::kStartRowHeight)};
    if (index == int(mLastRow))
        return {kRowWidth, float(event_map::kSpacerHeight)};
    // Row n holds levels 2n - 1 and 2n, and only the odd one is asked about. That is enough
    // because the event's picture levels (1, 11, 25 and so on) are all odd: level 11 makes row 6 a
    // picture row.
    return {kRowWidth, float(mgr()->isPictureLevel(2 * index - 1) ? event_map::kPictureRowHeight
                                                                  : event_map::kRowHeight)};
}

TableViewCell* HomeActivityLayer::tableCellAtIndex(TableView* table, int index)
{
    auto* cell = dynamic_cast<ActivityHomeCell*>(table->dequeueCell());
    if (!cell)
        cell = ActivityHomeCell::create(index > 0 ? ActivityHomeCell::kLevelRow : ActivityHomeCell::kStartRow,
                                        mActivityId, index);
    if (!cell)
        return nullptr;
    cell->setLocalZOrder(index);
    cell->setIdx(index);
    // A recycled cell still shows its former row, so index and look are set on each pass, for new
    // cells too. mCurLevel must be up to date before the table loads.
    cell->refreshUI(unsigned(mCurLevel));
    return cell;
}

// The order matters. The map must exist before centreMap reads its offset limits, and playTheWin
// comes last because it clears mEventWin, which centreMap needs, and because it looks up cells of
// the table already in place.
void HomeActivityLayer::updateView()
{
    const bool started = mgr()->isStartActivity();
    const bool map = started && !mgr()->isDownloading();
    showLooks(map);
    dropBuilt();
    if (!map) {
        buildPanel(started);
        return;
    }
    buildMap();
    centreMap();
    showTimeAndEnd();
    playTheWin();
}

void HomeActivityLayer::showLooks(bool map)
{
    for (Node* node : {getMapNode("CRoot"), getMapNode("TRoot/remain_node")})
        if (node)
            node->setVisible(map);
    if (Node* panel = getMapNode("panel_come"))
        panel->setVisible(!map);
    // The badge button needs both a visible map and at least one badge, so it stays hidden for an
    // event that has none.
    const auto badges = mgr()->getAllBadgeInfo();
    if (Node* badgeButton = getMapNode("TRoot/btn_badge"))
        badgeButton->setVisible(map && !badges.empty());
}

void HomeActivityLayer::dropBuilt()
{
    // A rebuild replaces what the earlier one built.
    if (mTable) {
        mTable->removeFromParent();
        // The pointer is cleared because a panel may follow instead of a new map, and showDialog,
        // hideDialog, cellOfRow and redrawMap take a null mTable to mean that there is no map.
        mTable = nullptr;
    }
    if (mPanelLayout) {
        mPanelLayout->removeFromParent();
        mPanelLayout = nullptr;
    }
}

// Two looks share the panel: the coming-soon layout when no event has started, and a looping
// download animation, 50 units above the centre, when one has. A missing label leaves only its
// text unset, and the rules button is hidden in both cases.
void HomeActivityLayer::buildPanel(bool started)
{
    Node* panel = getMapNode("panel_come");
    const Vec2 centre =
        panel ? Vec2(panel->getContentSize().width / 2, panel->getContentSize().height / 2) : Vec2::ZERO;
    if (!started) {
        mSheets.add(ResLease::image(kComingSoonImage));
        mPanelLayout = CSBManager::getInstance()->addCSBNode(kComingSoonLayout, panel, centre, kPanelLayoutZ);
        if (auto* text =
                mPanelLayout ? dynamic_cast<Text*>(mPanelLayout->getChildByName("lan_coming")) : nullptr) {
            text->setTextHorizontalAlignment(TextHAlign::Center);
            text->setString(getLocalString("event_coming_soon"));
        }
    } else {
        mPanelLayout = CSBManager::getInstance()->addLoopAnim(kDownloadLayout, panel,
                                                              centre + Vec2(0.f, 50.f), kPanelLayoutZ);
        if (auto* text = mPanelLayout ? dynamic_cast<Text*>(mPanelLayout->getChildByName("Text_1")) : nullptr)
            text->setString(getLocalString("event_downloading"));
    }
    if (Node* rules = getMapNode("TRoot/btn_rule"))
        rules->setVisible(false);
}

void HomeActivityLayer::buildMap()
{
    // The downloading look hid the rules; a map that follows it on the same hub (the download
    // landed) would otherwise never show the rules button again.
    if (Node* rules = getMapNode("TRoot/btn_rule"))
        rules->setVisible(true);

    // The id, level, level count and last row are all set before reloadData further down, since
    // the table's callbacks read them to count, size and fill the rows.
    mActivityId = mgr()->getCurActivityId();
    App_Res::toloadActMap(mMapSheets, mActivityId);
    mCurLevel = mgr()->getCurActivityLevel();
    mLevelCount = mgr()->getAllLevelNums();
    // Two levels share a row and one spacer row is added: 80 levels give 40 + 1 = 41, and 7 levels
    // give 4 + 1 = 5. With no levels known the last row is 3, so the table still has four rows.
    mLastRow = mLevelCount > 0 ? unsigned(std::ceil(mLevelCount * 0.5)) + 1 : 3;

    auto* number = getMapNode<TextBMFont>("CRoot/btn_play/label");
    if (number) {
        activity_art::setKerning(number, kPlayKerning);
        number->setString(std::to_string(mCurLevel));
    }
    activity_art::centrePair(getMapNode("CRoot/btn_play/level"), number, 10.f);

    const Size window = Director::getInstance()->getVisibleSize();
    mTable = TableView::create(this, Size(kMapWidth, window.height));
    mTable->setDelegate(this);
    mTable->setDirection(ScrollView::Direction::Vertical);
    mTable->setVerticalFillOrder(TableView::VerticalFillOrder::BottomUp);
    mTable->setBounceEnabled(false);
    // A window wider than the map gets it centred; in a narrower one the map starts at x 0 and
    // runs past the right edge.
    mTable->setPosition({window.width > kMapWidth ? (window.width - kMapWidth) / 2 : 0.f, 0.f});
    addChild(mTable, kMapZ);
    // Opacity has to pass through both the table and its inner container, or the fades of
    // showDialog and hideDialog would not reach the cells.
    mTable->setCascadeOpacityEnabled(true);
    mTable->getInnerContainer()->setCascadeOpacityEnabled(true);
    mTable->reloadData();
    mTable->setContentOffset(Vec2::ZERO, false);
}

void HomeActivityLayer::centreMap()
{
    // The level to centre depends on whether a win is about to be played, so this must run while
    // mEventWin still holds its first value.
    const int level = event_map::levelToCentre(mCurLevel, mEventWin);
    // The number of picture rows below is passed along because those rows have a height of their
    // own, so the level number alone does not give the distance from the bottom.
    const event_map::Centring in{.level = level,
                                 .picturesBelow = mgr()->getFrontPictureCellNum(mActivityId, level),
                                 .windowHeight = Director::getInstance()->getVisibleSize().height,
                                 .minOffset = mTable->minContainerOffset().y,
                                 .maxOffset = mTable->maxContainerOffset().y};
    mTable->setContentOffset({mTable->minContainerOffset().x, event_map::centredOffset(in)}, false);
}

void HomeActivityLayer::showTimeAndEnd()
{
    if (auto* time = getMapNode<TextBMFont>("TRoot/remain_node/remainTime")) {
        activity_art::setKerning(time, kTimeKerning);
        time->setString(mgr()->getLastEventsTime());
        // The label outlives a rebuild and may still carry the scale of an earlier fit. It goes
        // back to 1 before the new text is fitted, and the pair is centred last, when the final
        // width is known.
        time->setScale(1.f);
        activity_art::fitWidth(time, kTimeWidth);
        activity_art::centrePair(getMapNode("TRoot/remain_node/Sprite_remain"), time, 5.f);
    }
    // Winning level 80 makes the current level 81, which swaps the play button for the finish
    // node.
    if (mCurLevel > kMaxLevel) {
        if (Node* button = getMapNode("CRoot/btn_play"))
            button->setVisible(false);
        if (Node* finish = getMapNode("CRoot/finish_node"))
            finish->setVisible(true);
    }
}

void HomeActivityLayer::playTheWin()
{
    // A reward won on a road that did not lead here with the win (the game left the result
    // another way) is credited by the first map that follows, without its box; the home
    // tab, built already, shows the new count.
    if (!mEventWin) {
        if (mgr()->payOwedReward() > 0)
            NotificationCenter::getInstance().postNotification(kMsgShopUpdateUser);
        return;
    }
    // The won level's completion plays once, and its reward is credited once, whether or
    // not its animation can play: the win is taken here and never again.
    mEventWin = false;
    // The manager has already moved on to the next level, so the level won is one less: a current
    // level of 7 means that level 6 was won, which is a reward level.
    const int won = mCurLevel - 1;
    if (mgr()->isBadgeLevel(won)) {
        showSpecialLevelCompletedAni();
    } else if (mgr()->isRewardLevel(won)) {
        // The credit comes before the animation because the animation can stop early, for instance
        // when the won level's row has no cell, and the player must have the reward even then.
        mgr()->creditWonReward(won);
        showRewardLevelCompletedAni();
    }
}

void HomeActivityLayer::showDialog(float wait)
{
    HomeLayerBase::showDialog(wait);
    if (!mTable)
        return;
    // The table is hidden at once and shown only after the wait plus a sixth of a second, so it
    // fades in behind the base class's own entrance. Without a map there is nothing more to do.
    mTable->setOpacity(0);
    mTable->setVisible(false);
    mTable->runAction(sequence(show(), delay(wait + 1.f / 6.f), fadeIn(0.25f)));
}

void HomeActivityLayer::hideDialog()
{
    HomeLayerBase::hideDialog();
    if (mTable)
        mTable->runAction(sequence(fadeOut(1.f / 6.f), hide()));
}

void HomeActivityLayer::onBtnClicked(Node* sender)
{
    // The badge button is told apart by its name and handled before the switch, which goes by tag.
    if (sender->getName() == "btn_badge") {
        DialogMgr::getInstance()->showFullLayer(ActivityBadgeView::kName);
        return;
    }
    switch (sender->getTag()) {
    case kTagSettings:
        DialogMgr::getInstance()->show(SettingDialog::kName, -1);
        break;
    case kTagRules:
        DialogMgr::getInstance()->show(ActivityGuideDialog::kName, -1);
        break;
    case kTagPlay: {
        // The level is read afresh from the manager rather than from mCurLevel, and a finished
        // event or a level without a configuration does nothing. gameInit must run before the
        // scene change so that the game scene finds its level prepared.
        const int level = mgr()->getCurActivityLevel();
        if (level > kMaxLevel || !mgr()->getActivityConfigInfo(level))
            return;
        PlatformHelper::getInstance()->doEventByName(kEntryEvent);
        ActivityGameData::getInstance()->gameInit(level);
        SceneManager::getInstance().gotoScene(kSceneEventGame, true);
        break;
    }
    default:
        break;
    }
}

// --- the completion animations ---

ActivityHomeCell* HomeActivityLayer::cellOfRow(int row) const
{
    // Gives null when there is no table or the table has no cell for the row, so callers have to
    // check the result.
    return mTable ? dynamic_cast<ActivityHomeCell*>(mTable->cellAtIndex(row)) : nullptr;
}

bool HomeActivityLayer::drawBeforeTheWin()
{
    if (!mTable)
        return false;
    // Takes the rows back to their look before the win, so that the animation can reveal the
    // change. The loop stops short of mLastRow because that row is the spacer, and rows without a
    // cell are skipped.
    for (int row = 0; row < int(mLastRow); ++row)
        if (ActivityHomeCell* cell = cellOfRow(row))
            cell->forceSetCurrentCellNormalUI();
    return true;
}

bool HomeActivityLayer::takeWonLevel()
{
    mWonLevel = mgr()->getCurActivityLevel() - 1;
    // Level 6 gives row 3 and level 5 gives ceil(2.5) = 3 as well; anything below 1 falls to the
    // start row.
    const int row = mWonLevel < 1 ? 0 : int(std::ceil(mWonLevel * 0.5));
    ActivityHomeCell* cell = cellOfRow(row);
    if (!cell)
        return false;
    ActivityHomeCell* next = cellOfRow(row + 1);
    mDoneIcon = cell->getIconOfLevel(mWonLevel);
    if (!mDoneIcon)
        return false;
    // The actions of the icon are stopped so that none of them works against the coming frame
    // change.
    mDoneIcon->stopAllActions();
    // Piece 1 belongs to the odd level of a row and piece 2 to the even one: level 5 gives 2 - 1 =
    // 1, level 6 gives 2 - 0 = 2.
    mGrowing = cell->getProgress(2 - mWonLevel % 2);
    // The full height is noted here, before startGrowth sets the piece to 0; the first stage
    // relies on this value and does not measure again.
    mFullHeight = mGrowing ? int(mGrowing->getContentSize().height) : 0;
    mGrowCounter = 0;
    // The badge and reward levels are all even, so the won level is the second of its row and the
    // path goes on in the row above. A missing row leaves this null, which ends the growth after
    // the first stage.
    mNextOverlay = next ? next->getOverlay() : nullptr;
    return true;
}

// The dimming covers the whole window and is a touch target itself. It stays until the caller runs
// an action that removes it, which is why it is returned.
Node* HomeActivityLayer::addDimming(uint8_t opacity, int z)
{
    const Size window = Director::getInstance()->getVisibleSize();
    Layout* dim = Layout::create();
    dim->setBackGroundColorType(Layout::BackGroundColorType::Solid);
    dim->setBackGroundColor({0, 0, 0});
    dim->setBackGroundColorOpacity(opacity);
    dim->setContentSize(window);
    dim->setAnchorPoint({0.5f, 0.5f});
    dim->setPosition({window.width / 2, window.height / 2});
    dim->setTouchEnabled(true);
    addChild(dim, z);
    return dim;
}

void HomeActivityLayer::showSpecialLevelCompletedAni()
{
    if (!drawBeforeTheWin())
        return;
    const int badge = mgr()->getBadgeId(mgr()->getCurActivityLevel() - 1);
    // takeWonLevel must succeed before the flight starts, since the target and the landing both
    // use mDoneIcon without a check.
    if (badge < 1 || !takeWonLevel())
        return;
    showNextLevelAni(badge);
}

void HomeActivityLayer::showRewardLevelCompletedAni()
{
    const int amount = mgr()->getRewardInfo(mgr()->getCurActivityLevel() - 1);
    if (!drawBeforeTheWin() || !takeWonLevel())
        return;
    // At the end of the road there is no next level to grow towards. Without an overlay, growTick
    // finds no second piece and redraws the map instead.
    if (mWonLevel + 1 >= mLevelCount)
        mNextOverlay = nullptr;
    showRewardNextLevelAni(1, amount);
}

void HomeActivityLayer::showNextLevelAni(int badgeId)
{
    const Size window = Director::getInstance()->getVisibleSize();
    const Vec2 c(window.width / 2, window.height / 2);
    // The icon sits inside a table cell while the badge is a child of this layer, so its position
    // goes through world space. It is worked out once, before the flight, and the map is expected
    // to stay still until the badge lands.
    const Vec2 target =
        convertToNodeSpace(mDoneIcon->getParent()->convertToWorldSpace(mDoneIcon->getPosition()));
    Node* dim = addDimming(150, kLevelWonZ);
    dim->runAction(sequence(delay(1.165f), fadeOut(0.1f), delay(0.5f), removeSelf()));

    if (Sprite* shadow = Sprite::createWithSpriteFrameName(kShadowFrame)) {
        shadow->setPosition(c + Vec2(-12.15f, 442.79f));
        shadow->setScale(3.25f);
        addChild(shadow, kLevelWonZ);
        // The shadow's steps keep time with the badge's: both take 1.165 seconds for the entrance
        // and pause, when the dimming begins to fade, and both reach the icon after about 2.21
        // seconds. A change to one duration needs the same change in the other run and in the
        // dimming's delay.
        shadow->runAction(
            sequence(spawn(moveTo(0.416f, c + Vec2(7.89f, 153.65f)), scaleTo(0.416f, 0.941f)),
                     scaleTo(0.116f, 1.558f), delay(0.633f), moveTo(0.166f, c + Vec2(9.16f, 90.17f)),
                     moveTo(0.25f, c + Vec2(9.15f, 424.93f)), moveTo(0.05f, c + Vec2(20.31f, 404.01f)),
                     spawn(moveTo(0.083f, c + Vec2(66.33f, 403.96f)), scaleTo(0.083f, 1.418f)),
                     moveTo(0.033f, c + Vec2(87.95f, 408.41f)),
                     spawn(moveTo(0.083f, c + Vec2(164.94f, 316.11f)), scaleTo(0.083f, 1.349f)),
                     spawn(moveTo(0.083f, c + Vec2(171.18f, 183.69f)), scaleTo(0.083f, 1.192f)),
                     spawn(moveTo(0.3f, target), scaleTo(0.3f, 0.6f)), removeSelf()));
    }
    SpriteFrame* frame = activity_art::numberedFrame("badge_%d.png", badgeId);
    // Without artwork an empty sprite flies instead, because the callback at the end of its run is
    // what lands the badge and carries on to the path.
    Sprite* badge = frame ? Sprite::createWithSpriteFrame(frame) : Sprite::create();
    badge->setPosition(c + Vec2(-23.48f, 589.38f));
    badge->setScale(3.f);
    badge->setRotation(231.41f);
    addChild(badge, kLevelWonZ);
    mFlying = badge;
    badge->runAction(sequence(
        spawn(moveTo(0.416f, c + Vec2(6.33f, 156.39f)), scaleTo(0.416f, 1.f), rotateTo(0.416f, 9.06f)),
        spawn(scaleTo(0.066f, 1.7f), rotateTo(0.066f, -26.51f)),
        spawn(scaleTo(0.05f, 1.5f), rotateTo(0.05f, 0.f)), delay(0.633f),
        moveTo(0.166f, c + Vec2(6.33f, 100.39f)), moveTo(0.25f, c + Vec2(6.33f, 430.f)),
        moveTo(0.05f, c + Vec2(23.78f, 465.09f)), moveTo(0.083f, c + Vec2(81.66f, 463.61f)),
        moveTo(0.033f, c + Vec2(104.82f, 447.62f)), moveTo(0.083f, c + Vec2(189.61f, 366.07f)),
        moveTo(0.083f, c + Vec2(202.27f, 259.3f)), spawn(moveTo(0.3f, target), scaleTo(0.3f, 0.8f)),
        scaleTo(0.083f, 1.f), delay(mGrowing ? 0.f : 0.15f), callFunc([this, badgeId] {
            if (mFlying && mFlying->getParent())
                if (SpriteFrame* ringFrame = frameNamed(kRingFrame)) {
                    Sprite* ring = Sprite::createWithSpriteFrame(ringFrame);
                    ring->setPosition(mFlying->getPosition());
                    // The ring joins the badge's parent, not the badge, because it takes a second
                    // to spread and fade while the badge is removed after a tenth of one.
                    mFlying->getParent()->addChild(ring, mFlying->getLocalZOrder());
                    ring->runAction(sequence(spawn(scaleTo(1.f, 2.f), fadeOut(1.f)), removeSelf()));
                }
            if (SpriteFrame* landed = activity_art::numberedFrame("badge_%d.png", badgeId))
                mDoneIcon->setSpriteFrame(landed);
            landBadge();
        }),
        delay(0.1f), removeSelf()));
}

void HomeActivityLayer::landBadge()
{
    mDoneIcon->removeAllChildren();
    mDoneIcon->stopAllActions();
    // After the last level, or without a piece to grow, the map is reloaded at once; otherwise the
    // reload comes at the end of the growth.
    if (mgr()->getCurActivityLevel() > mLevelCount || !startGrowth(mGrowing, 1))
        redrawMap();
}

void HomeActivityLayer::showRewardNextLevelAni(int kind, int amount)
{
    const Size window = Director::getInstance()->getVisibleSize();
    const Vec2 c(window.width / 2, window.height / 2);
    Node* dim = addDimming(180, kRewardDimZ);
    // The 4.05 seconds match the icon's run up to the end of its fade (2.45 until the box starts
    // to leave, 0.2 to move down, 1.2 of rest, 0.2 to fade), so the dimming lifts just as the path
    // starts to grow.
    dim->runAction(sequence(delay(4.05f), fadeOut(0.5f), delay(0.5f), removeSelf()));

    Node* holder = Node::create();
    holder->setPosition(c);
    // The icon's run later fades the holder alone; cascading opacity on the holder and the box
    // lets that fade reach the box's artwork.
    holder->setCascadeOpacityEnabled(true);
    addChild(holder, kRewardHolderZ);
    if (Node* box = CSBManager::getInstance()->createNode(kOpenBoxLayout)) {
        box->setAnchorPoint({0.5f, 0.5f});
        box->setCascadeOpacityEnabled(true);
        holder->addChild(box, kRewardBoxZ);
        if (Timeline* timeline = CSBManager::getInstance()->createTimeline(kOpenBoxLayout)) {
            box->runAction(timeline);
            timeline->addOnceFrameCallFunc(kBoxSoundFrame,
                                           [] { Audio::getInstance()->playEffect(kBoxSound); });
            timeline->gotoFrameAndPlay(0, false);
        }
    }
    // Only kind 1 has an icon, an amount and a sparkle; another kind would play just the box and
    // the dimming.
    if (kind != 1)
        return;
    Sprite* icon = Sprite::createWithSpriteFrameName(kRewardIconFrame);
    if (!icon)
        return; // the box and the dimming still play; the reward was credited already
    const Vec2 upper = c + Vec2(0.f, 300.f), lower = c + Vec2(0.f, 100.f);
    icon->setPosition(c);
    icon->setScale(0.7f);
    icon->setOpacity(0);
    addChild(icon, kRewardGainZ);
    mFlying = icon;
    // Sixteen bytes hold any int: the plus sign, up to 11 characters of number and the closing
    // zero make 13.
    char text[16];
    std::snprintf(text, sizeof text, "+%d", amount);
    Label* label = Label::createWithSystemFont(text, "Lato Black", 62.f);
    label->setColor(kRewardTextColour);
    label->setOpacity(0);
    label->setPosition(c);
    addChild(label, kRewardGainZ);
    ParticleSystemQuad* sparkle = ParticleSystemQuad::create(kRewardParticle);
    if (sparkle) {
        sparkle->setPosition(lower);
        sparkle->setBlendFunc({activity_art::kBlendDstAlpha, activity_art::kBlendDstAlpha});
        sparkle->setScale(2.f);
        addChild(sparkle, kRewardSparkleZ);
        // The sparkle is made ahead of time but kept still; the icon's run starts it 2.65 seconds
        // in, when the icon has come down to the same spot.
        sparkle->stopSystem();
    }
    icon->stopAllActions();
    icon->runAction(sequence(delay(1.4f), spawn(fadeIn(0.15f), moveTo(0.15f, upper), scaleTo(0.15f, 0.9f)),
                             spawn(moveTo(0.05f, upper + Vec2(0.f, -20.f)), scaleTo(0.05f, 0.88f)),
                             spawn(moveTo(0.05f, upper), scaleTo(0.05f, 0.9f)), delay(0.8f),
                             callFunc([holder] { holder->runAction(sequence(fadeOut(0.2f), removeSelf())); }),
                             spawn(scaleTo(0.2f, 1.f), moveTo(0.2f, lower)), callFunc([sparkle, label] {
                                 if (sparkle)
                                     sparkle->resetSystem();
                                 // The label's run lasts 1.2 seconds, the same as the icon's rest
                                 // after it, so the amount is gone before the icon begins to fade.
                                 label->runAction(
                                     sequence(fadeIn(0.2f), delay(0.8f), fadeOut(0.2f), removeSelf()));
                             }),
                             delay(1.2f), fadeOut(0.2f), callFunc([sparkle] {
                                 if (sparkle) {
                                     sparkle->stopSystem();
                                     sparkle->removeFromParent();
                                 }
                             }),
                             callFunc([this] { openedBox(); }), removeSelf()));
}

void HomeActivityLayer::openedBox()
{
    if (SpriteFrame* open = frameNamed(kOpenBoxFrame))
        mDoneIcon->setSpriteFrame(open);
    mDoneIcon->removeAllChildren();
    mDoneIcon->stopAllActions();
    // The last reward level, 80, leaves the current level at 81, so the map is redrawn without any
    // growth.
    if (mgr()->getCurActivityLevel() >= kMaxLevel + 1 || !startGrowth(mGrowing, 1))
        redrawMap();
}

// Starts one of the three stages and returns false when there is no piece, which every caller
// answers with redrawMap. That way a gap in the path ends the animation on the correct map.
bool HomeActivityLayer::startGrowth(ImageView* piece, int stage)
{
    if (!piece)
        return false;
    mGrowing = piece;
    // Later pieces are measured here, before the height is set to 0 below; measured afterwards
    // they would have no height to grow to.
    if (stage > 1)
        mFullHeight = int(piece->getContentSize().height);
    mGrowCounter = 0;
    piece->setVisible(true);
    setHeight(piece, 0.f);
    // Each stage has its own key, so growTick can unschedule the stage that has ended and start
    // the next without the two touching each other.
    schedule([this, step = kGrowStage[stage - 1]](float dt) { (this->*step)(dt); }, kGrowthTick,
             kGrowKey[stage - 1]);
    return true;
}

void HomeActivityLayer::onProgressLoad(float)
{
    growTick(1);
}

void HomeActivityLayer::onProgressLoad1(float)
{
    growTick(2);
}

void HomeActivityLayer::onProgressLoad2(float)
{
    growTick(3);
}

void HomeActivityLayer::growTick(int stage)
{
    if (!mGrowing) {
        unschedule(kGrowKey[stage - 1]);
        return;
    }
    mGrowCounter += 2;
    // Stage 1 runs one tick longer than the others. For a height of 100 it ends on tick 51, when
    // the counter is 102, while stages 2 and 3 end on tick 50, when it is 100.
    const bool full = stage == 1 ? mGrowCounter > mFullHeight : mGrowCounter >= mFullHeight;
    if (!full) {
        setHeight(mGrowing, mGrowing->getContentSize().height + 2.f);
        return;
    }
    unschedule(kGrowKey[stage - 1]);
    mGrowCounter = 0;
    // Steps of 2 can stop short of the goal: an odd height of 101 has reached only 100 here, so
    // the exact height is set.
    setHeight(mGrowing, float(mFullHeight));
    // Cleared before the next stage, because startGrowth sets it again only when it finds a piece.
    mGrowing = nullptr;
    if (stage == 1) {
        // In the next row's overlay, tag 100 is the piece for stage 2, 101 a joint that is simply
        // shown, and 102 the piece for stage 3.
        auto* piece = mNextOverlay ? dynamic_cast<ImageView*>(mNextOverlay->getChildByTag(100)) : nullptr;
        if (!startGrowth(piece, 2))
            redrawMap();
    } else if (stage == 2) {
        if (!mNextOverlay) {
            redrawMap();
            return;
        }
        if (Node* joint = mNextOverlay->getChildByTag(101))
            joint->setVisible(true);
        if (!startGrowth(dynamic_cast<ImageView*>(mNextOverlay->getChildByTag(102)), 3))
            redrawMap();
    } else {
        mNextOverlay = nullptr;
        redrawMap();
    }
}

void HomeActivityLayer::redrawMap()
{
    if (!mTable)
        return;
    // The offset is saved and put back around the reload so that the map does not jump. The reload
    // passes mCurLevel to every cell it fills, which replaces the look drawn before the win with
    // the real progress.
    const Vec2 offset = mTable->getContentOffset();
    mTable->reloadData();
    mTable->setContentOffset(offset, false);
}
