/*
 * Builds a scrolling table of event badges from the nested list the event manager returns, one
 * inner list to a row. initData has to fill that list before initView creates the table, whose
 * reload asks for the row count. Each row is a clone of a hidden layout widget, kept inside its
 * cell and filled again when the cell is reused, so every picture must be set or hidden on each
 * pass. Sprite sheets are loaded when a row first needs them and held by activity id until the
 * view is destroyed.
 */
#include "activity/ActivityBadgeView.h"

#include <string>

#include "activity/ActivityConfigMgr.h"
#include "activity/ActivityRes.h"
#include "activity/EventSpecialLevels.h"
#include "app/RunResources.h"
#include "framework/platform/AdmobManager.h"
#include "framework/ui/DialogMgr.h"
#include "home/SettingDialog.h"
#include "render/SpriteFrameCache.h"
#include "scene/Director.h"
#include "widgets/ImageView.h"

using namespace k2d;

namespace {

constexpr float kTitleWidth = 320.f;
constexpr float kViewWidth = 720.f;

// Hides the image when there is no frame, so a reused row does not go on showing the picture of
// the event it held before.
void showFrame(ImageView* image, SpriteFrame* frame, const std::string& name)
{
    if (!image)
        return;
    image->setVisible(frame != nullptr);
    if (frame)
        image->loadTexture(name, Widget::TextureResType::Plist);
}

std::string named(const char* pattern, int n)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

} // namespace

ActivityBadgeView* ActivityBadgeView::create()
{
    return makeNode<ActivityBadgeView>();
}

ActivityBadgeView::~ActivityBadgeView()
{
    // The running event's sheets stay for the event tab, for the rest of the run; the
    // others go after the background, by event.
    mBackground.release();
    // The leases are keyed by activity id, not event id, so the manager's activity id is the one
    // to compare with.
    const int current = ActivityConfigMgr::getInstance()->getCurActivityId();
    for (auto& [activity, sheets] : mLoaded) {
        if (activity == current)
            RunResources::keepRunningEventBadges(std::move(sheets));
        else
            App_Res::unloadActBadge(sheets);
    }
}

bool ActivityBadgeView::init()
{
    return BasicLayer::init();
}

void ActivityBadgeView::initData()
{
    mBadges = ActivityConfigMgr::getInstance()->getAllBadgeInfo();
}

void ActivityBadgeView::initView()
{
    // The table doubles as the mark that the view is built; a second call must not bind the layout
    // or add a table again.
    if (mTable)
        return;
    bindViewCsb(kLayout);
    adapterBg();
    adapterTRoot();
    mTemplate = getMapNode<Widget>("cell");
    if (mTemplate) {
        mTemplate->setVisible(false);
        mCellSize = mTemplate->getContentSize();
        if (auto* title = dynamic_cast<ImageView*>(mTemplate->getChildByName("img_title")))
            mTemplateTitle = title->getRenderFile();
    }
    const Size window = Director::getInstance()->getVisibleSize();
    Node* top = getMapNode("TRoot");
    AdmobManager* ads = AdmobManager::getInstance();
    const float banner = ads->getBannerHeight();
    // The table fills what the top bar and the banner leave: a window 1280 high with 40 of top
    // space, a TRoot of 100 and a banner of 90 gives 1050.
    const float height =
        window.height - (ads->getTopSpaceH() + (top ? top->getContentSize().height : 0.f)) - banner;
    mTable = TableView::create(this, Size(kViewWidth, height));
    mTable->setDelegate(this);
    mTable->setDirection(ScrollView::Direction::Vertical);
    mTable->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
    // A window wider than the view centres the table, so 800 gives x = 40; a narrower one starts
    // at 0. The y offset keeps the last rows above the banner.
    mTable->setPosition({window.width > kViewWidth ? (window.width - kViewWidth) / 2 : 0.f, banner});
    if (Node* root = getRootNode())
        root->addChild(mTable);
    mTable->reloadData();
    mTable->setContentOffset(Vec2::ZERO, false);
}

TableViewCell* ActivityBadgeView::tableCellAtIndex(TableView* table, int index)
{
    TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = TableViewCell::create();
    // A reused cell already holds its row under this name, so the template is cloned just once for
    // each cell.
    auto* row = dynamic_cast<Widget*>(cell->getChildByName("cell_bg"));
    if (!row && mTemplate) {
        row = mTemplate->clone();
        row->setName("cell_bg");
        row->setVisible(true);
        row->setAnchorPoint({0.5f, 0.5f});
        row->setPosition({mCellSize.width / 2, mCellSize.height / 2});
        cell->addChild(row);
    }
    // The first badge is read below to identify the event, so an empty list has to leave here.
    if (!row || index < 0 || index >= int(mBadges.size()) || mBadges[size_t(index)].empty())
        return cell;
    const std::vector<_Vec3Int>& badges = mBadges[size_t(index)];
    const int event = badges.front().x, activity = badges.front().y;
    // Indexing the map creates the lease entry, so later rows with the same activity skip the
    // load. This has to come before the frame lookups below, which search the cache by name.
    if (activity > 0 && !mLoaded.count(activity))
        App_Res::toloadActBadge(mLoaded[activity], activity);
    // An event without its title art shows the layout's plain ribbon, also in a row whose
    // cell showed another event's title before.
    if (auto* title = dynamic_cast<ImageView*>(row->getChildByName("img_title"))) {
        std::string frame = activity_art::titleFrameName(activity);
        if (frame.empty())
            frame = mTemplateTitle;
        if (!frame.empty()) {
            title->loadTexture(frame, Widget::TextureResType::Plist);
            // A reused title may still carry the scale fitted to its previous picture; it is reset
            // before the new one is fitted.
            title->setScale(1.f);
            activity_art::fitWidth(title, kTitleWidth);
        }
    }
    if (auto* mark = dynamic_cast<ImageView*>(row->getChildByName("event_time"))) {
        const std::string name = named("badge_time_%d.png", activity);
        // The ids differ when an event ran on a fallback set: event 12 on set 3 has activity 3 and
        // gets no time mark.
        SpriteFrame* frame =
            activity == event ? SpriteFrameCache::getInstance().getSpriteFrameByName(name) : nullptr;
        showFrame(mark, frame, name);
    }
    for (int k = 1; k <= kBadgesPerRow; ++k) {
        auto* item = dynamic_cast<ImageView*>(row->getChildByName("item_" + std::to_string(k)));
        // Slots past the end of the list get an empty name and are hidden: with two badges, item_3
        // to item_5 disappear. The number is built as in ActivityConfigMgr::getBadgeId, from the
        // activity id and the badge's own number.
        const std::string name =
            k <= int(badges.size())
                ? named("badge_%d.png", activity * event_levels::kBadgeIdFactor + badges[size_t(k - 1)].z)
                : std::string();
        showFrame(item, name.empty() ? nullptr : SpriteFrameCache::getInstance().getSpriteFrameByName(name),
                  name);
    }
    return cell;
}

void ActivityBadgeView::onBtnClicked(Node* sender)
{
    const std::string& name = sender->getName();
    if (name == "btn_close")
        DialogMgr::getInstance()->hideFullLayer(this);
    else if (name == "btn_set")
        DialogMgr::getInstance()->show(SettingDialog::kName, -1);
}
