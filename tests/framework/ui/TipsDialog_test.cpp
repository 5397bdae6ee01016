// The confirmation dialog: its question, its three buttons and the back key.
#include <gtest/gtest.h>

#include "../FrameTest.h"
#include "framework/helper/MultiLanguageManager.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/TipsDialog.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "widgets/Text.h"

using namespace k2d;

namespace {

// Opens the dialog through the dialog manager, presses its buttons by node path or closes it
// through the manager, then checks the dialog, the manager and whether the game has ended. The
// fixture's tests share one way of opening it, while the screen test builds a game of its own for
// each window size. Half a second has to pass after opening, so that taps and measurements meet
// the dialog at its final size.
class TipsDialogTest : public korvane::test::FrameTest {
protected:
    TipsDialog* open(int param, const std::string& descKey)
    {
        // The last three arguments name the events of the yes, no and close buttons, in that
        // order; an empty one sends no event.
        TipsDialog* tips = DialogMgr::getInstance()->showTips(param, false, descKey, "quit_yes", "", "");
        game.advance(0.5); // popped in
        return tips;
    }
};

TEST_F(TipsDialogTest, ShowsTheLocalisedQuestion)
{
    backdrop();
    TipsDialog* tips = open(TipsDialog::kQuit, "quit_dialog_desc");
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->getName(), "TipsDialog");
    EXPECT_EQ(tips->getIntParam(), TipsDialog::kQuit);
    EXPECT_EQ(tips->getYesEventKey(), "quit_yes");
    EXPECT_EQ(tips->getNoEventKey(), "");
    auto* desc = tips->getMapNode<Text>("root/lan_desc");
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(desc->getString(), "Do you want to quit the game?");
    EXPECT_EQ(tips->getMapNode<Text>("root/lan_title")->getString(), "Are you sure?");
    EXPECT_NE(tips->getChildByName("bg_black_mask"), nullptr);
    game.screenshot("tips_dialog_quit");
}

TEST_F(TipsDialogTest, AKeyTheTableLacksShowsItself)
{
    TipsDialog* tips = open(0, "no_such_question");
    // A failed lookup returns the key itself, so a missing text shows up on screen instead of a
    // blank.
    EXPECT_EQ(tips->getMapNode<Text>("root/lan_desc")->getString(), "no_such_question");
}

TEST_F(TipsDialogTest, NoAndCloseOnlyClose)
{
    for (const char* button : {"root/btn_no", "root/frame/btn_close"}) {
        // The reference keeps the dialog alive after closing takes it off the scene; without it,
        // getParent below could read a freed node.
        const RefPtr<TipsDialog> tips = open(0, "back_home_tip");
        ASSERT_TRUE(game.tap(tips->getMapNode(button))) << button;
        EXPECT_EQ(tips->getParent(), nullptr) << button;
        EXPECT_FALSE(DialogMgr::getInstance()->hasDialog());
        EXPECT_FALSE(game.ended());
    }
}

TEST_F(TipsDialogTest, YesOnTheQuitQuestionEndsTheGame)
{
    const RefPtr<TipsDialog> tips = open(TipsDialog::kQuit, "quit_dialog_desc");
    ASSERT_TRUE(game.tap(tips->getMapNode("root/btn_yes")));
    EXPECT_EQ(tips->getParent(), nullptr);
    // The end of the game is looked for one frame after the tap, not at once.
    game.frames(1);
    EXPECT_TRUE(game.ended());
}

TEST_F(TipsDialogTest, TheBackKeyClosesItWithoutAnAnswer)
{
    open(TipsDialog::kQuit, "quit_dialog_desc");
    EXPECT_TRUE(DialogMgr::getInstance()->closeTop());
    EXPECT_FALSE(DialogMgr::getInstance()->hasDialog());
    // With no dialog left, closeTop reports false.
    EXPECT_FALSE(DialogMgr::getInstance()->closeTop());
    // Gives an end of the game the same one frame to show as in the yes test, so that its absence
    // means something.
    game.frames(1);
    EXPECT_FALSE(game.ended());
}

} // namespace

namespace {

TEST(TipsDialogScreens, HoldsOnTallAndWideScreens)
{
    struct Screen {
        int width, height;
        Size design;
        const char* shot;
    };
    // The design area never falls below 720 x 1280 and grows along one axis. 450 x 1000 is
    // narrower than that shape, so the width stays 720 and the height becomes 720 * 1000 / 450 =
    // 1600; 720 x 900 is wider, so the height stays 1280 and the width becomes 1280 * 720 / 900 =
    // 1024.
    for (const Screen& screen : {Screen{450, 1000, {720.f, 1600.f}, "tips_dialog_tall"},
                                 Screen{720, 900, {1024.f, 1280.f}, "tips_dialog_wide"}}) {
        korvane::test::HarnessOptions options;
        options.width = screen.width;
        options.height = screen.height;
        korvane::test::GameHarness game(options);
        ASSERT_TRUE(game.started());
        korvane::test::useFrameScene(game);
        korvane::test::addBackdrop(game);
        ASSERT_EQ(Director::getInstance()->getWinSize(), screen.design) << screen.shot;

        // Declared after the game, so it lets go of the dialog before the harness is torn down at
        // the end of the pass.
        const RefPtr<TipsDialog> tips =
            DialogMgr::getInstance()->showTips(0, false, "back_home_tip", "", "", "");
        game.advance(0.5);
        const Vec2 centre = korvane::test::GameHarness::centreOf(*tips->getMapNode("root"));
        EXPECT_NEAR(centre.x, screen.design.width / 2, 1.f) << screen.shot;
        EXPECT_NEAR(centre.y, screen.design.height / 2, 1.f) << screen.shot;
        EXPECT_EQ(tips->getChildByName("bg_black_mask")->getContentSize(), screen.design) << screen.shot;
        EXPECT_TRUE(game.tap(tips->getMapNode("root/btn_no"))) << screen.shot;
        EXPECT_EQ(tips->getParent(), nullptr) << screen.shot;
        // The tap closed the first dialog, so the picture needs a second one.
        DialogMgr::getInstance()->showTips(0, false, "back_home_tip", "", "", "");
        game.advance(0.5);
        game.screenshot(screen.shot);
    }
}

} // namespace
