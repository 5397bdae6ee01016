// The challenge tab and its calendar: the grid of a month against the C library's
// calendar, what a day shows for its progress and date, the completion of a month, the
// loss presentation of the end dialog, and the tab at every screen shape. Tests that set
// progress on the game's own model put the month back as they found it.
#include <gtest/gtest.h>

#include <ctime>

#include "ChallengeFixture.h"
#include "LayoutShapes.h"
#include "challenge/DailyChallengeMgr.h"
#include "framework/ui/DialogFactory.h"
#include "render/ProgressTimer.h"
#include "scene/Director.h"
#include "text/LabelBMFont.h"
#include "widgets/LoadingBar.h"
#include "widgets/Text.h"
#include "widgets/TextBMFont.h"

namespace korvane::test {
namespace {

using k2d::Node;

// Hands out the instance the game itself uses, so progress written here reaches both the open tab
// and the pages that tests build. It also outlives a single page, which is why written months have
// to be reset.
DailyChallengeMgr* model()
{
    return DailyChallengeMgr::getInstance();
}

class CalendarTest : public HubTest {
protected:
    // The base set-up comes first because openChallengeTab needs its running game. If the tab does
    // not open, the fatal assertion keeps the test body from running.
    void SetUp() override
    {
        HubTest::SetUp();
        ASSERT_TRUE(openChallengeTab(game));
    }
    // The overload without a day acts on a whole month, so one call with 0 clears whichever days a
    // test set. A test lists its month in touchedMonths before writing progress, so the reset
    // still happens when an assertion ends the test early.
    void TearDown() override
    {
        for (const int month : touchedMonths)
            model()->updateChallengeCache(2024, month, 0.f);
    }

    // A page filled for a month of 2024, on its own.
    MonthItem* page(int month)
    {
        // The month's infos are fetched during this call, so a test has to write its progress to
        // the model before asking for the page.
        auto* item = k2d::makeNode<MonthItem>();
        auto months = model()->getChallengeInfos();
        // Today is fixed at 15 June 2024, which is what makes day 15 playable and day 16 a later
        // day in the tests below.
        item->initItem(challenge::dayNumber(2024, 6, 15), challenge::monthKey(2024, month),
                       months[challenge::monthKey(2024, month)]);
        // The page is not added to a scene; this reference holds it until the fixture goes, so
        // tests can work with the plain pointer.
        pages.emplace_back(item);
        return item;
    }

    std::vector<int> touchedMonths;
    std::vector<k2d::RefPtr<MonthItem>> pages;
};

// Computes the expected grid with mktime and compares every cell. For June 2024 the 1st is a
// Saturday, tm_wday 6, and there are 30 days: cells 6 to 35 are visible with tags 1 to 30, and the
// rest are hidden. February covers the leap day, with 29 days from cell 4 to cell 32.
TEST_F(CalendarTest, EveryMonthStartsOnItsWeekdayColumn)
{
    for (int month = 1; month <= 6; ++month) {
        std::tm first{};
        first.tm_year = 2024 - 1900;
        first.tm_mon = month - 1;
        first.tm_mday = 1;
        // Noon leaves room for a daylight-saving shift: an hour either way stays on the same date
        // and so on the same weekday.
        first.tm_hour = 12;
        // Called for its side effect: it fills in tm_wday, counted from Sunday as 0, which makes
        // column 0 of the grid Sunday.
        std::mktime(&first);
        const int days = challenge::daysInMonth(2024, month);
        const auto& cells = page(month)->getDayCells();
        // Six rows of seven. The longest case, 31 days starting on a Saturday, ends at cell 36 and
        // still fits.
        ASSERT_EQ(cells.size(), 42u);
        for (int i = 0; i < 42; ++i) {
            const bool day = i >= first.tm_wday && i < first.tm_wday + days;
            EXPECT_EQ(cells[size_t(i)]->isVisible(), day) << "2024-" << month << " cell " << i;
            if (day) {
                EXPECT_EQ(cells[size_t(i)]->getTag(), i - first.tm_wday + 1);
            }
        }
    }
}

TEST_F(CalendarTest, DaysShowTheirProgressAndLaterDaysWait)
{
    touchedMonths = {6};
    // One day's progress is a share from 0 to 1, while the bar shows percent: 0.4 is looked for as
    // 40 below.
    model()->updateChallengeCache(2024, 6, 3, 0.4f);
    model()->updateChallengeCache(2024, 6, 4, 1.f);
    MonthItem* june = page(6);
    Node* content = june->getMonthContent();
    // Finds a day's number by its text among the direct children of the content, and gives null
    // when there is none.
    const auto number = [&](int day) {
        for (const auto& child : content->getChildren())
            if (auto* label = dynamic_cast<k2d::LabelBMFont*>(child.get());
                label && label->getString() == std::to_string(day))
                return label;
        // The cast gives both returns the same pointer type, without which the lambda's return
        // type could not be deduced.
        return static_cast<k2d::LabelBMFont*>(nullptr);
    };
    EXPECT_FALSE(number(3)->isVisible()) << "a day in progress shows its gold filling instead";
    bool bar = false;
    // Hidden bars are passed over, and the small tolerance absorbs float rounding in the step from
    // 0.4 to 40.
    for (const auto& child : content->getChildren())
        if (auto* fill = dynamic_cast<k2d::LoadingBar*>(child.get()); fill && fill->isVisible())
            bar = std::abs(fill->getPercent() - 40.f) < 0.01f;
    EXPECT_TRUE(bar);
    // The mark's name carries year, month and day without leading zeros.
    EXPECT_NE(content->getChildByName("challenge_star_2024,6,4"), nullptr);
    // Only the full day 4 counts as finished; day 3 at 0.4 does not.
    EXPECT_EQ(june->getFinishNum(), 1);
    // A cell's user data tells whether the day can be played: it points to the page for a playable
    // day and is null for a later one.
    EXPECT_EQ(june->getItemDay(15)->getUserData(), june) << "today can be played";
    EXPECT_EQ(june->getItemDay(16)->getUserData(), nullptr) << "tomorrow cannot";
    EXPECT_EQ(number(16)->getOpacity(), MonthItem::kLaterOpacity);
    EXPECT_EQ(number(15)->getOpacity(), 255);
}

// Taking a finished day's gold away brings its number back inside the day's own cell.
TEST_F(CalendarTest, AnUnfinishedDayGetsItsNumberBackInItsCell)
{
    touchedMonths = {6};
    model()->updateChallengeCache(2024, 6, 4, 1.f);
    MonthItem* june = page(6);
    Node* content = june->getMonthContent();
    Node* cell = june->getItemDay(4);
    ASSERT_NE(cell, nullptr);
    Node* mark = content->getChildByName("challenge_star_2024,6,4");
    ASSERT_NE(mark, nullptr);
    // Both counts are taken before the change, so the checks can tell which of the two parents
    // received the new number.
    const size_t contentChildren = content->getChildren().size();
    const size_t cellChildren = cell->getChildren().size();

    int day = 4;
    june->setDayUnfinish(day);
    EXPECT_FALSE(mark->isVisible());
    // An unchanged count means that the mark is hidden but still a child, and that the number was
    // not put in the content.
    EXPECT_EQ(content->getChildren().size(), contentChildren);
    ASSERT_EQ(cell->getChildren().size(), cellChildren + 1);
    auto* number = dynamic_cast<k2d::LabelBMFont*>(cell->getChildren().back().get());
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), "4");
    EXPECT_EQ(number->getLocalZOrder(), MonthItem::kZNumber);
    EXPECT_EQ(number->getBMFontFilePath(), MonthItem::kDayFont);
    // Both anchor points are converted to world space, since the number's position is relative to
    // the cell and the cell's to its own parent.
    EXPECT_LT(number->convertToWorldSpaceAR(k2d::Vec2()).distance(cell->convertToWorldSpaceAR(k2d::Vec2())),
              0.01f)
        << "centred on its cell";

    int unfinished = 5; // no gold to take away
    june->setDayUnfinish(unfinished);
    // The count measured on day 4 serves for day 5 as well, as both cells start with the same
    // number of children.
    EXPECT_EQ(june->getItemDay(5)->getChildren().size(), cellChildren);
}

// The first month pulled right by more than half a page settles back on itself: it is
// the nearest page, there being none before it.
TEST_F(CalendarTest, TheFirstMonthPulledRightSettlesOnItself)
{
    HomeChallengeLayer* tab = challengeTab(game);
    MonthPageView* calendar = tab->getPageView();
    ASSERT_GT(calendar->getMaxPage(), 1);
    // Each tap is given time for the page to settle before the index is read again; a tap that
    // fails ends the test instead of looping on.
    while (calendar->getCurPageIndex() > 0) {
        ASSERT_TRUE(game.tap(tab->getMapNode("CRoot/btn_before")));
        game.advance(kPageSeconds);
    }
    const k2d::Rect frame = worldBox(tab->getMapNode("CRoot/page_node"));
    const float y = frame.getMidY();
    const float right = k2d::Director::getInstance()->getWinSize().width - 2.f;
    // The touch starts just inside the left edge, to leave the longest way to pull right.
    game.touchDown(0, {frame.getMinX() + 4.f, y});
    // Moves of 20 units, one a frame, make this a drag rather than a single jump.
    for (float x = frame.getMinX() + 24.f; x < right; x += 20.f) {
        game.frames(1);
        game.touchMove(0, {x, y});
    }
    game.frames(1);
    game.touchMove(0, {right, y});
    // Guards the premise: with a shorter pull, settling on page 0 would prove nothing about the
    // missing page before it.
    ASSERT_GT(calendar->getContentOffset().x, ChallengeSource::kPageWidth / 2) << "a pull past half a page";
    game.touchUp(0, {right, y});
    game.advance(kPageSeconds);
    EXPECT_EQ(calendar->getCurPageIndex(), 0);
    EXPECT_FLOAT_EQ(calendar->getContentOffset().x, 0.f);
    MonthItem* shown = calendar->getCurMonthItem();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getTag(), challenge::monthKey(2024, 1));
    EXPECT_EQ(tab->getMapNode<k2d::TextBMFont>("CRoot/day_date")->getString(), "2024-01");
    EXPECT_FALSE(tab->getMapNode<k2d::Widget>("CRoot/btn_before")->isEnabled());
}

TEST_F(CalendarTest, ACompleteMonthShowsItsCupAndSaysSo)
{
    touchedMonths = {5};
    // Without a day, the call fills all of May.
    model()->updateChallengeCache(2024, 5, 1.f);
    SceneManager::getInstance().gotoScene(kSceneHomeChallenge); // built again, as after a game
    game.frames(1);
    game.advance(kTabSeconds);
    // The tab is looked up after the scene change, because the new scene has a layer of its own.
    HomeChallengeLayer* tab = challengeTab(game);
    ASSERT_NE(tab, nullptr);
    // The calendar opens on June, so one step back shows May.
    ASSERT_TRUE(game.tap(tab->getMapNode("CRoot/btn_before")));
    game.advance(kPageSeconds);
    EXPECT_TRUE(tab->getMapNode("CRoot/cup_layer/cup")->isVisible());
    EXPECT_FALSE(tab->getMapNode("CRoot2/btn_play")->isVisible());
    auto* tip = tab->getMapNode<k2d::Text>("CRoot2/complete_tip");
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->getString(), "Month complete!");
    game.drawFrames(2);
    game.screenshot("challenge_month_complete");
}

TEST_F(CalendarTest, ALossCountsUpToTheShareReachedThenOffersItsButtons)
{
    auto* dialog = dynamic_cast<OverChallengeDialog*>(DialogFactory::getDialogByName("OverChallengeDialog"));
    ASSERT_NE(dialog, nullptr);
    dialog->setFinishState(false);
    dialog->setFinishPercent(57.9f);
    DialogMgr::getInstance()->show(dialog);
    game.advance(3.3);
    // The share is cut, not rounded: 57.9 reads 57%.
    EXPECT_EQ(dialog->getMapNode<k2d::Text>("loseNode/percent")->getString(), "57%");
    EXPECT_FALSE(dialog->getMapNode<k2d::Widget>("btn_play")->isEnabled());
    // The tap itself is delivered, yet the dialog must still be there a frame later.
    ASSERT_TRUE(game.tap(dialog->getMapNode("btn_challenge")));
    game.frames(1);
    EXPECT_EQ(resultDialog(game), dialog) << "nothing can be pressed before 3.5 s";
    // This brings the time to just over 3.7 s, past the 3.5 s limit, so the same tap now closes
    // the dialog and leads to the calendar.
    game.advance(0.4);
    EXPECT_TRUE(dialog->getMapNode<k2d::Widget>("btn_play")->isEnabled());
    game.drawFrames(2);
    game.screenshot("challenge_lost_57");
    ASSERT_TRUE(game.tap(dialog->getMapNode("btn_challenge")));
    game.frames(1);
    game.advance(kTabSeconds);
    EXPECT_EQ(resultDialog(game), nullptr);
    EXPECT_NE(challengeTab(game), nullptr);
}

// A won day's gold flies onto the calendar once the dialog's grounds have faded: nothing of
// the dialog darkens the calendar then.
TEST_F(CalendarTest, AWinFliesItsGoldOverTheCalendarUndimmed)
{
    auto* dialog = dynamic_cast<OverChallengeDialog*>(DialogFactory::getDialogByName("OverChallengeDialog"));
    ASSERT_NE(dialog, nullptr);
    dialog->setFinishState(true);
    dialog->setFinishPercent(100.f);
    DialogMgr::getInstance()->show(dialog);
    // About 3.02 s after the dialog is shown.
    game.advance(145.0 / 60 + 0.6);
    // The dialog must still be up, or the checks on its grounds would say nothing about the
    // flight.
    ASSERT_EQ(resultDialog(game), dialog);
    // The mask has to be gone altogether, while the two grounds remain as nodes at opacity 0.
    EXPECT_EQ(dialog->getChildByName("bg_black_mask"), nullptr);
    for (const char* ground : {"bg", "bg_1"}) {
        Node* node = dialog->getMapNode(ground);
        ASSERT_NE(node, nullptr) << ground;
        EXPECT_EQ(node->getOpacity(), 0) << ground;
    }
    game.drawFrames(2);
    game.screenshot("challenge_won_gold_flight");
}

// The month's day cells lie inside the window and clear of each other; the month's title
// stays on its plate, clear of the two arrows.
void expectCalendarHolds(const HomeChallengeLayer& tab, const std::string& size)
{
    const k2d::Size win = k2d::Director::getInstance()->getWinSize();
    const k2d::Rect window{0.f, 0.f, win.width, win.height};
    MonthItem* month = tab.getPageView()->getCurMonthItem();
    // A fatal assertion leaves only this helper; the calling test goes on with its next step.
    ASSERT_NE(month, nullptr) << size;
    std::vector<k2d::Rect> days;
    for (Node* cell : month->getDayCells()) {
        if (!cell->isVisible())
            continue;
        expectInside(cell, window, size + " day " + std::to_string(cell->getTag()));
        days.push_back(worldBox(cell));
    }
    // No month has fewer than 28 days, so this also stops the pair check from passing on an empty
    // list.
    EXPECT_GE(days.size(), 28u) << size;
    for (size_t i = 0; i < days.size(); ++i)
        for (size_t j = i + 1; j < days.size(); ++j) {
            // The smaller right edge minus the larger left edge: positive is the shared width,
            // negative the gap. Cells from 0 to 100 and from 99.5 to 199.5 share 0.5, which is
            // within the one unit allowed.
            const float overlapX = std::min(days[i].getMaxX(), days[j].getMaxX()) -
                                   std::max(days[i].getMinX(), days[j].getMinX());
            const float overlapY = std::min(days[i].getMaxY(), days[j].getMaxY()) -
                                   std::max(days[i].getMinY(), days[j].getMinY());
            // Both axes must overlap, since neighbours in a row share their whole height and those
            // in a column their whole width.
            EXPECT_FALSE(overlapX > 1.f && overlapY > 1.f) << size << " days " << i << " and " << j;
        }
    const k2d::Rect plate = worldBox(tab.getMapNode("CRoot/title_plate"));
    const Node* title = tab.getMapNode("CRoot/day_date");
    expectInside(title, plate, size + " month title");
    for (const char* arrow : {"CRoot/btn_before", "CRoot/btn_next"}) {
        const Node* button = tab.getMapNode(arrow);
        ASSERT_NE(button, nullptr) << arrow;
        EXPECT_FALSE(worldBox(title).intersectsRect(worldBox(button))) << size << " title and " << arrow;
        expectInside(button, window, size + " " + arrow);
    }
}

// The tab as a player sees it on a tall phone, a short one and a tablet.
TEST(CalendarLook, HoldsAtEveryScreenShape)
{
    // Naming the type of the first pair lets the bare braces after it be read as pairs too.
    for (const auto& [w, h] : {std::pair{720, 1280}, {720, 1600}, {1024, 1280}}) {
        // A new game for each shape, as the window size is set when the harness is made.
        GameHarness game({.width = w, .height = h});
        ASSERT_TRUE(game.started());
        enterHub(game);
        ASSERT_TRUE(openChallengeTab(game));
        expectCalendarHolds(*challengeTab(game), std::to_string(w) + "x" + std::to_string(h));
        game.drawFrames(2);
        game.screenshot("challenge_tab_" + std::to_string(w) + "x" + std::to_string(h));
        ASSERT_TRUE(game.tap(challengeTab(game)->getMapNode("TRoot/btn_cups")));
        game.frames(1);
        game.advance(0.5);
        game.drawFrames(2);
        game.screenshot("challenge_cups_" + std::to_string(w) + "x" + std::to_string(h));
        game.back();
        game.advance(kPageSeconds);
        for (const bool won : {true, false}) {
            auto* dialog =
                dynamic_cast<OverChallengeDialog*>(DialogFactory::getDialogByName("OverChallengeDialog"));
            ASSERT_NE(dialog, nullptr);
            dialog->setFinishState(won);
            dialog->setFinishPercent(won ? 100.f : 57.9f);
            DialogMgr::getInstance()->show(dialog);
            game.advance(won ? 1.0 : kButtonsLive);
            game.drawFrames(2);
            game.screenshot(std::string(won ? "challenge_won_" : "challenge_lost_") + std::to_string(w) +
                            "x" + std::to_string(h));
            // Closed and given a frame, so that the next result or shape does not start with this
            // dialog still showing.
            dialog->close();
            game.frames(1);
        }
    }
}

} // namespace
} // namespace korvane::test
