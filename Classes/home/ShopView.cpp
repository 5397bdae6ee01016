/*
 * Shows the shop list and runs the one exchange it handles, a watched video for rotate power.
 * initData takes the items and arranges for a video to load; it must come before initView, whose
 * table calls back for the row count, sizes and cells of those items. A tap goes through
 * onClickItem to the ads facade, and its success callback leads to onWatchVideoFinish for the
 * grant. mBusy blocks further taps and closing while a video runs, and mVideoReady steers the
 * poll.
 */
#include "home/ShopView.h"

#include "actions/Actions.h"
#include "app/SceneManager.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/Scheduler.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/ui/DialogMgr.h"
#include "home/HomeNotify.h"
#include "home/ShopItemConfig.h"
#include "home/ShopManager.h"
#include "scene/Director.h"
#include "widgets/TableView.h"

using namespace k2d;

namespace {

constexpr const char* kTag = "Shop";
constexpr const char* kEventEnter = "shop_enter";
constexpr const char* kEventItemClick = "shop_item_click";
constexpr const char* kEventBuySucc = "shop_buy_succ";
constexpr const char* kEventTokenKey = "shopToken";
constexpr const char* kAdMode = "home";
constexpr const char* kAdScene = "shopView";
constexpr const char* kAdItem = "noAds";
constexpr const char* kAdScore = "0";
constexpr float kVideoLoadDelay = 3.f;
constexpr float kVideoPollFirst = 5.f;
constexpr float kVideoPollEvery = 2.f;
constexpr int kViewBgZ = 0; // the backdrop, under the layout
constexpr int kTableZ = 2;
constexpr int kTopBarZ = 3;
constexpr int kTopRowZ = 4;
// The drop-in of the whole screen.
constexpr float kDropTime = 5.f / 12.f;
constexpr float kBounceTime = 1.f / 12.f;
constexpr float kBounceDepth = 20.f;
constexpr float kSettleTime = 0.5f;

} // namespace

ShopView::~ShopView()
{
    // The video callbacks capture this view, so they are dropped before it goes away.
    AdmobManager::getInstance()->clearVideoAdCallback(this);
}

void ShopView::initData()
{
    NotificationCenter::getInstance().addObserver(this, kMsgVideoLoaded,
                                                  [this](Ref* sender) { onMsgVideoLoaded(sender); });
    mItems = ShopManager::getInstance()->getShopList();
    AdmobManager* ads = AdmobManager::getInstance();
    if (!ads->getVideoIsLoading())
        scheduleOnce([](float) { AdmobManager::getInstance()->toLoadVideoAd(); }, kVideoLoadDelay,
                     kVideoLoadKey);
    mVideoReady = ads->isVideoAdLoaded();
    // Without a video at opening, the first check comes after 5 s and the next ones at 2 s
    // intervals.
    if (!mVideoReady)
        schedule([this](float) { pollVideo(); }, kVideoPollEvery, Scheduler::kRepeatForever, kVideoPollFirst,
                 kVideoPollKey);
}

void ShopView::pollVideo()
{
    // The timer is not cancelled once a video is found. It idles here until a click or an ad
    // callback clears mVideoReady, then looks for the next video.
    if (mVideoReady)
        return;
    mVideoReady = AdmobManager::getInstance()->isVideoAdLoaded();
    if (!mVideoReady)
        return;
    if (ShopItem* row = watchVideoRow())
        row->updateWithItem();
}

void ShopView::initView()
{
    PlatformHelper::getInstance()->doEventByName(kEventEnter);
    // Set, like the margins below, before reloadData, because row sizes and rows are worked out
    // from them.
    mAnimateRows = true;
    mTopMargin = kTopMargin;
    mBottomMargin = AdmobManager::getInstance()->getBannerHeight();
    createViewBg(kViewBgZ);
    bindViewCsb(kLayout);
    adapterTRoot();
    toRefreshRotate(getMapNode("TRoot/rotate/num"), false);
    if (Node* top = getMapNode("spr_top"))
        top->setLocalZOrder(kTopBarZ);
    if (Node* row = getMapNode("TRoot"))
        row->setLocalZOrder(kTopRowZ);
    Node* root = getRootNode();
    if (!root)
        return;

    const Size window = Director::getInstance()->getWinSize();
    const Size view{kRowWidth, window.height};
    mTableView = TableView::create(this, view);
    mTableView->setDirection(ScrollView::Direction::Vertical);
    mTableView->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
    mTableView->setDelegate(this);
    // A window 1000 wide puts the list at x = 140; at 720 or narrower it starts at 0.
    mTableView->setPosition(window.width > kRowWidth ? (window.width - kRowWidth) / 2 : 0.f, 0.f);
    root->addChild(mTableView, kTableZ);
    mTableView->setViewSize(view);
    mTableView->reloadData();
    mTableView->setMoveCheck([this](ScrollView*, float) { return onListMove(); });

    // Touches stay off for the whole drop, 5/12 + 1/12 + 1/12 + 0.5 s or about 1.08 s, until the
    // last step of the sequence turns them on again.
    SceneManager::getInstance().touchEnabled(false);
    // Read before the root is moved up by its own height, since this is where the drop must end.
    const Vec2 rest = root->getPosition();
    root->setPosition(rest.x, rest.y + root->getContentSize().height);
    root->setOpacity(255);
    root->runAction(sequence(easeSineOut(moveTo(kDropTime, rest)),
                             moveTo(kBounceTime, Vec2(rest.x, rest.y - kBounceDepth)),
                             moveTo(kBounceTime, rest), delay(kSettleTime),
                             callFunc([] { SceneManager::getInstance().touchEnabled(true); })));
}

bool ShopView::onListMove()
{
    if (mAnimateRows) {
        // From here on tableCellAtIndex passes -1 instead of the row index. Rows already made are
        // brought to the end of their animation, and later moves skip this block.
        mAnimateRows = false;
        for (const RefPtr<ShopItem>& row : mRows)
            row->finishEnterAnimation();
    }
    return true;
}

void ShopView::onBtnClicked(Node* sender)
{
    if (sender->getName() == "btn_close" && !mBusy)
        DialogMgr::getInstance()->hideFullLayer(this);
}

int ShopView::numberOfCellsInTableView(TableView*)
{
    return static_cast<int>(mItems.size());
}

float ShopView::rowHeight(int idx) const
{
    return mItems[static_cast<size_t>(idx)]->isPackRow() ? kPackRowHeight : kItemRowHeight;
}

// The margins belong to the first and last cells instead of being rows of their own: a pack row at
// index 0 is 280 + 140 = 420 high. A single row gets only the top margin.
Size ShopView::tableCellSizeForIndex(TableView*, int idx)
{
    if (idx < 0 || idx >= static_cast<int>(mItems.size()))
        return {};
    float height = rowHeight(idx);
    if (idx == 0)
        height += mTopMargin;
    const int last = static_cast<int>(mItems.size()) - 1;
    if (idx == last && idx != 0)
        height += mBottomMargin;
    return {kRowWidth, height};
}

TableViewCell* ShopView::tableCellAtIndex(TableView* table, int idx)
{
    if (idx < 0 || idx >= static_cast<int>(mItems.size()))
        return nullptr;
    // The cast gives null when there is no row to reuse. A reused row keeps its click callback, so
    // only its size, item, index and margin are set again below.
    auto* row = dynamic_cast<ShopItem*>(table->dequeueCell());
    if (!row) {
        row = ShopItem::create();
        row->initView();
        row->setClickCallback([this](ShopItem* clicked) { onClickItem(clicked); });
        // mRows holds a reference of its own, so watchVideoRow can search the row whether or not
        // the table is showing it.
        mRows.emplace_back(row);
    }
    row->setContentSize({kRowWidth, rowHeight(idx)});
    const int last = static_cast<int>(mItems.size()) - 1;
    row->initView(mItems[static_cast<size_t>(idx)], mAnimateRows ? idx : -1,
                  idx == last ? mBottomMargin : 0.f);
    return row;
}

void ShopView::tableCellTouched(TableView*, TableViewCell*) {}

// Rows are matched by the item they hold now, since reuse changes it. Callers must accept null,
// when no row holds the video item.
ShopItem* ShopView::watchVideoRow() const
{
    for (const RefPtr<ShopItem>& row : mRows) {
        if (row->getItem() && row->getItem()->type == _ShopItemConfig::kWatchVideo)
            return row.get();
    }
    return nullptr;
}

void ShopView::onMsgVideoLoaded(Ref*)
{
    if (ShopItem* row = watchVideoRow())
        row->updateWithItem();
}

void ShopView::onClickItem(ShopItem* row)
{
    if (mBusy || !row || !row->getItem())
        return;
    const _ShopItemConfig* item = row->getItem();
    PlatformHelper::getInstance()->doEventByValue(kEventItemClick, kEventTokenKey, item->id);
    // The click is reported for every item, but only the watch-video type goes further.
    if (item->type != _ShopItemConfig::kWatchVideo)
        return;
    AdmobManager* ads = AdmobManager::getInstance();
    if (!ads->isVideoAdLoaded()) {
        // The video went away since the row was drawn: nothing starts, the row says so.
        ads->onVideoAdFailed();
        mVideoReady = false;
        row->updateWithItem();
        return;
    }
    // Set before the ad call, so that a callback running at once can clear it; both outcomes do.
    mBusy = true;
    ads->setGameInfo(kAdMode, kAdScene, kAdItem, kAdScore);
    ads->onVideoAdStart();
    ads->doShowVideoAd(
        this,
        [this] {
            mVideoReady = false;
            onWatchVideoFinish();
        },
        [this] {
            AdmobManager::getInstance()->onVideoAdFailed();
            logInfo(kTag, "ShopView video fail");
            mVideoReady = false;
            mBusy = false;
        });
}

void ShopView::onWatchVideoFinish()
{
    // Released before the lookup, so that the early return does not leave the view locked.
    mBusy = false;
    ShopManager* shop = ShopManager::getInstance();
    _ShopItemConfig* item = shop->getShopItem(kShopWatchVideoId);
    if (!item)
        return;
    shop->onPurchaseSucc(kShopWatchVideoId);
    if (ShopItem* row = watchVideoRow())
        row->updateWithItem();
    // onPurchaseSucc posts nothing itself, so the notice is sent from here, once the grant is
    // done.
    NotificationCenter::getInstance().postNotification(kMsgShopUpdateUser);
    PlatformHelper::getInstance()->doEventByValue(kEventBuySucc, kEventTokenKey, kShopWatchVideoId);
    toClaimCoin(getMapNode("TRoot/rotate"), getMapNode("TRoot/rotate/icon"), getMapNode("TRoot/rotate/num"),
                item->amount, nullptr);
}
