/*
 * Places items and line backgrounds by arithmetic on a cell index. initData fixes the direction,
 * the number per line and the gap, then sizes the inner container from the item size, so
 * setItemSize has to come before it. Cells of a vertical list are measured down from the
 * container's height, so the container also needs its size before items are added. After items are
 * hidden, shown or taken out, refresh closes the gaps.
 */
#include "framework/ui/QVScrollView.h"

#include <cmath>

#include "framework/ui/QVScrollItem.h"
#include "render/Sprite.h"

using namespace k2d;

namespace {

// Backgrounds are added without a z of their own, so items stay in front even when refresh adds
// the backgrounds later.
constexpr int kItemZ = 1;

} // namespace

QVScrollView* QVScrollView::create()
{
    return makeNode<QVScrollView>();
}

QVScrollView* QVScrollView::create(const Size& viewSize, const Size& itemSize)
{
    QVScrollView* view = create();
    if (view) {
        view->setContentSize(viewSize);
        view->setItemSize(itemSize);
    }
    return view;
}

bool QVScrollView::init()
{
    if (!ScrollView::init())
        return false;
    setDirection(Direction::Vertical);
    setBounceEnabled(true);
    setScrollBarEnabled(false);
    return true;
}

QVScrollView::~QVScrollView() = default;

int QVScrollView::lines(int count) const
{
    const int perLine = getDirection() == Direction::Horizontal ? mRowNum : mColNum;
    // Rounds up so that a part-filled line counts: 7 items at 3 per line make 3 lines, and 0 items
    // make none. The number per line must not be 0.
    return static_cast<int>(std::ceil(static_cast<float>(count) / static_cast<float>(perLine)));
}

void QVScrollView::initData(Direction direction, int count, float interval, int itemNum)
{
    setDirection(direction);
    mItemNum = itemNum;
    if (direction == Direction::Vertical) {
        mColNum = count;
        mIntervalY = interval;
    } else if (direction == Direction::Horizontal) {
        mRowNum = count;
        mIntervalX = interval;
    } else {
        // For other directions the direction and item count are stored, but the container keeps
        // its size.
        return;
    }
    setInnerSize(itemNum);
}

void QVScrollView::initDataH(int rowNum, float intervalX, int itemNum)
{
    initData(Direction::Horizontal, rowNum, intervalX, itemNum);
}

void QVScrollView::initDataV(int colNum, float intervalY, int itemNum)
{
    initData(Direction::Vertical, colNum, intervalY, itemNum);
}

// Each line takes the item's size plus one gap: 3 rows of height 100 with a gap of 10 need 330.
void QVScrollView::setInnerSize(int count)
{
    const Size view = getContentSize();
    if (getDirection() == Direction::Vertical)
        setInnerContainerSize(
            {view.width, static_cast<float>(lines(count)) * (mItemSize.height + mIntervalY)});
    else if (getDirection() == Direction::Horizontal)
        setInnerContainerSize(
            {static_cast<float>(lines(count)) * (mItemSize.width + mIntervalX), view.height});
}

// With a view 300 wide, 3 columns, a pitch of 110 and an inner height of 330, index 4 is column 1,
// row 1: x = 300 * 3 / 6 = 150 and y = 330 - 1.5 * 110 = 165. Half of each gap thus lies on either
// side of an item.
Vec2 QVScrollView::getItemPos(int index) const
{
    const Size view = getContentSize();
    if (getDirection() == Direction::Vertical) {
        const int col = index % mColNum;
        const int row = index / mColNum;
        return {view.width * static_cast<float>(2 * col + 1) / static_cast<float>(2 * mColNum),
                innerHeight() - (static_cast<float>(row) + 0.5f) * (mItemSize.height + mIntervalY)};
    }
    if (getDirection() == Direction::Horizontal) {
        const int col = index / mRowNum;
        const int row = index % mRowNum;
        return {(static_cast<float>(col) + 0.5f) * (mItemSize.width + mIntervalX),
                view.height * static_cast<float>(2 * row + 1) / static_cast<float>(2 * mRowNum)};
    }
    return Vec2::ZERO;
}

void QVScrollView::addItem(QVScrollItem* item)
{
    // The cell is the list's length before the push, hidden items included.
    item->setPosition(getItemPos(static_cast<int>(mItems.size())));
    item->setDataByView(this);
    addChild(item, kItemZ);
    mItems.push_back(item);
}

void QVScrollView::lessItem(int index, bool remove)
{
    if (index < 0 || index >= static_cast<int>(mItems.size()))
        return;
    QVScrollItem* item = mItems[static_cast<size_t>(index)];
    // Taken out of the list first, as removeFromParent may release the item. Without `remove` it
    // stays a child that refresh and removeAllItems no longer reach.
    mItems.erase(mItems.begin() + index);
    if (remove)
        item->removeFromParent();
}

void QVScrollView::refresh()
{
    // The container takes its new size first: cells count from its top.
    setInnerSize(getVisibleItemSize());
    // Only visible items use up a cell: with the second of three hidden, the third moves to cell
    // 1.
    int cell = 0;
    for (QVScrollItem* item : mItems) {
        if (item->isVisible())
            item->setPosition(getItemPos(cell++));
    }
    // The old backgrounds must go first, because adding only appends to the list.
    removeAllItemBgs();
    addItemBgWithSpriteFrameName(mItemBgFile);
}

void QVScrollView::sort(const std::function<bool(Ref*, Ref*)>& cmp)
{
    for (size_t i = 0; i < mItems.size(); ++i) {
        for (size_t j = i + 1; j < mItems.size(); ++j) {
            // The sense is the reverse of std::sort's: a cmp that returns a > b gives ascending
            // order, turning 3, 1, 2 into 1, 3, 2 and then 1, 2, 3.
            if (cmp(mItems[i], mItems[j]))
                std::swap(mItems[i], mItems[j]);
        }
    }
    refresh();
}

void QVScrollView::removeAllItems()
{
    for (QVScrollItem* item : mItems)
        item->removeFromParent();
    mItems.clear();
    removeAllItemBgs();
}

void QVScrollView::removeAllItemBgs()
{
    for (Sprite* background : mItemBgs)
        background->removeFromParent();
    mItemBgs.clear();
}

void QVScrollView::addItemBgWithSpriteFrameName(const std::string& frame)
{
    // Remembered so that refresh can build the backgrounds again; an empty name is stored too and
    // leaves later refreshes without any.
    mItemBgFile = frame;
    if (frame.empty())
        return;
    const bool horizontal = getDirection() == Direction::Horizontal;
    if (!horizontal && getDirection() != Direction::Vertical)
        return;
    const Size view = getContentSize();
    for (int i = 0; i < lines(mItemNum); ++i) {
        Sprite* background = Sprite::createWithSpriteFrameName(frame);
        if (!background)
            return;
        // The same half-line offset as in getItemPos, which centres each background on its line of
        // items.
        const float along = static_cast<float>(i) + 0.5f;
        background->setPosition(
            horizontal ? Vec2{along * (mItemSize.width + mIntervalX), view.height / 2}
                       : Vec2{view.width / 2, innerHeight() - along * (mItemSize.height + mIntervalY)});
        addChild(background);
        mItemBgs.push_back(background);
    }
}

int QVScrollView::getVisibleItemSize() const
{
    int visible = 0;
    for (const QVScrollItem* item : mItems)
        visible += item->isVisible() ? 1 : 0;
    return visible;
}

void QVScrollView::setVisible(bool visible)
{
    ScrollView::setVisible(visible);
    // This overwrites each item's own pause state: showing the list resumes items that were paused
    // singly.
    for (QVScrollItem* item : mItems)
        item->setPauseTouch(!visible);
}
