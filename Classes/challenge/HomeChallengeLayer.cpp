// The challenge tab: a day is chosen on the calendar, played from the play button, and
// after a win its gold flies home. The shown month follows the calendar's page.
#include "challenge/HomeChallengeLayer.h"

#include "actions/Actions.h"
#include "app/GameData.h"
#include "app/SceneManager.h"
#include "challenge/ChallengeDates.h"
#include "challenge/CupDisplayLayer.h"
#include "challenge/MonthItem.h"
#include "challenge/MonthPageView.h"
#include "core/NotificationCenter.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/helper/MultiLanguageManager.h"
#include "framework/helper/qvlib.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/Toast.h"
#include "home/SettingDialog.h"
#include "render/ClippingNode.h"
#include "render/ParticleSystemQuad.h"
#include "render/ProgressTimer.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "scene/Director.h"
#include "widgets/Button.h"
#include "widgets/Text.h"
#include "widgets/TextBMFont.h"
#include "widgets/TextMenu.h"

using namespace k2d;
using namespace challenge;

namespace {

constexpr const char* kEventPlay = "challengehome_challenge_entry";
constexpr const char* kEventCups = "game_open_showroom";
constexpr const char* kCompleteKey = "challenge_complete";
constexpr int kTurkish = 16;
constexpr int kSpanish = 6;
constexpr float kAlphaThreshold = 0.9f;
constexpr int kFillChild = 0; // the clip in the cup fill, the sparkles in the clip
constexpr int kFillZ = 0;     // the same two
constexpr int kZPageView = 100;
constexpr int kZDebugMenu = 99;
constexpr float kDebugMenuX = 150.f;
constexpr float kDebugMenuDown = 200.f;
constexpr const char* kDebugFont = "sans";
constexpr float kDebugFontSize = 30.f;
constexpr float kDebugGap = 20.f;

// Turns a key of the form "year,month,day" into one number, so that two days can be compared with
// >=. A key with fewer than three parts gives 0.
int dateNumber(const std::string& key)
{
    const auto parts = qvlib::str_Split(key, ",");
    if (parts.size() < 3)
        return 0;
    return dayNumber(std::atoi(parts[0].c_str()), std::atoi(parts[1].c_str()), std::atoi(parts[2].c_str()));
}

// Accepts null because the nodes come from layout lookups by path, and the cup fill does not exist
// until it is first needed.
void setShown(Node* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

} // namespace

bool HomeChallengeLayer::init()
{
    return HomeLayerBase::init();
}

// Both observers call back into this layer. The gold message carries the node that is to fly as
// its payload; the achievement message is just a signal to redraw, so its sender is ignored.
void HomeChallengeLayer::initListener()
{
    NotificationCenter& centre = NotificationCenter::getInstance();
    centre.addObserver(this, kMsgClgFlyGoldAnim, [this](Ref* node) { onFlyChallengeGold(node); });
    centre.addObserver(this, kMsgClgUpdateAchievement,
                       [this](Ref* sender) { onUpdateAchievementInfos(sender); });
}

// Settles which day is chosen before any view exists. The order matters: mTodayKey must be set
// before nextValidTaskKey runs, because isCanOpenTask compares days with it, and the manager must
// know the chosen year and month before updateChallengeInfos(0) reads them back.
void HomeChallengeLayer::initData()
{
    DailyChallengeMgr* mgr = DailyChallengeMgr::getInstance();
    GameData* data = GameData::getInstance();
    mMonths = mgr->getChallengeInfos();
    mSelectedKey = data->getChallengeKey();
    const std::vector<int> today = mgr->getCurDate();
    mTodayKey = dayKey(today[0], today[1], today[2]);
    // With no stored day the choice falls on today, which nextValidTaskKey may still move to
    // another day of the same month.
    if (mSelectedKey.empty())
        mSelectedKey = mTodayKey;
    // A stored percent of 100 marks the return from a win. The won day has to stay selected so
    // that the gold has a cell to land on; onFlyEndCallBack moves the choice on afterwards.
    // Resetting the percent keeps the next visit from being taken for another win.
    if (data->getChallengePercent() >= 100.f)
        data->setChallengePercent(0.f); // back from a won day: it stays chosen for the flight
    else
        nextValidTaskKey();
    // For a key "2024,3,15" this hands 2024 and 3 to the manager; the day is not needed here.
    const auto parts = qvlib::str_Split(mSelectedKey, ",");
    if (parts.size() >= 2) {
        mgr->setSelYear(std::atoi(parts[0].c_str()));
        mgr->setSelMonth(std::atoi(parts[1].c_str()));
    }
    updateChallengeInfos(0);
}

// The layout is bound first because getMapNode looks nodes up in it. The arrows, play button and
// tip are fetched before updateView, which sets their state.
void HomeChallengeLayer::initView()
{
    bindViewCsb(kLayout);
    adapterBg();
    adapterTRoot();
    if (Node* week = getMapNode("CRoot/week")) {
        const int language = MultiLanguageManager::getInstance()->getCurLanguageType();
        // The language test sits in the loop condition, so for languages other than these two the
        // loop ends at once and the labels keep their layout positions.
        for (int i = 0; i < kDaysInWeek && (language == kTurkish || language == kSpanish); ++i) {
            Node* label = getMapNode(qvlib::str_Format("CRoot/week/week_%d", i));
            if (!label)
                continue;
            const bool top = language == kTurkish;
            // Turkish labels hang from the top edge of the week strip, while Spanish ones stand on
            // its bottom edge. Anchor and y change together so that the label's matching edge
            // touches that line.
            label->setAnchorPoint(Vec2(0.5f, top ? 1.f : 0.f));
            label->setPositionY(top ? week->getContentSize().height : 0.f);
        }
    }
    mBefore = getMapNode<Widget>("CRoot/btn_before");
    mNext = getMapNode<Widget>("CRoot/btn_next");
    mPlayButton = getMapNode<Widget>("CRoot2/btn_play");
    mCompleteTip = getMapNode<Text>("CRoot2/complete_tip");
    initPageView();
    // No force is needed for the first draw: mLastPageIndex starts at -1, which differs from the
    // index gotoMonthPage has set.
    updateView(false);
    if (GameData::getInstance()->getDebugMode())
        addDebugMenu();
}

void HomeChallengeLayer::addDebugMenu()
{
    TextMenu* menu = TextMenu::create();
    menu->setName("debug_menu");
    menu->addItem("Finish CLG", kDebugFont, kDebugFontSize,
                  [this] { DailyChallengeMgr::getInstance()->toFinish(mSelectedKey); });
    menu->alignItemsVertically(kDebugGap);
    menu->setPosition(kDebugMenuX, Director::getInstance()->getWinSize().height - kDebugMenuDown);
    addChild(menu, kZDebugMenu);
}

// Builds the calendar inside the layout's frame. Without the frame mPageView stays null, which the
// methods using it check for.
void HomeChallengeLayer::initPageView()
{
    Node* frame = getMapNode("CRoot/page_node");
    if (!frame)
        return;
    frame->setCascadeOpacityEnabled(true);
    mPageView = makeNode<MonthPageView>();
    if (!mPageView)
        return;
    mPageView->initDataSource(frame->getContentSize(), mMonths);
    mPageView->setPosition(Vec2());
    mPageView->reloadData();
    // The jump to the chosen month comes before the callbacks are attached, so the scrolling it
    // causes does not reach onChangePage while the tab is still being built.
    mPageView->gotoMonthPage(CLG_STR_TO_YMINT(mSelectedKey));
    mPageView->setPageChangeCallback([this](int page) { onChangePage(page); });
    // This callback runs for a tap and also when selectTaskKey finds the chosen day's cell. That
    // second route is how mLastDay gets its value without a tap, so it must be attached before the
    // first updateView.
    mPageView->setDayCallback([this](Node* day) { onItemClicked(day); });
    frame->addChild(mPageView, kZPageView);
    mPageView->setCascadeOpacityEnabled(true);
    mPageView->getInnerContainer()->setCascadeOpacityEnabled(true);
}

// Brings the arrows, date, cup and play button in line with the calendar's page. It runs on each
// scroll step, so without force it returns early while the page is unchanged. Force is for changes
// within the same page, such as a new choice or new achievements.
void HomeChallengeLayer::updateView(bool force)
{
    if (!mPageView)
        return;
    const int page = mPageView->getCurPageIndex();
    if (!force && page == mLastPageIndex)
        return;
    MonthItem* item = mPageView->getCurMonthItem();
    // The page's cell may not be in use yet while scrolling. Returning before mLastPageIndex is
    // recorded lets a later scroll step try again.
    if (!force && !item)
        return;
    mLastPageIndex = page;
    // Puts the light on the chosen day if its month is the current page. This calls back into
    // onItemClicked, which stores the key and the cell.
    mPageView->selectTaskKey(mSelectedKey);
    if (mBefore)
        mBefore->setEnabled(page != 0);
    // Pages count from 0, so with 12 pages the next arrow goes off at index 11.
    if (mNext)
        mNext->setEnabled(page != mPageView->getMaxPage() - 1);
    if (!item)
        return;
    // A page's tag is its month key, year * 100 + month: 202403 splits into 2024 and 3.
    mShownYear = item->getTag() / 100;
    mShownMonth = item->getTag() % 100;
    if (auto* date = getMapNode<TextBMFont>("CRoot/day_date"))
        date->setString(qvlib::str_Format("%04d-%02d", mShownYear, mShownMonth));
    const auto month = mMonths.find(item->getTag());
    const size_t levels = month == mMonths.end() ? 0 : month->second.size();
    // Multiplying before dividing keeps a full month exact: 31 of 31 gives 3100 / 31 = 100, which
    // updateCupStatus tests with ==. Ten of 31 gives about 32.3. A month that is not in the map
    // counts as 0, which avoids dividing by zero.
    updateCupStatus(levels ? float(item->getFinishNum()) * 100.f / float(levels) : 0.f);
    updateBtnPlayState();
}

// The argument is not a page number: the calendar passes 0 on each scroll step, and updateView
// asks it for the real index.
void HomeChallengeLayer::onChangePage(int)
{
    updateView(false);
}

void HomeChallengeLayer::onItemClicked(Node* day)
{
    // The calendar reuses its pages for other months, so the same cell may now be
    // another day: only the same day again changes nothing.
    if (day == mLastDay && day->getName() == mSelectedKey)
        return;
    // The cell is kept as the landing place for the gold, and its name is the day's key, written
    // by MonthItem::initItem.
    mLastDay = day;
    mSelectedKey = day->getName();
    GameData::getInstance()->setChallengeKey(mSelectedKey);
    // On a completed month the tip may be standing in for the play button. Choosing a day there
    // brings the button back.
    setShown(mPlayButton, true);
    setShown(mCompleteTip, false);
    updateBtnPlayState();
}

void HomeChallengeLayer::onUpdateAchievementInfos(Ref*)
{
    updateView(true);
}

// A day can be opened when it has a level with covers and is not after today; today itself counts.
// Whether it is already finished plays no part, so callers looking for an unplayed day test
// isFinish as well.
bool HomeChallengeLayer::isCanOpenTask(const std::string& key) const
{
    const ChallengeInfo* level = DailyChallengeMgr::getInstance()->getChallengeInfo(key);
    return level && !level->covers.empty() && dateNumber(mTodayKey) >= dateNumber(key);
}

// Moves the choice to an unfinished day of the same month, later days first, then earlier ones. A
// choice that is still open and unfinished is kept, and so is the old one when the month offers
// nothing else. If today is the 15th and the 13th to 15th are finished, the search from the 13th
// stops at the 16th, turns back and tries the 12th.
void HomeChallengeLayer::nextValidTaskKey()
{
    DailyChallengeMgr* mgr = DailyChallengeMgr::getInstance();
    if (mSelectedKey.empty() || (isCanOpenTask(mSelectedKey) && !mgr->isFinish(mSelectedKey)))
        return;
    const auto parts = qvlib::str_Split(mSelectedKey, ",");
    if (parts.size() < 3) {
        mSelectedKey.clear();
        return;
    }
    const int y = std::atoi(parts[0].c_str()), m = std::atoi(parts[1].c_str()),
              d = std::atoi(parts[2].c_str());
    for (int i = d + 1; i <= daysInMonth(y, m); ++i) {
        const std::string candidate = dayKey(y, m, i);
        // The forward search ends at the first day that cannot be opened, which includes the first
        // day after today. The backward search below skips such days and goes on to the 1st.
        if (!isCanOpenTask(candidate))
            break;
        if (!mgr->isFinish(candidate)) {
            mSelectedKey = candidate;
            return;
        }
    }
    for (int i = d - 1; i >= 1; --i) {
        const std::string candidate = dayKey(y, m, i);
        if (isCanOpenTask(candidate) && !mgr->isFinish(candidate)) {
            mSelectedKey = candidate;
            return;
        }
    }
}

// The button works while the chosen day can be opened and its month is the page on show, so paging
// to another month greys it out. If the page has no cell yet, its key counts as 0. Finished days
// stay playable.
void HomeChallengeLayer::updateBtnPlayState()
{
    MonthItem* item = mPageView ? mPageView->getCurMonthItem() : nullptr;
    const bool playable =
        isCanOpenTask(mSelectedKey) && CLG_STR_TO_YMINT(mSelectedKey) == (item ? item->getTag() : 0);
    if (!mPlayButton)
        return;
    mPlayButton->setEnabled(playable);
    qvlib::setNodeGray(mPlayButton, !playable, true);
}

// Draws the cup of mShownYear and mShownMonth, which must be set beforehand. At exactly 100 the
// full cup is shown; below that a bar fills the dark cup from the bottom, with sparkles at its
// surface.
void HomeChallengeLayer::updateCupStatus(float percent)
{
    const std::string frameName = qvlib::str_Format(kCupFrame, mShownYear, mShownMonth);
    // The year's sheet is added before the lookup because the frame is searched for in the cache
    // by name. For March 2024 the names are "textures/cup/cup2024.plist" and "cup_2024_3.png".
    mSheets.add(ResLease::sheet(qvlib::str_Format(kCupSheet, mShownYear)));
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    Node* layer = getMapNode("CRoot/cup_layer");
    auto* dark = getMapNode<Sprite>("CRoot/cup_layer/cup_dark");
    auto* cup = getMapNode<Sprite>("CRoot/cup_layer/cup");
    auto* shadow = getMapNode<Sprite>("CRoot/cup_layer/cup_shadow");
    const Size win = Director::getInstance()->getWinSize();
    // A 1080 x 1920 window has a ratio of about 1.78 and scales a 2024 cup to 0.8; at 1080 x 2340
    // the ratio is about 2.17 and the scale stays 1. The scale is set on each call, so paging to
    // another year restores it.
    if (layer)
        layer->setScale(win.height / win.width < kShortScreen && mShownYear == kSmallCupYear ? kSmallCupScale
                                                                                             : 1.f);
    if (frame) {
        if (dark)
            dark->setSpriteFrame(frame);
        if (shadow)
            shadow->setSpriteFrame(frame);
    }
    const bool whole = percent == 100.f;
    setShown(cup, whole);
    if (whole) {
        if (cup && frame)
            cup->setSpriteFrame(frame);
        setShown(mCupFill, false);
    } else if (frame && layer) {
        // The fill is built once and then reused, with its frame, size and percentage replaced
        // below for each month.
        if (!mCupFill) {
            mCupFill = ProgressTimer::create(Sprite::create());
            mCupFill->setType(ProgressTimer::Type::Bar);
            mCupFill->setAnchorPoint(Vec2(0.5f, 0.f));
            // A midpoint at y 0 with a change rate in y alone makes the bar grow upwards from its
            // bottom edge at full width.
            mCupFill->setMidpoint(Vec2(0.f, 0.f));
            mCupFill->setBarChangeRate(Vec2(0.f, 1.f));
            if (cup)
                mCupFill->setPosition(cup->getPosition());
            layer->addChild(mCupFill);
            // The stencil takes the cup's own picture, so the sparkles show inside the cup's
            // outline. The alpha threshold keeps its faint edge pixels out of the mask.
            ClippingNode* clip = ClippingNode::create(Sprite::create());
            clip->setAnchorPoint(Vec2());
            clip->setAlphaThreshold(kAlphaThreshold);
            mCupFill->addChild(clip, kFillZ, kFillChild);
            if (ParticleSystemQuad* sparkles = ParticleSystemQuad::create(kCupParticle))
                clip->addChild(sparkles, kFillZ, kFillChild);
        }
        mCupFill->setVisible(true);
        mCupFill->getSprite()->setSpriteFrame(frame);
        // The size is read after the frame is set, since it follows the frame; the bar, clip,
        // stencil and sparkles are all laid out from it.
        const Size size = mCupFill->getSprite()->getContentSize();
        mCupFill->setContentSize(size);
        mCupFill->setPercentage(percent);
        if (auto* clip = dynamic_cast<ClippingNode*>(mCupFill->getChildByTag(kFillChild))) {
            clip->setContentSize(size);
            if (auto* stencil = dynamic_cast<Sprite*>(clip->getStencil())) {
                stencil->setSpriteFrame(frame);
                stencil->setPosition(Vec2(size.width / 2, size.height / 2));
            }
            // The sparkles sit at the fill line: a cup 400 high at 25 percent puts them at y =
            // 100.
            if (Node* sparkles = clip->getChildByTag(kFillChild))
                sparkles->setPosition(Vec2(size.width * 0.5f, size.height * percent * 0.01f));
        }
    }
    // On a completed month the play button gives way to the tip, unless the chosen day belongs to
    // that month and can be played again.
    const bool ownMonth = CLG_STR_TO_YMINT(mSelectedKey) == monthKey(mShownYear, mShownMonth);
    setShown(mPlayButton, !whole || ownMonth);
    setShown(mCompleteTip, whole && !ownMonth);
    if (mCompleteTip)
        mCompleteTip->setString(getLocalString(kCompleteKey));
}

// The sign of direction picks the call: above 0 the next month, below 0 the previous one, 0 the
// current one. The shown year and month are read afterwards, so they match the selection the
// manager holds after the call.
void HomeChallengeLayer::updateChallengeInfos(int direction)
{
    DailyChallengeMgr* mgr = DailyChallengeMgr::getInstance();
    if (direction > 0)
        mgr->getNextMonthChallengeInfos(true);
    else if (direction < 0)
        mgr->getPreviousMonthChallengeInfos(true);
    else
        mgr->getCurrentMonthChallengeInfos(false);
    mShownYear = mgr->getSelYear();
    mShownMonth = mgr->getSelMonth();
}

void HomeChallengeLayer::onBtnClicked(Node* sender)
{
    switch (sender->getTag()) {
    case kTagPlay: {
        PlatformHelper::getInstance()->doEventByName(kEventPlay);
        // nextValidTaskKey changes mSelectedKey without storing it, so the key is written again
        // before the game starts.
        GameData::getInstance()->setChallengeKey(mSelectedKey);
        DailyChallengeMgr* mgr = DailyChallengeMgr::getInstance();
        // The scene changes only after the level has loaded, and the task key is set before the
        // change. A failed load shows a toast and leaves the player on the calendar.
        if (mgr->toLoad(mSelectedKey)) {
            mgr->setClgLevelTaskKey(mSelectedKey);
            SceneManager::getInstance().gotoScene(kSceneChallengeGame, true);
        } else {
            showToast(kLoadError, kToastFrame);
        }
        break;
    }
    case kTagBefore:
        if (mPageView)
            mPageView->gotoBeforePage();
        break;
    case kTagNext:
        if (mPageView)
            mPageView->gotoNextPage();
        break;
    case kTagSetting:
        DialogMgr::getInstance()->show(SettingDialog::kName, -1);
        break;
    case kTagCups:
        PlatformHelper::getInstance()->doEventByName(kEventCups);
        DialogMgr::getInstance()->showFullLayer(CupDisplayLayer::kName);
        break;
    default:
        break;
    }
}

// Moves the gold onto the chosen day's cell. The checks come before touch is turned off, because
// nothing would turn it back on after an early return.
void HomeChallengeLayer::onFlyChallengeGold(Ref* payload)
{
    auto* node = dynamic_cast<Node*>(payload);
    if (!mLastDay || !node)
        return;
    SceneManager::getInstance().touchEnabled(false);
    // The hold of 1 second outlasts the 0.5 second flight, so the gold rests on its day for a
    // moment before the choice moves on.
    delayTodo(kFlyHold, [this] { onFlyEndCallBack(); });
    mFlyingNode = node;
    // The cell and the gold have different parents, so the cell's position goes through world
    // space into the space of the gold's parent. Gold without a parent uses the world position
    // directly.
    const Vec2 world = mLastDay->getParent()->convertToWorldSpace(mLastDay->getPosition());
    const Vec2 target = node->getParent() ? node->getParent()->convertToNodeSpace(world) : world;
    node->runAction(moveTo(kFlyTime, target));
}

// Ends the hold begun in onFlyChallengeGold and makes the choice that initData put off after the
// win. The redraw is forced because the page is still the same one, and through selectTaskKey it
// lights the newly chosen day.
void HomeChallengeLayer::onFlyEndCallBack()
{
    SceneManager::getInstance().touchEnabled(true);
    nextValidTaskKey();
    updateView(true);
}
