// RateLayerDialog: the rate prompt, three pages in one pop-up. On the stars page the
// player picks one to five stars; five stars hand over to the platform's store review,
// fewer lead to a page of reasons to tick, which are reported after a thank-you page.
// The rating counts as done once the rate button was pressed with a star chosen.
//
// It sits between the rate policy and the settings dialog (which open it by name),
// RateDataMgr and the platform's review flow and analytics.
#pragma once

#include <array>

#include "framework/ui/BasicDialog.h"

class RateLayerDialog : public BasicDialog {
public:
    static constexpr const char* kName = "RateLayerDialog";
    static constexpr const char* kLayout = "ui/dialog/RateDialog.csb";
    static constexpr int kStarCount = 5;
    static constexpr int kReasonCount = 5;
    static constexpr int kStarTagBase = 100;   // star button i carries 101 + i
    static constexpr int kReasonTagBase = 200; // reason item i carries 201 + i
    static constexpr int kStoreReviewStars = 5;
    // The widest title that stays inside the dialog's title plate.
    static constexpr float kTitleWidth = 330.f;
    enum Page : int { kStarsPage = 0, kReasonsPage = 1, kThanksPage = 2 };

    RateLayerDialog() = default;

    void initData() override;
    void initView() override;
    void onBtnClicked(k2d::Node* sender) override;

    void updateView();
    void updateStar();
    void updateFeedback();
    void onRate();

    [[nodiscard]] int getStars() const { return mStars; }
    [[nodiscard]] int getPage() const { return mPage; }
    [[nodiscard]] bool isReasonTicked(int reason) const;

private:
    void setRateEnabled(bool enabled);

    int mStars = -1;
    int mPage = kStarsPage;
    std::array<bool, kReasonCount> mReasons{};
    k2d::Node* mRateButton = nullptr; // in the bound layout
    k2d::Node* mRateLabel = nullptr;
    bool mRateEnabled = true;
};
