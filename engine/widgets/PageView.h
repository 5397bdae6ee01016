// PageView: a horizontal scroll view of whole pages, one view wide each, that settles on
// a page when the finger lifts: the nearest one, or the next one in the direction of a
// quick swipe. The game adds pages in code (clones of a template page of its layout).
#pragma once

#include <functional>
#include <vector>

#include "widgets/ScrollView.h"

namespace k2d {

class PageView : public ScrollView {
public:
    // A swipe faster than this (units a second) turns at least one page.
    static constexpr float kSwipeSpeed = 300.f;
    static constexpr float kTurnDuration = 0.3f;

    using PageCallback = std::function<void(PageView* view, int page)>;

    static PageView* create();
    bool init();

    [[nodiscard]] std::string getDescription() const override { return "PageView"; }

    // Pages are placed one view width apart, each centred in its slot.
    void addPage(Widget* page);
    void removePage(Widget* page);
    void removeAllPages();
    [[nodiscard]] const std::vector<RefPtr<Widget>>& getPages() const { return pages_; }

    // Moves to a page (held inside the pages) with or without the turning animation.
    void scrollToPage(int index);
    void setCurrentPageIndex(int index);
    [[nodiscard]] int getCurrentPageIndex() const { return current_; }
    // Called when the current page changes.
    void setPageChangedCallback(PageCallback callback) { pageChanged_ = std::move(callback); }

protected:
    void onDragEnded(bool moved, Vec2 velocity) override;
    void onSizeChanged() override;
    [[nodiscard]] Widget* createCloneInstance() const override;

private:
    void layoutPages();
    void turnTo(int index, bool animated);
    [[nodiscard]] int clampPage(int index) const;

    std::vector<RefPtr<Widget>> pages_;
    int current_ = 0;
    PageCallback pageChanged_;
};

} // namespace k2d
