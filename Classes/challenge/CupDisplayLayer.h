// CupDisplayLayer: the cups page, one page of twelve cup slots for each year the daily
// challenge shows. The cups of the months whose every day is finished come first, in full
// colour; the other months follow darkened; each slot shows its month and year. On
// opening it asks the game service for the achievement states (a month unlocked there
// counts here) and refreshes when they arrive; a button opens the service's own
// achievements screen.
//
// It sits between the challenge tab, which opens it as a full-screen layer, the model's
// cups (DailyChallengeMgr) and the game-services facade.
#pragma once

#include <vector>

#include "framework/helper/ResLease.h"
#include "framework/ui/BasicLayer.h"

namespace k2d {
class Button;
class ImageView;
class PageView;
class Sprite;
class TextBMFont;
} // namespace k2d

class CupDisplayLayer : public BasicLayer {
public:
    static constexpr const char* kName = "CupDisplayLayer";
    static constexpr const char* kLayout = "ui/challenge/CLG_CupView.csb";
    static constexpr const char* kSheet = "textures/cup_ui.plist";
    static constexpr const char* kCupSheet = "textures/cup/cup%d.plist";
    static constexpr const char* kCupFrame = "cup_%d_%d.png";
    static constexpr const char* kLoadKey = "_delay_load_achievement_";
    static constexpr const char* kShowKey = "_delay_show_achieventment_";
    static constexpr float kServiceDelay = 0.5f;
    static constexpr float kMonthScale = 0.9f;
    static constexpr int kSlots = 12;
    enum Tag : int { kTagClose = 1000, kTagAchievements = 1001 };

    CupDisplayLayer();
    ~CupDisplayLayer() override;
    bool init();

    void initListener() override;
    void initData() override;
    void initView() override;
    void onBtnClicked(k2d::Node* sender) override;

    void onUpdateAchievementInfos(k2d::Ref*);
    void updateView();
    void setCupInfo(k2d::ImageView* icon, k2d::Sprite* base, int year, int month, bool won);
    void setCupDateInfo(int page, int slot, int year, int month);
    void clearCups();
    void clearDates();
    void onBtnCloseClicked(k2d::Button*);
    void onBtnAchieventClicked(k2d::Button*);

    [[nodiscard]] k2d::PageView* getPageView() const { return mPageView; }

private:
    // The nodes of one year's page; a slot the page lacks is left out.
    struct YearPage {
        int year = 0;
        std::vector<k2d::ImageView*> icons;
        std::vector<k2d::TextBMFont*> years;
        std::vector<k2d::TextBMFont*> months;
        std::vector<k2d::Sprite*> bases;
    };

    k2d::PageView* mPageView = nullptr;
    std::vector<YearPage> mPages;
    ResLease mSheets; // its sheet and every year's cup sheet
};
