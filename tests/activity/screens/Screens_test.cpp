// The event's screens through real touches: the top bar's goals, back button and finish;
// the result dialog's roads after a plain, a badge, a reward, the last and a lost level;
// the rules' pages; the tab's map for the current level; the badge and reward-box
// completions with the reward credited once, also when its box cannot open, the last
// level's box, and new content arriving while a completion plays; the number and its word
// in right-to-left languages; and the badge collection's rows, the plain ribbon of an event
// without its title art, and the sheets it lets go.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "../EventFixture.h"
#include "activity/ActivityBadgeView.h"
#include "activity/ActivityGameTop.h"
#include "activity/ActivityGuideDialog.h"
#include "activity/ActivityHomeCell.h"
#include "activity/ActivityNotify.h"
#include "activity/ActivityOverDialog.h"
#include "activity/HomeActivityLayer.h"
#include "activity/TopTargetNode.h"
#include "core/NotificationCenter.h"
#include "framework/helper/CCInfo.h"
#include "framework/helper/MultiLanguageManager.h"
#include "framework/ui/AnimationFactory.h"
#include "framework/ui/DialogFactory.h"
#include "framework/ui/DialogMgr.h"
#include "game/board/GameNotify.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "widgets/Button.h"
#include "widgets/ImageView.h"
#include "widgets/TableView.h"
#include "widgets/TextBMFont.h"

namespace korvane::test {
namespace {

ActivityConfigMgr* mgr()
{
    return ActivityConfigMgr::getInstance();
}

bool shows(k2d::Node* sprite, const std::string& frame)
{
    auto* s = dynamic_cast<k2d::Sprite*>(sprite);
    return s && s->getSpriteFrame() == k2d::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
}

ActivityGameTop* topBar()
{
    return dynamic_cast<ActivityGameTop*>(GameLayerData::getIntance()->getCurTopBoard());
}

class EventScreens : public EventBoardTest {
protected:
    // The built-in event 1 (80 levels) at `level`.
    void atLevel(int level) { useEvent(1, level); }
    HomeActivityLayer* openTab(bool eventWin = false)
    {
        SceneManager::getInstance().setIsActivitySpecial(eventWin);
        SceneManager::getInstance().gotoScene(kSceneHomeEvent, true);
        game.frames(2);
        game.advance(kSettleSeconds);
        HomeLayer* hub = hubOf(game);
        return hub ? dynamic_cast<HomeActivityLayer*>(hub->getTabLayer(HomeLayer::kActivity)) : nullptr;
    }
    // The badge collection over a history of past events ("event,set,badges-…").
    ActivityBadgeView* openCollection(const char* history)
    {
        k2d::UserDefault::getInstance().setStringForKey("activity_history_data", history);
        atLevel(1);
        mgr()->loadHistoryData();
        DialogMgr::getInstance()->showFullLayer("ActivityBadgeView");
        game.advance(0.5);
        return dynamic_cast<ActivityBadgeView*>(game.find("ActivityBadgeView"));
    }
    // Whether the hub just built was told to play a completion on its event tab.
    bool wonFlagGiven()
    {
        HomeLayer* hub = hubOf(game);
        if (!hub)
            return false;
        auto* tab = dynamic_cast<HomeActivityLayer*>(hub->getTabLayer(HomeLayer::kActivity));
        return tab && tab->wasOpenedForAWin();
    }
    ActivityOverDialog* result(bool won, int levelPlayed)
    {
        mgr()->set__activityCurLevel(levelPlayed + (won ? 1 : 0));
        auto* dialog =
            dynamic_cast<ActivityOverDialog*>(DialogFactory::getDialogByName("ActivityOverDialog"));
        dialog->setData(won, {{11, {11, 1, won ? 5 : 2, 0, 5}}});
        DialogMgr::getInstance()->show(dialog);
        game.advance(1.0);
        return dialog;
    }
};

TEST_F(EventScreens, TheTopBarCountsOnlyItsTargetsAndEndsAWonLevelWithTheFinish)
{
    atLevel(5); // a target-jewel lesson
    startLevel(game, 5);
    ActivityGameTop* top = topBar();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(top->getTargetBar(), nullptr);
    EXPECT_TRUE(top->getTargetBar()->isVisible()) << "the bar shows once the flying goals arrive";
    const auto before = top->getTargets();
    CCInfo stranger(99);
    k2d::NotificationCenter::getInstance().postNotification(kMsgEventCollectTarget, &stranger);
    EXPECT_EQ(top->getTargets().size(), before.size());
    EXPECT_FALSE(top->getIsSuccess());

    // Every goal in: success, the level counted won, the finish dialog half a second later.
    const auto [id, goal] = *before.begin();
    for (int i = goal.collected; i < goal.goal; ++i) {
        CCInfo one(id);
        k2d::NotificationCenter::getInstance().postNotification(kMsgEventCollectTarget, &one);
    }
    EXPECT_TRUE(top->getIsSuccess());
    EXPECT_EQ(mgr()->getCurActivityLevel(), 6);
    game.advance(0.6);
    EXPECT_NE(topDialog(game, "ActivityFinishDialog"), nullptr);
}

TEST_F(EventScreens, BackLeavesAtOnceWithoutASaveAndAsksWithOne)
{
    atLevel(3);
    startLevel(game, 3);
    ASSERT_TRUE(game.tap(topBar()->getMapNode("btn_back")));
    game.frames(2);
    EXPECT_NE(hubOf(game), nullptr) << "no save: straight to the event tab";

    startLevel(game, 3);
    ActivityGameData::getInstance()->gameSave();
    ASSERT_TRUE(game.tap(topBar()->getMapNode("btn_back")));
    game.frames(2);
    EXPECT_NE(topDialog(game, "TipsDialog"), nullptr) << "a saved level asks first";
    EXPECT_EQ(hubOf(game), nullptr);
}

TEST_F(EventScreens, TheResultLeadsOnByTheKindOfLevelPlayed)
{
    atLevel(1);
    struct Case {
        bool won;
        int level;
        bool special; // "goto" shown in place of the next level's number
        int scene;    // where btn_play or btn_replay leads
        bool flag;    // the event-special flag for the tab
    };
    const Case cases[] = {
        {true, 11, false, kSceneEventGame, false}, // a plain level: the next one at once
        {true, 12, true, kSceneHomeEvent, true},   // a badge level: its badge on the tab
        {true, 6, true, kSceneHomeEvent, true},    // a reward level: its box on the tab
        {true, 80, true, kSceneHomeEvent, true},   // the last level, a reward level too
        {false, 80, false, kSceneHomeEvent, false} // the last level lost: replay goes to the tab
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.won ? " won" : " lost"));
        SceneManager::getInstance().setIsActivitySpecial(false);
        ActivityOverDialog* dialog = result(c.won, c.level);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getLevel(), c.level);
        if (c.won) {
            EXPECT_EQ(dialog->getMapNode("root/btn_play/goto")->isVisible(), c.special);
            auto* number = dialog->getMapNode<k2d::TextBMFont>("root/btn_play/label");
            if (!c.special) {
                EXPECT_EQ(number->getString(), std::to_string(c.level + 1));
            }
        }
        ASSERT_TRUE(game.tap(dialog->getMapNode(c.won ? "root/btn_play" : "root/btn_replay")));
        game.frames(2);
        EXPECT_EQ(SceneManager::getInstance().getCurSceneType(), c.scene);
        if (c.scene == kSceneEventGame) {
            EXPECT_NE(game.find("ActivityGameLayer"), nullptr);
        }
        // The tab consumed the flag when it was built: its hub carries it to the event tab.
        EXPECT_EQ(wonFlagGiven(), c.flag);
        game.advance(1.0);
    }
}

TEST_F(EventScreens, HoldingCheckOnALostResultShowsTheBoardUntilTheFingerLifts)
{
    atLevel(1);
    ActivityOverDialog* dialog = result(false, 3);
    ASSERT_NE(dialog, nullptr);
    game.advance(3.0); // the result's own entrance
    k2d::Node* check = dialog->getMapNode("root/btn_check");
    ASSERT_NE(check, nullptr);
    const k2d::Vec2 at = GameHarness::centreOf(*check);
    // Lifted on the button, or slid off it first (the touch then ends as cancelled).
    for (const k2d::Vec2 lift : {at, k2d::Vec2(at.x, at.y + 400.f)}) {
        SCOPED_TRACE(lift.y);
        game.touchDown(0, at);
        game.frames(1);
        EXPECT_FALSE(dialog->isVisible()) << "held: the board shows";
        game.touchMove(0, lift);
        game.frames(1);
        EXPECT_FALSE(dialog->isVisible());
        game.touchUp(0, lift);
        game.frames(1);
        EXPECT_TRUE(dialog->isVisible()) << "let go: the result is back";
    }
    EXPECT_EQ(topDialog(game, "ActivityOverDialog"), dialog) << "and stays open";
}

TEST_F(EventScreens, TheRulesPageOnThroughFourPages)
{
    DialogMgr::getInstance()->show("ActivityGuideDialog", -1);
    game.advance(0.5);
    auto* guide = dynamic_cast<ActivityGuideDialog*>(topDialog(game, "ActivityGuideDialog"));
    ASSERT_NE(guide, nullptr);
    auto* front = guide->getMapNode<k2d::Button>("root/btn_front");
    auto* next = guide->getMapNode<k2d::Button>("root/btn_next");
    EXPECT_FALSE(front->isEnabled());
    for (int page = 2; page <= 4; ++page) {
        ASSERT_TRUE(game.tap(next));
        EXPECT_EQ(guide->getPage(), page);
        EXPECT_NE(guide->getMapNode("root/AniNode")->getChildren().size(), 0u);
    }
    EXPECT_FALSE(next->isEnabled());
    game.tap(next);
    EXPECT_EQ(guide->getPage(), 4);
    ASSERT_TRUE(game.tap(front));
    EXPECT_EQ(guide->getPage(), 3);
    ASSERT_TRUE(game.tap(guide->getMapNode("root/btn_close")));
    game.frames(1);
    EXPECT_EQ(topDialog(game, "ActivityGuideDialog"), nullptr);
}

TEST_F(EventScreens, TheMapDrawsEachLevelAgainstTheCurrentOne)
{
    atLevel(13);
    HomeActivityLayer* tab = openTab();
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->getMapTable(), nullptr);
    EXPECT_EQ(tab->numberOfCellsInTableView(nullptr), 42);
    EXPECT_EQ(tab->tableCellSizeForIndex(nullptr, 41).height, 250.f);
    EXPECT_EQ(tab->tableCellSizeForIndex(nullptr, 6).height, 354.f); // level 11 shows a picture
    auto* row6 = dynamic_cast<ActivityHomeCell*>(tab->getMapTable()->cellAtIndex(6));
    ASSERT_NE(row6, nullptr) << "level 13 is in view";
    EXPECT_EQ(row6->getShownPair()->getTag(), 1001);
    EXPECT_TRUE(shows(row6->getIconOfLevel(12), "badge_1002.png")) << "a won badge level shows its badge";
    EXPECT_EQ(row6->getIconOfLevel(12)->getChildByTag(ActivityHomeCell::kNumberTag), nullptr);
    EXPECT_TRUE(shows(row6->getIconOfLevel(11), "img/activity_home/level_3.png"));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(row6->getProgress(i)->isVisible());
    auto* row7 = dynamic_cast<ActivityHomeCell*>(tab->getMapTable()->cellAtIndex(7));
    ASSERT_NE(row7, nullptr);
    EXPECT_TRUE(shows(row7->getIconOfLevel(13), "img/activity_home/level_2.png"));
    EXPECT_TRUE(row7->getHighlight()->isVisible());
    EXPECT_TRUE(row7->getProgress(0)->isVisible());
    EXPECT_FALSE(row7->getProgress(1)->isVisible());
    auto* label = tab->getMapNode<k2d::TextBMFont>("CRoot/btn_play/label");
    EXPECT_EQ(label->getString(), "13");

    // The play button starts the current level.
    ASSERT_TRUE(game.tap(tab->getMapNode("CRoot/btn_play")));
    game.frames(2);
    EXPECT_NE(game.find("ActivityGameLayer"), nullptr);
}

// The forest floor under each pair is drawn for its row: the slant of its trail, a picture
// pair's steeper course and the short ground that ends the event, at the size it is shown,
// and never the same as the row below; also once the finger has scrolled cells into reuse.
TEST_F(EventScreens, EachRowStandsOnAGroundDrawnForIt)
{
    auto groundsInView = [](HomeActivityLayer* tab, std::map<int, std::string>& seen) {
        for (int row = 1; row < 41; ++row) {
            auto* cell = dynamic_cast<ActivityHomeCell*>(tab->getMapTable()->cellAtIndex(row));
            if (!cell || !cell->isVisible())
                continue;
            auto* ground = dynamic_cast<k2d::ImageView*>(cell->getShownPair()->getChildByName("bg_2"));
            ASSERT_NE(ground, nullptr) << "row " << row;
            const std::string frame = ground->getRenderFile();
            const k2d::SpriteFrame* art = k2d::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
            ASSERT_NE(art, nullptr) << "row " << row << ": " << frame;
            EXPECT_EQ(art->getOriginalSize().width, ground->getContentSize().width) << "row " << row;
            EXPECT_EQ(art->getOriginalSize().height, ground->getContentSize().height) << "row " << row;
            const bool picture = cell->getShownPair()->getChildByName("picture") != nullptr;
            const std::string slant = row % 2 ? "ground_l_" : "ground_r_";
            EXPECT_NE(frame.find(slant), std::string::npos) << "row " << row << ": " << frame;
            EXPECT_EQ(frame.find("_pic") != std::string::npos, picture) << "row " << row << ": " << frame;
            seen[row] = frame;
        }
    };
    auto drag = [&](float from, float to) {
        for (int i = 0; i < 4; ++i)
            game.drag(
                {{360.f, from}, {360.f, (2 * from + to) / 3}, {360.f, (from + 2 * to) / 3}, {360.f, to}}, 0,
                2);
        game.advance(1.0);
    };

    atLevel(1);
    HomeActivityLayer* tab = openTab();
    ASSERT_NE(tab, nullptr);
    std::map<int, std::string> seen;
    groundsInView(tab, seen);
    drag(300.f, 1100.f); // up the map: the lower rows' cells come back as higher rows
    groundsInView(tab, seen);
    drag(1100.f, 300.f);
    groundsInView(tab, seen);
    EXPECT_GE(seen.size(), 8u) << "the finger moved the map";
    for (const auto& [row, frame] : seen)
        if (seen.count(row + 2)) {
            EXPECT_NE(frame, seen[row + 2]) << "rows " << row << " and " << row + 2 << " of one slant";
        }
    std::set<std::string> looks;
    for (const auto& [row, frame] : seen)
        looks.insert(frame);
    EXPECT_GE(looks.size(), 6u);

    atLevel(80); // the last pair, levels 79 and 80, stands on the short ground
    tab = openTab();
    ASSERT_NE(tab, nullptr);
    seen.clear();
    groundsInView(tab, seen);
    ASSERT_TRUE(seen.count(40)) << "the end of the map is in view";
    EXPECT_EQ(seen[40], "img/activity_home/ground_r_end.png");
    EXPECT_EQ(seen[39], "img/activity_home/ground_l_pic.png") << "level 77 shows a picture";
}

TEST_F(EventScreens, AFinishedEventHidesThePlayButton)
{
    atLevel(81);
    HomeActivityLayer* tab = openTab();
    ASSERT_NE(tab, nullptr);
    EXPECT_FALSE(tab->getMapNode("CRoot/btn_play")->isVisible());
    EXPECT_TRUE(tab->getMapNode("CRoot/finish_node")->isVisible());
    tab->onBtnClicked(tab->getMapNode("CRoot/btn_play"));
    game.frames(2);
    EXPECT_EQ(game.find("ActivityGameLayer"), nullptr);
}

TEST_F(EventScreens, ABadgeLevelWonLandsItsBadgeAndGrowsThePath)
{
    atLevel(3); // level 2, a badge level, just won
    HomeActivityLayer* tab = openTab(true);
    ASSERT_NE(tab, nullptr);
    game.advance(0.5);
    game.screenshot("event_badge_flight");
    game.advance(5.5); // the flight (2.3 s) and the path growing 2 px every 5 ms
    auto* row1 = dynamic_cast<ActivityHomeCell*>(tab->getMapTable()->cellAtIndex(1));
    ASSERT_NE(row1, nullptr);
    EXPECT_TRUE(shows(row1->getIconOfLevel(2), "badge_1001.png"));
    auto* row2 = dynamic_cast<ActivityHomeCell*>(tab->getMapTable()->cellAtIndex(2));
    ASSERT_NE(row2, nullptr);
    EXPECT_TRUE(shows(row2->getIconOfLevel(3), "img/activity_home/level_2.png")) << "level 3 is next";
}

TEST_F(EventScreens, AWonRewardIsCreditedOnceEvenWhenTheTabIsRebuilt)
{
    atLevel(7); // level 6, a reward level of 5, just won
    GameData::getInstance()->setRotateNum(2);
    HomeActivityLayer* tab = openTab(true);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(GameData::getInstance()->getRotateNum(), 7) << "credited as the box is built";
    game.advance(1.0);
    game.screenshot("event_reward_box_open");
    game.advance(0.7);
    game.screenshot("event_reward_box_rise");
    game.advance(4.3);
    k2d::NotificationCenter::getInstance().postNotification(kMsgEventUpdateFinish);
    game.advance(6.0);
    EXPECT_EQ(GameData::getInstance()->getRotateNum(), 7) << "and not again";
    int tables = 0;
    for (const auto& child : tab->getChildren())
        tables += dynamic_cast<k2d::TableView*>(child.get()) != nullptr;
    EXPECT_EQ(tables, 1) << "the rebuilt map replaces the earlier one";
    auto* row3 = dynamic_cast<ActivityHomeCell*>(tab->getMapTable()->cellAtIndex(3));
    ASSERT_NE(row3, nullptr);
    EXPECT_TRUE(shows(row3->getIconOfLevel(6), "img/activity_home/big_box_open.png"));
    // The home tab, first built after the credit, counts the powers with it.
    HomeLayer* hub = hubOf(game);
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(game.tap(hub->getMapNode("BRoot/home")));
    game.advance(kSettleSeconds);
    HomeLayerBase* home = hub->getTabLayer(HomeLayer::kHome);
    ASSERT_NE(home, nullptr);
    auto* count = home->getMapNode<k2d::TextBMFont>("TRoot/btn_shop/num");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "7");
}

TEST_F(EventScreens, TheLastLevelsRewardEndsTheEventWithItsBoxOpen)
{
    atLevel(81); // level 80, a reward level of 10, just won
    GameData::getInstance()->setRotateNum(2);
    HomeActivityLayer* tab = openTab(true);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(GameData::getInstance()->getRotateNum(), 12);
    EXPECT_FALSE(tab->getMapNode("CRoot/btn_play")->isVisible());
    auto* row40 = dynamic_cast<ActivityHomeCell*>(tab->getMapTable()->cellAtIndex(40));
    ASSERT_NE(row40, nullptr) << "level 80 is in view";
    EXPECT_TRUE(shows(row40->getIconOfLevel(80), "img/activity_home/big_box_close.png"))
        << "while its box opens the map shows the moment before the win";
    game.advance(4.0); // the box opened; no level comes next, so the map is drawn at once
    row40 = dynamic_cast<ActivityHomeCell*>(tab->getMapTable()->cellAtIndex(40));
    ASSERT_NE(row40, nullptr);
    EXPECT_TRUE(shows(row40->getIconOfLevel(80), "img/activity_home/big_box_open.png"));
    EXPECT_FALSE(row40->getHighlight()->isVisible()) << "no level is current";
    EXPECT_EQ(GameData::getInstance()->getRotateNum(), 12);
}

TEST_F(EventScreens, NewContentDuringACompletionLetsItEndOnTheNewMap)
{
    // The map is built again while the badge flies, and again while the path grows on.
    for (const bool growing : {false, true}) {
        SCOPED_TRACE(growing ? "while the path grows" : "while the badge flies");
        atLevel(3); // level 2, a badge level, just won
        HomeActivityLayer* tab = openTab(true);
        ASSERT_NE(tab, nullptr);
        auto* row1 = dynamic_cast<ActivityHomeCell*>(tab->getMapTable()->cellAtIndex(1));
        ASSERT_NE(row1, nullptr);
        const k2d::Node* onward = row1->getProgress(2); // the path from level 2 on
        ASSERT_NE(onward, nullptr);
        ASSERT_FALSE(onward->isVisible()) << "the badge is still on its way";
        if (growing)
            game.framesUntil([onward] { return onward->isVisible(); }, 300);
        ASSERT_EQ(onward->isVisible(), growing);
        k2d::NotificationCenter::getInstance().postNotification(kMsgEventUpdateFinish);
        game.advance(6.0);
        row1 = dynamic_cast<ActivityHomeCell*>(tab->getMapTable()->cellAtIndex(1));
        auto* row2 = dynamic_cast<ActivityHomeCell*>(tab->getMapTable()->cellAtIndex(2));
        ASSERT_NE(row1, nullptr);
        ASSERT_NE(row2, nullptr);
        EXPECT_TRUE(shows(row1->getIconOfLevel(2), "badge_1001.png"));
        EXPECT_TRUE(shows(row2->getIconOfLevel(3), "img/activity_home/level_2.png"));
        EXPECT_TRUE(row2->getHighlight()->isVisible());
    }
}

TEST_F(EventScreens, RightToLeftLanguagesPutTheNumberBeforeItsWord)
{
    auto x = [](k2d::Node* node) { return node->convertToWorldSpace(node->getAnchorPointInPoints()).x; };
    MultiLanguageManager* languages = MultiLanguageManager::getInstance();
    const int english = languages->getCurLanguageType();
    for (const int language : {english, MultiLanguageManager::kArabic, MultiLanguageManager::kFarsi}) {
        SCOPED_TRACE(language);
        languages->setCurLanguageType(language);
        const bool numberFirst = language != english;
        atLevel(1);
        ActivityOverDialog* won = result(true, 11);
        ASSERT_NE(won, nullptr);
        EXPECT_EQ(x(won->getMapNode("root/btn_play/label")) < x(won->getMapNode("root/btn_play/level")),
                  numberFirst);
        won->close();
        game.frames(1);

        HomeActivityLayer* tab = openTab();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(x(tab->getMapNode("CRoot/btn_play/label")) < x(tab->getMapNode("CRoot/btn_play/level")),
                  numberFirst);
        EXPECT_EQ(x(tab->getMapNode("TRoot/remain_node/remainTime")) <
                      x(tab->getMapNode("TRoot/remain_node/Sprite_remain")),
                  numberFirst)
            << "the time left and its caption";
    }
    languages->setCurLanguageType(english);
}

TEST_F(EventScreens, AWonRewardIsCreditedWhenItsBoxCannotPlay)
{
    // An event of four levels: the row of reward level 6 draws no icons, so no box opens.
    std::vector<LevelDraft> four;
    for (int id = 1; id <= 4; ++id)
        four.push_back({.id = id, .mode = 1, .scoreGoal = 500});
    writeEvent(game, 62, four);
    useEvent(62, 7);
    GameData::getInstance()->setRotateNum(2);
    HomeActivityLayer* tab = openTab(true);
    ASSERT_NE(tab, nullptr);
    game.advance(6.0);
    EXPECT_EQ(GameData::getInstance()->getRotateNum(), 7);
}

TEST_F(EventScreens, TheCollectionShowsEachEventsBadges)
{
    ActivityBadgeView* view = openCollection("3,3,14-9,1,5");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->numberOfCellsInTableView(nullptr), 2);
    auto rowOf = [&](int i) { return view->getTable()->cellAtIndex(i)->getChildByName("cell_bg"); };
    k2d::Node* first = rowOf(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->getChildByName("event_time")->isVisible()) << "event 3 ran on its own art";
    // A row shows the badges won and nothing in the places of those still to win.
    auto badges = [](k2d::Node* row) {
        std::vector<std::string> shown;
        for (int k = 1; k <= ActivityBadgeView::kBadgesPerRow; ++k) {
            auto* item = dynamic_cast<k2d::ImageView*>(row->getChildByName("item_" + std::to_string(k)));
            shown.push_back(!item ? "(none)" : item->isVisible() ? item->getRenderFile() : "");
        }
        return shown;
    };
    EXPECT_EQ(badges(first), (std::vector<std::string>{"badge_3001.png", "badge_3002.png", "", "", ""}));
    k2d::Node* second = rowOf(1);
    EXPECT_FALSE(second->getChildByName("event_time")->isVisible()) << "event 9 ran on set 1";
    EXPECT_EQ(badges(second), (std::vector<std::string>{"badge_1001.png", "", "", "", ""}));
    EXPECT_EQ(view->getLoadedSheets().size(), 2u);
    ASSERT_TRUE(game.tap(view->getMapNode("TRoot/btn_close")));
    game.frames(2);
    EXPECT_EQ(game.find("ActivityBadgeView"), nullptr);
    // Closed, it lets go of the other event's sheets and keeps the running one's for the tab.
    k2d::SpriteFrameCache& frames = k2d::SpriteFrameCache::getInstance();
    EXPECT_EQ(frames.getSpriteFrameByName("badge_3001.png"), nullptr);
    EXPECT_NE(frames.getSpriteFrameByName("badge_1001.png"), nullptr);
}

TEST_F(EventScreens, AnEventWithoutItsTitleArtShowsThePlainRibbonAlsoInAReusedRow)
{
    // Seven past events; the last, 19, brought no art of its own.
    ActivityBadgeView* view = openCollection("2,2,14-3,3,14-4,4,14-5,5,14-6,6,14-7,7,14-19,19,14");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->numberOfCellsInTableView(nullptr), 7);
    auto titleOf = [&](int row) {
        k2d::TableViewCell* cell = view->getTable()->cellAtIndex(row);
        auto* title =
            cell ? dynamic_cast<k2d::ImageView*>(cell->getChildByName("cell_bg")->getChildByName("img_title"))
                 : nullptr;
        return title ? title->getRenderFile() : std::string("(not in view)");
    };
    const auto* ribbon = dynamic_cast<k2d::ImageView*>(view->getMapNode("cell/img_title"));
    ASSERT_NE(ribbon, nullptr);
    // The view opens on the last rows, the running event's end of the list.
    EXPECT_EQ(titleOf(6), ribbon->getRenderFile());
    ASSERT_EQ(titleOf(0), "(not in view)");
    // Pulled down to the first rows and back by the finger: the last row then takes a cell
    // that an earlier row had filled with its title.
    auto pull = [&](float from, float to) {
        for (int i = 0; i < 3; ++i)
            game.drag(
                {{360.f, from}, {360.f, (2 * from + to) / 3}, {360.f, (from + 2 * to) / 3}, {360.f, to}}, 0,
                2);
        game.advance(1.0);
    };
    pull(1050.f, 150.f);
    EXPECT_EQ(titleOf(0), "lan_event2_title_english.png");
    ASSERT_EQ(titleOf(6), "(not in view)");
    pull(150.f, 1050.f);
    EXPECT_EQ(titleOf(6), ribbon->getRenderFile());
    EXPECT_EQ(titleOf(5), "lan_event7_title_english.png");
    game.screenshot("event_collection_without_title");
}

} // namespace
} // namespace korvane::test
