/*
 * Leads the player through three pages: stars, reasons for a low rating, and thanks. One button
 * drives them all: onRate acts on the current page, moves mPage on or closes the dialog, and
 * updateView then shows that page alone and refreshes its state. A high rating goes to the
 * platform's rating call and skips the other two pages. The star count and the reason ticks live
 * in members, and the button is enabled only when the page has an answer to send.
 */
#include "home/RateLayerDialog.h"

#include <algorithm>
#include <string>

#include "framework/helper/CStrinCfg.h"
#include "framework/helper/qvlib.h"
#include "framework/platform/PlatformHelper.h"
#include "home/HomeUi.h"
#include "home/RateDataMgr.h"
#include "widgets/Widget.h"

using namespace k2d;

namespace {

constexpr const char* kEventIgnore = "rate_ignore";
constexpr const char* kEventStarsPattern = "rate_%d";
constexpr const char* kEventStar = "rate_star";
constexpr const char* kEventStarKey = "stars";
constexpr const char* kEventLow = "rate_low";
constexpr const char* kEventLowKey = "reasons";

constexpr const char* kDescFiveStars = "rate_desc_fivestars";
constexpr const char* kDescInit = "rate_desc_init";
// Indexed by the page number, so the order here must match the page constants.
constexpr const char* kPagePaths[] = {"root/star_view", "root/rate_view", "root/thanks_view"};
// Above this many stars the text under them thanks the player in advance.
constexpr int kWarmStars = 3;

std::string starPath(int i)
{
    return "root/star_view/btn_star_" + std::to_string(i);
}

std::string reasonPath(int i)
{
    return "root/rate_view/btn_item_" + std::to_string(i);
}

} // namespace

bool RateLayerDialog::isReasonTicked(int reason) const
{
    // Reasons count from 1 but are stored from 0: reason 1 reads element 0. A number outside the
    // range gives false before the array is touched.
    return reason >= 1 && reason <= kReasonCount && mReasons[static_cast<size_t>(reason - 1)];
}

void RateLayerDialog::initData()
{
    // Counted while the dialog is set up, so a prompt closed without an answer counts too.
    RateDataMgr::getInstance()->countShow();
}

void RateLayerDialog::initView()
{
    bindCsb(kLayout);
    for (const char* path : kPagePaths) {
        if (auto* page = getMapNode<Widget>(path))
            page->setTouchEnabled(true);
    }
    for (int i = 0; i < kReasonCount; ++i) {
        if (auto* item = getMapNode<Widget>(reasonPath(i)))
            item->setTouchEnabled(true);
    }
    homeui::centreText(getMapNode("root/star_view/lan_desc"));
    homeui::centreText(getMapNode("root/thanks_view/lan_thanks"));
    // The title stays on its plate in every language ("Enjoying Korvane?" runs long).
    homeui::fitWidth(getMapNode("root/lan_title"), kTitleWidth);
    // Both nodes must be stored before updateView, which reaches them through setRateEnabled.
    mRateButton = getMapNode("root/btn_rate");
    mRateLabel = getMapNode("root/btn_rate/lan");
    updateView();
}

void RateLayerDialog::updateView()
{
    for (int page = kStarsPage; page <= kThanksPage; ++page)
        homeui::setShown(getMapNode(kPagePaths[page]), page == mPage);
    if (mPage == kReasonsPage)
        updateFeedback();
    else if (mPage == kStarsPage)
        updateStar();
    else
        setRateEnabled(true);
}

void RateLayerDialog::updateStar()
{
    // Star nodes are numbered from 0 and mStars counts from 1, so a rating of 3 lights stars 0, 1
    // and 2.
    for (int i = 0; i < kStarCount; ++i)
        homeui::setShown(getMapNode(starPath(i) + "/star"), i < mStars);
    // Three stars still show the initial text; four are enough for the other.
    homeui::setText(getMapNode("root/star_view/lan_desc"),
                    getLocalString(mStars > kWarmStars ? kDescFiveStars : kDescInit));
    setRateEnabled(mStars >= 1);
}

void RateLayerDialog::updateFeedback()
{
    bool any = false;
    for (int i = 0; i < kReasonCount; ++i) {
        const bool ticked = mReasons[static_cast<size_t>(i)];
        any = any || ticked;
        homeui::setShown(getMapNode(reasonPath(i) + "/check_yes"), ticked);
        homeui::setShown(getMapNode(reasonPath(i) + "/check_no"), !ticked);
    }
    setRateEnabled(any);
}

void RateLayerDialog::setRateEnabled(bool enabled)
{
    if (auto* button = dynamic_cast<Widget*>(mRateButton))
        button->setEnabled(enabled);
    // The widget's state is set on each call, but the label's grey look is changed only when the
    // state really flips.
    if (enabled == mRateEnabled)
        return;
    mRateEnabled = enabled;
    qvlib::setNodeGray(mRateLabel, !enabled, false);
}

void RateLayerDialog::onBtnClicked(Node* sender)
{
    const std::string& name = sender->getName();
    if (name == "btn_close") {
        PlatformHelper::getInstance()->doEventByName(kEventIgnore);
        close();
        return;
    }
    if (name == "btn_rate") {
        onRate();
        return;
    }
    const int tag = sender->getTag();
    // Tags start one above their base, so the tag itself gives the rating: base + 4 means four
    // stars. Stars replace the earlier choice, while a reason tap flips its own tick, with 1 more
    // taken off to get the array index.
    if (tag > kStarTagBase && tag <= kStarTagBase + kStarCount) {
        mStars = tag - kStarTagBase;
        updateStar();
    } else if (tag > kReasonTagBase && tag <= kReasonTagBase + kReasonCount) {
        bool& reason = mReasons[static_cast<size_t>(tag - kReasonTagBase - 1)];
        reason = !reason;
        updateFeedback();
    }
}

void RateLayerDialog::onRate()
{
    PlatformHelper* platform = PlatformHelper::getInstance();
    switch (mPage) {
    case kStarsPage: {
        if (mStars < 1)
            return;
        const int stars = mStars;
        if (stars < kStoreReviewStars) {
            platform->doEventByName(qvlib::str_Format(kEventStarsPattern, stars));
            mPage = kReasonsPage;
            updateView();
        } else {
            platform->doRate(false);
        }
        // Reached from both branches: a low rating also marks the player as having rated, even if
        // no reason is ever given.
        RateDataMgr::getInstance()->markRated();
        platform->doEventByValue(kEventStar, kEventStarKey, std::to_string(stars));
        // Closing comes last, after the rating is stored and reported, and no member is used after
        // it.
        if (stars >= kStoreReviewStars)
            close();
        break;
    }
    case kReasonsPage:
        // At least one tick is needed to go on, the same rule by which updateFeedback enables the
        // button.
        if (std::find(mReasons.begin(), mReasons.end(), true) == mReasons.end())
            return;
        mPage = kThanksPage;
        updateView();
        break;
    default:
        // The thanks page's button sends one event per ticked reason, numbered from 1: ticks in
        // elements 0 and 2 send "1" and "3".
        for (int reason = 1; reason <= kReasonCount; ++reason) {
            if (isReasonTicked(reason))
                platform->doEventByValue(kEventLow, kEventLowKey, std::to_string(reason));
        }
        close();
        break;
    }
}
