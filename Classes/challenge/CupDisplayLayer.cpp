// The cups page: the year pages are clones of the layout's template page.
#include "challenge/CupDisplayLayer.h"

#include "challenge/ChallengeKeys.h"
#include "challenge/DailyChallengeMgr.h"
#include "core/NotificationCenter.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/helper/qvlib.h"
#include "framework/platform/GameCenterPlatform.h"
#include "framework/platform/PlatformHelper.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/Toast.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "widgets/Button.h"
#include "widgets/ImageView.h"
#include "widgets/PageView.h"
#include "widgets/TextBMFont.h"

using namespace k2d;

namespace {

constexpr const char* kWaitTip = "wait_network_tip";
constexpr const char* kNetworkError = "network_error";
constexpr const char* kTemplate = "item";
// A tint multiplies the picture's colours: white leaves them as drawn, 77 of 255 dims a cup to
// about 30 percent and 140 its base to about 55.
constexpr Color3B kWonColour{255, 255, 255};
constexpr Color3B kDarkCup{77, 77, 77};
constexpr Color3B kDarkBase{140, 140, 140};

// Null when the page has no child of that name or the child is of another type.
template <typename T>
T* slotNode(Node* page, const char* format, int slot)
{
    return dynamic_cast<T*>(page->getChildByName(qvlib::str_Format(format, slot)));
}

// Keeps null out of the lists, which is why the clearing loops and setCupDateInfo use their
// entries without a check.
template <typename T>
void push(std::vector<T*>& list, T* node)
{
    if (node)
        list.push_back(node);
}

} // namespace

CupDisplayLayer::CupDisplayLayer()
{
    mSheets.add(ResLease::sheet(kSheet));
    DailyChallengeMgr* mgr = DailyChallengeMgr::getInstance();
    for (int year = mgr->getStartYear(); year <= mgr->getEndedYear(); ++year)
        mSheets.add(ResLease::sheet(qvlib::str_Format(kCupSheet, year)));
}

CupDisplayLayer::~CupDisplayLayer()
{
    // The service is shared and would keep the callback set by onBtnAchieventClicked after the
    // page is gone; null drops it.
    GameCenterPlatform::getInstance()->setAchievementShowed(nullptr);
}

bool CupDisplayLayer::init()
{
    return BasicLayer::init();
}

void CupDisplayLayer::initListener()
{
    NotificationCenter::getInstance().addObserver(this, kMsgClgUpdateAchievement,
                                                  [this](Ref* sender) { onUpdateAchievementInfos(sender); });
}

void CupDisplayLayer::initData()
{
    GameCenterPlatform* service = GameCenterPlatform::getInstance();
    if (!service->isConnected())
        service->connectForcely();
    // Asked for after the delay whether or not the service was connected. The result does not come
    // back here: the notification observed in initListener redraws the page once the states are
    // merged.
    scheduleOnce([](float) { DailyChallengeMgr::getInstance()->loadRemoteAchievement(); }, kServiceDelay,
                 kLoadKey);
    showToast(getLocalString(kWaitTip), kToastBackground);
}

void CupDisplayLayer::initView()
{
    bindViewCsb(kLayout);
    adapterBg();
    adapterTRoot();
    mPageView = getMapNode<PageView>("PageView");
    auto* page = getMapNode<Widget>(kTemplate);
    // Without the page view or the template mPages stays empty, and a later updateView has nothing
    // to draw.
    if (!mPageView || !page)
        return;
    mPageView->setInertiaScrollEnabled(true);
    mPageView->setScrollBarEnabled(false);
    mPages.clear();
    DailyChallengeMgr* mgr = DailyChallengeMgr::getInstance();
    for (int year = mgr->getStartYear(); year <= mgr->getEndedYear(); ++year) {
        Widget* clone = page->clone();
        // A year whose clone fails gets no page, so a page's index does not give its year;
        // YearPage carries the year for that reason.
        if (!clone)
            continue;
        clone->setVisible(true);
        mPageView->addPage(clone);
        YearPage nodes;
        nodes.year = year;
        // The nodes are looked up once per clone and kept as plain pointers, good as long as the
        // clone stays in the page view.
        for (int slot = 0; slot < kSlots; ++slot) {
            push(nodes.icons, slotNode<ImageView>(clone, "icon_%d", slot));
            push(nodes.years, slotNode<TextBMFont>(clone, "date_%d", slot));
            push(nodes.months, slotNode<TextBMFont>(clone, "date_mon_%d", slot));
            push(nodes.bases, slotNode<Sprite>(clone, "img_bot_%d", slot));
        }
        mPages.push_back(std::move(nodes));
    }
    // The template may go only after the last clone is made. Its map entry goes with it, so that
    // no later lookup returns the removed node.
    page->removeFromParent();
    mNodeMap.erase(kTemplate);
    updateView();
    // Opens on the latest year: with four pages that is index 3.
    if (!mPages.empty())
        mPageView->setCurrentPageIndex(int(mPages.size()) - 1);
}

void CupDisplayLayer::onUpdateAchievementInfos(Ref*)
{
    updateView();
}

void CupDisplayLayer::updateView()
{
    // Everything is hidden first and only filled slots are shown again, so slots beyond a year's
    // months stay blank.
    clearCups();
    clearDates();
    DailyChallengeMgr* mgr = DailyChallengeMgr::getInstance();
    for (size_t page = 0; page < mPages.size(); ++page) {
        YearPage& nodes = mPages[page];
        const std::map<int, bool> months = mgr->showAchievementList(nodes.year);
        int slot = 0;
        // Two passes over the same map put the won months first, each group in ascending month
        // order, while slot runs on across both. With 202301 open and 202302 and 202303 won, slots
        // 0, 1 and 2 show 202302, 202303 and 202301.
        for (const bool wonFirst : {true, false}) {
            for (const auto& [key, won] : months) {
                if (won != wonFirst)
                    continue;
                if (slot < int(nodes.icons.size()) && slot < int(nodes.bases.size()))
                    setCupInfo(nodes.icons[size_t(slot)], nodes.bases[size_t(slot)], key / 100, key % 100,
                               won);
                setCupDateInfo(int(page), slot, key / 100, key % 100);
                // Counted even when no cup could be drawn, so a cup and its date keep the same
                // slot number.
                ++slot;
            }
        }
    }
}

void CupDisplayLayer::setCupInfo(ImageView* icon, Sprite* base, int year, int month, bool won)
{
    if (!icon || !base)
        return;
    icon->ignoreContentAdaptWithSize(true);
    const std::string frame = qvlib::str_Format(kCupFrame, year, month);
    // Leaves before anything is shown: a month without a picture keeps its icon hidden by
    // clearCups, while its date still appears.
    if (!SpriteFrameCache::getInstance().getSpriteFrameByName(frame))
        return;
    icon->loadTexture(frame, Widget::TextureResType::Plist);
    // Both colours are set in either case, because a redraw may give the slot to another month or
    // find its month won since.
    icon->setColor(won ? kWonColour : kDarkCup);
    base->setColor(won ? kWonColour : kDarkBase);
    icon->setVisible(true);
}

void CupDisplayLayer::setCupDateInfo(int page, int slot, int year, int month)
{
    if (page < 0 || page >= int(mPages.size()))
        return;
    YearPage& nodes = mPages[size_t(page)];
    // The two label lists are filled separately and can differ in length, so the slot is checked
    // against both.
    if (slot < 0 || slot >= int(nodes.years.size()) || slot >= int(nodes.months.size()))
        return;
    nodes.years[size_t(slot)]->setString(qvlib::str_Format("%04d", year));
    nodes.years[size_t(slot)]->setVisible(true);
    nodes.months[size_t(slot)]->setString(qvlib::str_Format("%02d", month));
    nodes.months[size_t(slot)]->setScale(kMonthScale);
    nodes.months[size_t(slot)]->setVisible(true);
}

void CupDisplayLayer::clearCups()
{
    for (YearPage& nodes : mPages)
        for (ImageView* icon : nodes.icons)
            icon->setVisible(false);
}

void CupDisplayLayer::clearDates()
{
    for (YearPage& nodes : mPages) {
        for (TextBMFont* label : nodes.years)
            label->setVisible(false);
        for (TextBMFont* label : nodes.months)
            label->setVisible(false);
    }
}

void CupDisplayLayer::onBtnClicked(Node* sender)
{
    switch (sender->getTag()) {
    case kTagClose:
        DialogMgr::getInstance()->hideFullLayer(this);
        break;
    case kTagAchievements:
        // The cast may give null, which does no harm as the handler does not use its argument.
        onBtnAchieventClicked(dynamic_cast<Button*>(sender));
        break;
    default:
        break;
    }
}

void CupDisplayLayer::onBtnCloseClicked(Button*)
{
    DialogMgr::getInstance()->hideFullLayer(this);
}

void CupDisplayLayer::onBtnAchieventClicked(Button*)
{
    GameCenterPlatform* service = GameCenterPlatform::getInstance();
    if (!service->isConnected())
        return;
    DialogMgr::getInstance()->setLoadVisible(true);
    // Set before the call below is scheduled, so that the answer finds it in place. It takes the
    // loading sign down on success and failure alike, and alerts only on failure.
    service->setAchievementShowed([](bool shown) {
        if (!shown)
            PlatformHelper::getInstance()->doAlert(getLocalString(kNetworkError));
        DialogMgr::getInstance()->setLoadVisible(false);
    });
    // The call captures nothing of the page and fetches the service anew when the delay is over.
    scheduleOnce([](float) { GameCenterPlatform::getInstance()->showAchievements(); }, kServiceDelay,
                 kShowKey);
}
