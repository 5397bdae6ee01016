// The calendar's paging: a drag moves the pages freely; the lift snaps to the page whose
// middle is nearest, never gliding on.
#include "challenge/MonthPageView.h"

#include <cmath>

#include "challenge/ChallengeDates.h"
#include "challenge/MonthItem.h"
#include "framework/helper/Audio.h"
#include "framework/helper/CSBManager.h"
#include "framework/platform/PlatformHelper.h"
#include "layout/Timeline.h"

using namespace k2d;

MonthPageView::~MonthPageView()
{
    // The table keeps plain pointers to its source: let go of them first.
    setDataSource(nullptr);
    setDelegate(nullptr);
}

// One light serves the whole calendar and is moved to whichever day is chosen. Its timeline is
// created separately and started in setSelectDay.
bool MonthPageView::init()
{
    if (!TableView::init())
        return false;
    CSBManager* csb = CSBManager::getInstance();
    mLight = csb->createNode(kLightLayout);
    mLightTimeline = csb->createTimeline(kLightLayout);
    if (mLight)
        mLight->setCascadeOpacityEnabled(true);
    return true;
}

// Must run before reloadData and the goto methods, which need the source and the page count. The
// view owns the source; the count taken here later limits paging.
void MonthPageView::initDataSource(const Size& size, DailyChallengeMgr::MonthMap& months)
{
    mSource = std::make_unique<ChallengeSource>(months);
    mPageCount = mSource->numberOfCellsInTableView(this);
    setDataSource(mSource.get());
    setDelegate(mSource.get());
    initWithViewSize(size);
    setDirection(Direction::Horizontal);
}

// Gives 0 for an index without a month, which callers treat as "no page".
int MonthPageView::monthKeyOf(int index) const
{
    if (!mSource || index < 0 || index >= int(mSource->getMonthKeys().size()))
        return 0;
    return mSource->getMonthKeys()[size_t(index)];
}

// Handles a tap on a day first, then lets the table finish the touch, and last snaps to a page.
void MonthPageView::onTouchEnded(Touch* touch, Event* event)
{
    if (auto* page = dynamic_cast<MonthItem*>(getTouchedCell())) {
        if (Node* day = page->getClickedDay(touch)) {
            PlatformHelper::getInstance()->doEventByName(kEventSelect);
            for (int i = 0; i < mPageCount; ++i)
                if (auto* shown = dynamic_cast<MonthItem*>(cellAtIndex(i)))
                    shown->updateLabelState(-1);
            // Idle pages are reset too: one reused for the same month skips its refill in initItem
            // and would come back with the old day still marked.
            for (const auto& freed : getCellsFreed())
                if (auto* idle = dynamic_cast<MonthItem*>(freed.get()))
                    idle->updateLabelState(-1);
            page->updateLabelState(day->getTag() - 1);
            setSelectDay(day);
            Audio::getInstance()->playEffect(kSelectSound);
        }
    }
    // No glide after a drag: the page snaps instead.
    setTouchMoved(false);
    TableView::onTouchEnded(touch, event);

    // With pages 600 wide, an offset of -700 gives ceil(-1000 / 600) = -1, so page 1; at -900 the
    // result is -2, so page 2.
    const float x = getContentOffset().x;
    // A first month pulled right (offset above 0) settles back on itself: taking the
    // magnitude of ceil((x - 300) / 600) would turn a pull past 300 into page 1, the second
    // month, which is not the nearest page.
    int page =
        x > 0.f
            ? 0
            : int(std::abs(std::ceil((x - ChallengeSource::kPageWidth / 2) / ChallengeSource::kPageWidth)));
    // A pull beyond the last month stays on the last page, and an empty calendar gives 0 instead
    // of -1.
    page = std::min(page, std::max(mPageCount - 1, 0));
    if (page != mCurPageIndex) {
        if (mLight)
            mLight->removeFromParentAndCleanup(false);
        // The index changes before the scroll below starts, so listeners called during the scroll
        // already read the new page.
        mCurPageIndex = page;
    }
    setContentOffset(Vec2(-ChallengeSource::kPageWidth * float(page), getContentOffset().y), true);
}

// Reports each scroll step, not just page changes. The 0 carries no meaning; the listener reads
// getCurPageIndex and decides whether anything changed.
void MonthPageView::scrollViewDidScroll(ScrollView* view)
{
    TableView::scrollViewDidScroll(view);
    if (mPageChanged)
        mPageChanged(0);
}

// Shared by taps and by selectTaskKey. Moves the light under the day's parent at the cell's
// position, then tells the listener, even when there is no light to show.
void MonthPageView::setSelectDay(Node* day)
{
    if (!day)
        return;
    if (mLight) {
        // Holds a reference while the light is between two parents.
        RefPtr<Node> keep(mLight);
        mLight->removeFromParentAndCleanup(false);
        mLight->setPosition(day->getPosition());
        day->getParent()->addChild(mLight.get(), kZLight);
        if (mLightTimeline) {
            // The timeline is stopped before it runs again, so the glow starts from its first
            // frame on the new day.
            mLight->stopAction(mLightTimeline.get());
            mLight->runAction(mLightTimeline.get());
            mLightTimeline->gotoFrameAndPlay(0, true);
        }
    }
    if (mDayChosen)
        mDayChosen(day);
}

// Marks the key's day if its month is the current page. The light is taken off first, so a page
// without the chosen day shows none.
void MonthPageView::selectTaskKey(const std::string& key)
{
    if (mLight)
        mLight->removeFromParentAndCleanup(false);
    // The key splits into the month key at index 0 and the day at index 1. A month without a page
    // is treated as page 0, but the tag test below then finds no match.
    const std::vector<int> at = CLG_Str_To_Vec(key);
    const int page = mSource ? std::max(mSource->pageOf(at[0]), 0) : 0;
    if (page != mCurPageIndex)
        return;
    for (const auto& used : getCellsUsed()) {
        auto* item = dynamic_cast<MonthItem*>(used.get());
        if (!item || item->getTag() != at[0])
            continue;
        for (Node* cell : item->getDayCells()) {
            if (cell->isVisible() && cell->getTag() == at[1]) {
                item->updateLabelState(at[1] - 1);
                setSelectDay(cell);
                return;
            }
        }
    }
}

// Pages lie to the right, so the offset is negative: page 2 stands at -1200.
void MonthPageView::scrollToPage(bool animated)
{
    setContentOffset(Vec2(-ChallengeSource::kPageWidth * float(mCurPageIndex), 0.f), animated);
}

void MonthPageView::gotoBeforePage()
{
    if (mCurPageIndex <= 0)
        return;
    // The index moves first because the scroll calls the page listener, which reads it.
    --mCurPageIndex;
    scrollToPage(true);
}

void MonthPageView::gotoNextPage()
{
    if (mCurPageIndex + 1 >= mPageCount)
        return;
    ++mCurPageIndex;
    scrollToPage(true);
}

// Jumps without animation. A month the source does not have leads to the first page.
void MonthPageView::gotoMonthPage(int monthKey)
{
    mCurPageIndex = mSource ? std::max(mSource->pageOf(monthKey), 0) : 0;
    scrollToPage(false);
}

// The index is used as given, so the caller must pass one between 0 and the last page.
void MonthPageView::setCurPageIndex(int index, bool animated)
{
    mCurPageIndex = index;
    scrollToPage(animated);
}

// Finds the page by its month tag among the cells in use. The result is null while the current
// month has no such cell, so callers must check it.
MonthItem* MonthPageView::getCurMonthItem() const
{
    const int key = monthKeyOf(mCurPageIndex);
    if (!key)
        return nullptr;
    for (const auto& used : getCellsUsed())
        if (auto* item = dynamic_cast<MonthItem*>(used.get()); item && item->getTag() == key)
            return item;
    return nullptr;
}

void MonthPageView::updatePageIndex(int index)
{
    const int key = monthKeyOf(index);
    if (!key || !mSource)
        return;
    auto& months = mSource->getMonths();
    const auto month = months.find(key);
    if (month == months.end())
        return;
    for (const auto& used : getCellsUsed()) {
        if (auto* item = dynamic_cast<MonthItem*>(used.get()); item && item->getTag() == key) {
            // Clearing the tag makes initItem refill the page; with the same month key it would
            // return at once.
            item->setTag(-1);
            item->initItem(mSource->getToday(), key, month->second);
        }
    }
}

// Acts only when the key's month is the current page. The day is copied into a variable because
// setDayUnfinish takes a reference that is not const.
void MonthPageView::forceCurItemUnfinished(const std::string& key)
{
    const std::vector<int> at = CLG_Str_To_Vec(key);
    if (at[0] != monthKeyOf(mCurPageIndex))
        return;
    if (MonthItem* item = getCurMonthItem()) {
        int day = at[1];
        item->setDayUnfinish(day);
    }
}
