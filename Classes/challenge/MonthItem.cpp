// Filling a calendar page: the cells keep their place in the layout; numbers and marks
// are laid over them at the cells' positions.
#include "challenge/MonthItem.h"

#include <cmath>
#include <string>

#include "challenge/ChallengeDates.h"
#include "challenge/DailyChallengeMgr.h"
#include "framework/helper/CSBManager.h"
#include "input/Touch.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "text/LabelBMFont.h"
#include "widgets/LoadingBar.h"

using namespace k2d;

namespace {

constexpr const char* kMonthContent = "month_content";

// A frame missing from the cache gives an empty sprite instead of null, so the mark can still be
// placed and pooled.
Sprite* spriteOf(const char* frame)
{
    SpriteFrame* found = SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
    return found ? Sprite::createWithSpriteFrame(found) : Sprite::create();
}

} // namespace

// Prepares the parts that outlast a change of month: the layout, 31 number labels and the list of
// cells. It fails if the layout or its month content is missing, since the other methods work on
// those nodes.
bool MonthItem::init()
{
    if (!TableViewCell::init())
        return false;
    setCascadeOpacityEnabled(true);
    Node* page = CSBManager::getInstance()->createNode(kLayout);
    if (!page)
        return false;
    page->setCascadeOpacityEnabled(true);
    addChild(page);
    for (int day = 1; day <= challenge::kMaxDaysInMonth; ++day) {
        RefPtr<LabelBMFont> label(LabelBMFont::create(std::to_string(day), kDayFont));
        if (label)
            label->setAnchorPoint(Vec2(0.5f, 0.5f));
        // The label is pushed even when it could not be made, which keeps day d at index d - 1.
        // The labels have no parent yet; the RefPtr keeps them alive until initItem places them.
        mDayNumbers.push_back(label);
    }
    mMonthContent = page->getChildByName(kMonthContent);
    if (!mMonthContent)
        return false;
    mMonthContent->setCascadeOpacityEnabled(true);
    // The order of the children in the layout is the grid order: index 0 is the Sunday of the top
    // week, and seven indices make a week.
    for (const RefPtr<Node>& cell : mMonthContent->getChildren())
        mDayCells.push_back(cell.get());
    const Size size = mMonthContent->getContentSize();
    mCellSize = Size(size.width / kColumns, size.height / kWeeks);
    return true;
}

Node* MonthItem::cellAt(int index) const
{
    return index >= 0 && index < int(mDayCells.size()) ? mDayCells[size_t(index)] : nullptr;
}

void MonthItem::setNumberFont(LabelBMFont* label, const char* font)
{
    if (label && label->getBMFontFilePath() != font)
        label->setBMFontFilePath(font);
}

// Hides what the last month left, then lays out the new one from the pools. Because a matching tag
// returns at once, a month whose progress has changed needs its tag cleared first, as
// MonthPageView::updatePageIndex does.
void MonthItem::initItem(int today, int monthKey, std::map<int, ChallengeInfo*>& days)
{
    if (getTag() == monthKey)
        return;
    setTag(monthKey);
    for (Node* cell : mDayCells)
        cell->setVisible(false);
    for (const auto& label : mDayNumbers)
        if (label)
            label->setVisible(false);
    for (Sprite* mark : mGoldMarks)
        mark->setVisible(false);
    for (LoadingBar* bar : mProgressBars)
        bar->setVisible(false);
    for (Sprite* back : mProgressBacks)
        back->setVisible(false);
    // The counters are the next free places in the pools, so zeroing them offers the hidden marks
    // for reuse. mFinishCount is also what getFinishNum reports to the cup.
    mFinishCount = mProgressBackCount = mProgressBarCount = 0;

    DailyChallengeMgr* mgr = DailyChallengeMgr::getInstance();
    // The weekday of the 1st shifts the grid. March 2024 starts on a Friday, so first is 5: day 1
    // goes to cell 5 and day 31 to cell 35, the Sunday of the sixth week.
    const int first = challenge::weekdayOfFirst(monthKey / 100, monthKey % 100);
    const int monthDays = challenge::daysInMonth(monthKey / 100, monthKey % 100);
    for (const auto& [day, level] : days) {
        // A day the month does not have has no cell and no number.
        if (day < 1 || day > monthDays)
            continue;
        Node* cell = cellAt(day - 1 + first);
        if (!cell || !level)
            continue;
        // The month key and day join into one number, 202403 and 15 into 20240315, so today must
        // come in the same form.
        const bool later = monthKey * 100 + day > today;
        // Name and tag are how others recognise the cell: the tab reads the day's key from the
        // name, and the calendar reads the day number from the tag.
        cell->setName(level->key);
        cell->setTag(day);
        cell->setVisible(true);
        // The user data serves as a tappable flag: getClickedDay refuses a cell where it is null,
        // which shuts out days after today.
        cell->setUserData(later ? nullptr : this);
        bool inProgress = false;
        if (mgr->isFinish(level->key)) {
            setDayFinish(cell);
        } else if (const float p = mgr->getClgLevelPercent(level->key); p > 0.f) {
            // The manager's value is a fraction and the bar takes percent, so 0.4 becomes 40.
            setDayProgress(cell, p * 100.f);
            inProgress = true;
        }
        LabelBMFont* number = mDayNumbers[size_t(day - 1)].get();
        if (!number)
            continue;
        // On a refill the label still hangs in the content from the month before, so it is
        // detached before being added again. The RefPtr keeps it alive in between.
        number->removeFromParentAndCleanup(false);
        mMonthContent->addChild(number, kZNumber);
        number->setVisible(!inProgress);
        number->setPosition(cell->getPosition());
        if (inProgress)
            continue;
        // The label may still have the chosen font from the month shown before. A day in progress
        // skips this step, as its number is hidden.
        setNumberFont(number, kDayFont);
        if (later) {
            number->setLocalZOrder(kZLaterNumber);
            number->setOpacity(kLaterOpacity);
        } else {
            number->setOpacity(255);
        }
    }
}

// Takes the next gold mark from the pool, making one when the pool is used up. The mark lies above
// the number and carries the day's key in its name, by which setDayUnfinish finds it again.
void MonthItem::setDayFinish(Node* cell)
{
    if (!cell)
        return;
    if (mFinishCount >= int(mGoldMarks.size())) {
        Sprite* mark = spriteOf(kGoldFrame);
        if (!mark)
            return;
        mMonthContent->addChild(mark, kZGold);
        mGoldMarks.push_back(mark);
    }
    Sprite* mark = mGoldMarks[size_t(mFinishCount)];
    mark->setVisible(true);
    mark->setPosition(cell->getPosition());
    mark->setName(kGoldMarkPrefix + cell->getName());
    ++mFinishCount;
}

// Lays a back and a bar over the cell, the bar filling upwards to the percent. They come from
// separate pools because a bar is made only when the gold frame is in the cache; without one the
// day shows just the back.
void MonthItem::setDayProgress(Node* cell, float percent)
{
    if (mProgressBackCount >= int(mProgressBacks.size())) {
        Sprite* back = spriteOf(kGoldBackFrame);
        mMonthContent->addChild(back, kZProgressBack);
        mProgressBacks.push_back(back);
    }
    Sprite* back = mProgressBacks[size_t(mProgressBackCount++)];
    back->setVisible(true);
    back->setPosition(cell->getPosition());

    if (mProgressBarCount >= int(mProgressBars.size()) &&
        SpriteFrameCache::getInstance().getSpriteFrameByName(kGoldFrame)) {
        LoadingBar* bar = LoadingBar::create(kGoldFrame, Widget::TextureResType::Plist);
        bar->setPercent(0.f);
        bar->setDirection(LoadingBar::Direction::BottomToTop);
        mMonthContent->addChild(bar, kZProgressBar);
        mProgressBars.push_back(bar);
    }
    if (mProgressBarCount < int(mProgressBars.size())) {
        LoadingBar* bar = mProgressBars[size_t(mProgressBarCount)];
        bar->setPercent(percent);
        bar->setVisible(true);
        bar->setPosition(cell->getPosition());
    }
    ++mProgressBarCount;
}

void MonthItem::updateLabelState(int index)
{
    if (index < 0) {
        for (const auto& label : mDayNumbers) {
            if (label && label->getBMFontFilePath() != kDayFont) {
                label->setBMFontFilePath(kDayFont);
                // Numbers not yet used by any month have no parent, so their order is left for
                // addChild to set.
                if (label->getParent())
                    label->setLocalZOrder(kZNumber);
            }
        }
        return;
    }
    if (index >= int(mDayNumbers.size()))
        return;
    // The index is the day minus one. The chosen number gets its own font, rises above the other
    // numbers and becomes fully opaque.
    LabelBMFont* label = mDayNumbers[size_t(index)].get();
    if (!label || label->getBMFontFilePath() == kSelectedFont)
        return;
    label->setBMFontFilePath(kSelectedFont);
    if (label->getParent())
        label->setLocalZOrder(kZSelectedNumber);
    label->setOpacity(255);
}

// Works out the cell from the touch position instead of testing each cell. Rows count from the
// bottom because y grows upwards, while cells count from the top. With cells of 100 x 100, a touch
// at (250, 520) is column 2, row 5, giving index 2 + (6 - 1 - 5) * 7 = 2, in the top week.
Node* MonthItem::getClickedDay(Touch* touch) const
{
    if (!touch || !mMonthContent || mCellSize.width <= 0.f || mCellSize.height <= 0.f)
        return nullptr;
    const Vec2 p = mMonthContent->convertTouchToNodeSpace(touch);
    const float column = std::trunc(p.x / mCellSize.width);
    const float row = std::trunc(p.y / mCellSize.height);
    if (column < 0.f || column >= kColumns || row < 0.f || row >= kWeeks)
        return nullptr;
    Node* cell = cellAt(int(column) + (kWeeks - 1 - int(row)) * kColumns);
    return cell && cell->isVisible() && cell->getUserData() ? cell : nullptr;
}

Node* MonthItem::getItemDay(int day) const
{
    // The visibility test matters: a hidden cell keeps the tag of an earlier month and could match
    // the wrong day.
    for (Node* cell : mDayCells)
        if (cell->isVisible() && cell->getTag() == day)
            return cell;
    return nullptr;
}

// Takes the gold off a day without refilling the page. The mark is found by the key in the cell's
// name; a day that is not shown or has no mark is left as it is.
void MonthItem::setDayUnfinish(int& day)
{
    Node* cell = getItemDay(day);
    if (!cell)
        return;
    Node* mark = mMonthContent->getChildByName(kGoldMarkPrefix + cell->getName());
    if (!mark)
        return;
    mark->setVisible(false);
    // The cell's own number, centred where the month's number of that day stands.
    if (LabelBMFont* number = LabelBMFont::create(std::to_string(day), kDayFont)) {
        number->setPosition(cell->getAnchorPointInPoints());
        cell->addChild(number, kZNumber);
    }
}
