/*
 * Lays pages side by side in the inner container of a scroll view and shows page i by moving the
 * content to minus i view widths. Page changes by index, by drag, by removal and by resizing go
 * through turnTo(), which moves the content, stores the index and calls the callback only if the
 * index differs. Callers clamp the index first.
 */
#include "widgets/PageView.h"

#include <algorithm>
#include <cmath>

namespace k2d {

PageView* PageView::create()
{
    return makeNode<PageView>();
}

bool PageView::init()
{
    if (!ScrollView::init())
        return false;
    setDirection(Direction::Horizontal);
    return true;
}

void PageView::addPage(Widget* page)
{
    if (!page)
        return;
    pages_.emplace_back(page);
    addChild(page);
    layoutPages();
}

void PageView::removePage(Widget* page)
{
    const auto it =
        std::find_if(pages_.begin(), pages_.end(), [&](const RefPtr<Widget>& p) { return p == page; });
    if (it == pages_.end())
        return;
    // Holds the page through the erase and the removal from its parent, either of which could drop
    // the last reference while `page` is still in use.
    RefPtr<Widget> keep = *it;
    pages_.erase(it);
    page->removeFromParent();
    layoutPages();
    // With the last of three pages removed while it was current, index 2 becomes 1 and the
    // callback hears of it.
    turnTo(clampPage(current_), false);
}

void PageView::removeAllPages()
{
    for (const auto& page : pages_)
        page->removeFromParent();
    pages_.clear();
    layoutPages();
    // Set directly, so the callback is not called here.
    current_ = 0;
}

void PageView::layoutPages()
{
    const Size& view = getViewSize();
    for (size_t i = 0; i < pages_.size(); ++i) {
        Widget& page = *pages_[i];
        const Size box(page.getContentSize().width * page.getScaleX(),
                       page.getContentSize().height * page.getScaleY());
        // The scaled box is centred in its slot: in a view 300 wide, page 1 with a width of 200
        // has its corner at 300 + 50 = 350, and a middle anchor puts its position at 450.
        const Vec2 corner(static_cast<float>(i) * view.width + (view.width - box.width) * 0.5f,
                          (view.height - box.height) * 0.5f);
        const Vec2 anchor = page.isIgnoreAnchorPointForPosition() ? Vec2::ZERO : page.getAnchorPoint();
        page.setPosition(corner + Vec2(anchor.x * box.width, anchor.y * box.height));
    }
    setInnerContainerSize({view.width * static_cast<float>(std::max<size_t>(1, pages_.size())), view.height});
}

void PageView::onSizeChanged()
{
    ScrollView::onSizeChanged();
    layoutPages();
    turnTo(clampPage(current_), false);
}

int PageView::clampPage(int index) const
{
    // The inner max keeps the upper bound at 0 when there are no pages, as std::clamp needs bounds
    // in order.
    return std::clamp(index, 0, std::max(0, static_cast<int>(pages_.size()) - 1));
}

void PageView::turnTo(int index, bool animated)
{
    const Vec2 target(-static_cast<float>(index) * getViewSize().width, 0.f);
    if (animated)
        setContentOffsetInDuration(target, kTurnDuration);
    else
        setContentOffset(target, false);
    if (index != current_) {
        current_ = index;
        if (pageChanged_) {
            // The copy stays alive if the callback replaces itself through
            // setPageChangedCallback() while it runs.
            const PageCallback callback = pageChanged_;
            callback(this, index);
        }
    }
}

void PageView::scrollToPage(int index)
{
    turnTo(clampPage(index), true);
}

void PageView::setCurrentPageIndex(int index)
{
    turnTo(clampPage(index), false);
}

void PageView::onDragEnded(bool /*moved*/, Vec2 velocity)
{
    const float width = getViewSize().width;
    if (width <= 0.f || pages_.empty())
        return;
    // An offset of -430 in a view 300 wide is 1.43 pages, so page 1 is nearest. A fast swipe
    // counts from the current page instead: a velocity of -500 goes to the next one.
    int target = static_cast<int>(std::lround(-getContentOffset().x / width));
    if (isInertiaScrollEnabled() && std::abs(velocity.x) > kSwipeSpeed)
        target = current_ + (velocity.x < 0.f ? 1 : -1);
    turnTo(clampPage(target), true);
}

Widget* PageView::createCloneInstance() const
{
    return PageView::create();
}

} // namespace k2d
