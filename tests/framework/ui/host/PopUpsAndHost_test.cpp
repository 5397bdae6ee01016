// What the confirmation and the loading view ask of the platform, as the real desktop Java
// side answers: the event named for the button the player pressed (none for the back key
// or a key left empty), and the localised "network_error" message when loading gives up.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "PlatformJvm.h"
#include "activity/ActivityConfigMgr.h"
#include "app/GameData.h"
#include "app/SceneManager.h"
#include "desktop/HostOverlay.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/ui/DialogMgr.h"
#include "framework/ui/TipsDialog.h"
#include "scene/Scene.h"
#include "text/Label.h"

namespace korvane::test {
namespace {

using Lines = std::vector<std::string>;

// The JVM comes before the game, so that the game's first calls reach it.
struct WithJvm {
    WithJvm() { platformtest::PlatformJvm::env(); }
};

class HostAnswers : public ::testing::Test, private WithJvm {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(game.started());
        GameData::getInstance()->setIsToturialGuided(true);
        ActivityConfigMgr::getInstance()->toShowTipDialog();
        game.advance(4.5);
        ASSERT_FALSE(DialogMgr::getInstance()->hasDialog());
        platformtest::takeEvents();
    }

    // The lines the Java side logged since the last look, after its threads had a moment.
    Lines events()
    {
        game.drawUntil([] { return false; }, 0.2, std::chrono::milliseconds(5));
        return platformtest::takeEvents();
    }

    // The text of the message the Java side shows over the game, empty without one.
    [[nodiscard]] std::string shownMessage() const
    {
        for (const auto& child : game.scene()->getChildren()) {
            if (!dynamic_cast<k2d::HostOverlay*>(child.get()))
                continue;
            for (const auto& part : child->getChildren())
                if (auto* label = dynamic_cast<k2d::Label*>(part.get()))
                    return label->getString();
        }
        return "";
    }

    GameHarness game;
};

TEST_F(HostAnswers, EachButtonOfTheConfirmationSendsItsOwnEventAndTheBackKeyNone)
{
    const struct {
        const char* press; // a button's path, or "back"
        const char* yes;
        Lines sent;
    } cases[] = {
        {"root/btn_no", "restart_yes", {"restart_playon"}},
        {"root/frame/btn_close", "restart_yes", {"restart_close"}},
        {"root/btn_yes", "restart_yes", {"restart_yes"}},
        {"root/btn_yes", "", {}},
        {"back", "restart_yes", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.press) + " with a yes event '" + c.yes + "'");
        TipsDialog* tips = DialogMgr::getInstance()->showTips(kShowRestart, true, "restart_tip", c.yes,
                                                              "restart_playon", "restart_close");
        ASSERT_NE(tips, nullptr);
        game.advance(0.3);
        if (std::string(c.press) == "back")
            game.back();
        else
            ASSERT_TRUE(game.tap(tips->getMapNode(c.press)));
        game.frames(2);
        EXPECT_EQ(game.find("TipsDialog"), nullptr) << "the dialog closed";
        EXPECT_EQ(events(), c.sent);
    }
}

TEST_F(HostAnswers, ALoadingViewThatWaitsTooLongShowsTheNetworkErrorAndGoes)
{
    DialogMgr* dialogs = DialogMgr::getInstance();
    dialogs->setLoadVisible(true);
    dialogs->setLoadVisible(true);
    dialogs->setLoadVisible(false);
    ASSERT_NE(game.find("LoadingView"), nullptr) << "one of the two stays";
    game.advance(7.9);
    EXPECT_NE(game.find("LoadingView"), nullptr);
    EXPECT_EQ(shownMessage(), "");
    game.advance(0.2);
    EXPECT_EQ(game.find("LoadingView"), nullptr);
    const std::string expected = getLocalString("network_error");
    ASSERT_NE(expected, "network_error");
    EXPECT_TRUE(game.drawUntil([this] { return !shownMessage().empty(); }, 5.0, std::chrono::milliseconds(5)))
        << "the Java side shows the alert";
    EXPECT_EQ(shownMessage(), expected);
}

} // namespace
} // namespace korvane::test
