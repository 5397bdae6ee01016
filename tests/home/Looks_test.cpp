// Every screen of the hub at the three shapes a layout must hold (720 x 1280, 720 x 1600
// and 1024 x 1280), saved as screenshots to look at beside the look, with a check that
// each holds its buttons inside the window and clear of the tab bar.
#include <gtest/gtest.h>

#include <string>

#include "HubFixture.h"
#include "LayoutShapes.h"
#include "framework/ui/DialogMgr.h"
#include "home/RateLayerDialog.h"
#include "home/RatePolicy.h"
#include "home/SettingDialog.h"
#include "scene/Director.h"

namespace korvane::test {
namespace {

using k2d::Node;
using k2d::Rect;

// The fixture keeps no state of its own: each shape's run builds its own harness with that window
// size.
class LooksTest : public ::testing::TestWithParam<WindowShape> {};

TEST_P(LooksTest, EveryScreenHoldsItsShape)
{
    const WindowShape shape = GetParam();
    GameHarness game({.width = shape.width, .height = shape.height});
    ASSERT_TRUE(game.started());
    enterHub(game);
    HomeLayer* hub = hubOf(game);
    ASSERT_NE(hub, nullptr);
    game.advance(kSettleSeconds + 1.5);
    const std::string size = shapeName(shape);
    const k2d::Size window = k2d::Director::getInstance()->getWinSize();
    // The top edge of the tab bar in world coordinates becomes the floor of the allowed area. With
    // a bar top of 100 in a window 1280 high, the area runs from y 100 and is 1180 high, so a
    // button reaching into the bar fails as one outside the window does.
    const float barTop = worldBox(hub->getMapNode("BRoot")).getMaxY();
    const Rect above{0.f, barTop, window.width, window.height - barTop};

    HomeLayerBase* home = hub->getTabLayer(HomeLayer::kHome);
    for (const char* button :
         {"btn_clg", "btn_classic", "TRoot/btn_shop", "TRoot/btn_sign", "TRoot/btn_seting", "logo"})
        expectInside(home->getMapNode(button), above, size + " home " + button);
    game.screenshot("look_" + size + "_home");

    ASSERT_TRUE(game.tap(hub->getMapNode("BRoot/classic")));
    game.advance(kSettleSeconds + 0.5);
    HomeLayerBase* records = hub->getTabLayer(HomeLayer::kClassic);
    for (const char* part : {"CRoot1", "CRoot2", "CRoot3/btn_rank", "CRoot3/btn_classic", "TRoot/btn_seting"})
        expectInside(records->getMapNode(part), above, size + " records " + part);
    game.screenshot("look_" + size + "_records");

    const Rect whole{0.f, 0.f, window.width, window.height};
    struct Dialog {
        const char* name;
        int param;
        const char* shot;
    };
    // SettingDialog comes twice because its parameter picks the layout: -1 opens it as from the
    // hub, kFromGame as from a game.
    for (const Dialog& d :
         {Dialog{"SignInDialog", -1, "signin"}, Dialog{"SettingDialog", -1, "settings_home"},
          Dialog{"SettingDialog", SettingDialog::kFromGame, "settings_game"},
          Dialog{"RateLayerDialog", -1, "rate_stars"}}) {
        auto* dialog = DialogMgr::getInstance()->show(d.name, d.param);
        ASSERT_NE(dialog, nullptr) << d.name;
        game.advance(1.0);
        // Dialogs are held to the whole window, so one that overlaps the tab bar still passes.
        expectInside(dialog->getMapNode("root"), whole, size + " " + d.shot);
        // A dialog without this node just skips the check; a missing close button is no failure.
        if (Node* close = dialog->getMapNode("root/frame/btn_close"))
            expectInside(close, whole, size + " " + d.shot + " close");
        game.screenshot("look_" + size + "_" + d.shot);
        // Only the rating dialog passes this cast. The same btn_rate is tapped twice: after a star
        // is chosen it leads to the reasons, and after a reason is chosen to the thanks.
        if (auto* rate = dynamic_cast<RateLayerDialog*>(dialog)) {
            ASSERT_TRUE(game.tap(rate->getMapNode("root/star_view/btn_star_2")));
            ASSERT_TRUE(game.tap(rate->getMapNode("root/btn_rate")));
            ASSERT_TRUE(game.tap(rate->getMapNode("root/rate_view/btn_item_0")));
            game.advance(0.2);
            game.screenshot("look_" + size + "_rate_reasons");
            ASSERT_TRUE(game.tap(rate->getMapNode("root/btn_rate")));
            game.advance(0.2);
            game.screenshot("look_" + size + "_rate_thanks");
        }
        // Closing before the next show keeps the dialogs from stacking, and after the last one it
        // leaves the hub free for the tap on its home tab.
        DialogMgr::getInstance()->closeTop();
        game.frames(1);
    }

    // The records tab has been current since the earlier tap, and the shop button belongs to the
    // home tab, so the test must go back first.
    ASSERT_TRUE(game.tap(hub->getMapNode("BRoot/home")));
    game.advance(kSettleSeconds);
    ASSERT_TRUE(game.tap(home->getMapNode("TRoot/btn_shop")));
    game.advance(2.5);
    Node* shop = game.find("ShopView");
    ASSERT_NE(shop, nullptr);
    game.screenshot("look_" + size + "_shop");
}

INSTANTIATE_TEST_SUITE_P(Shapes, LooksTest, ::testing::ValuesIn(kLayoutShapes), shapeParamName);

} // namespace
} // namespace korvane::test
