// The play screen, the new-best banner, the revive offer and both game-over screens at
// the window shapes the game must hold (tall phones and a tablet among them), saved as
// screenshots to look at beside the look. Every button stays inside the window and
// keeps a touch target of at least 72 units.
#include <string>
#include <vector>

#include "Bot.h"
#include "GameHarness.h"
#include "LayoutShapes.h"
#include "app/GameData.h"
#include "app/SceneManager.h"
#include "core/NotificationCenter.h"
#include "framework/ui/BasicDialog.h"
#include "framework/ui/BasicLayer.h"
#include "framework/ui/DialogMgr.h"
#include "game/board/GameLayerData.h"
#include "game/play/BoxCollectProgressView.h"
#include "game/play/GameLayerBase.h"
#include "game/play/GameTopBase.h"
#include "game/play/PlayNotify.h"
#include "render/Sprite.h"
#include "scene/Scene.h"

namespace korvane::test {
namespace {

constexpr float kSmallestTarget = 72.f;

GameData* data()
{
    return GameData::getInstance();
}

// A button must lie inside the window and be large enough for a finger.
void expectButton(const GameHarness& game, const k2d::Node* button, const std::string& what)
{
    ASSERT_NE(button, nullptr) << what;
    const k2d::Size size = button->getContentSize();
    const k2d::Vec2 low = button->convertToWorldSpace({0.f, 0.f});
    const k2d::Vec2 high = button->convertToWorldSpace({size.width, size.height});
    const k2d::Size window = game.scene()->getContentSize();
    EXPECT_GE(high.x - low.x, kSmallestTarget) << what;
    EXPECT_GE(high.y - low.y, kSmallestTarget) << what;
    EXPECT_GE(low.x, 0.f) << what;
    EXPECT_GE(low.y, 0.f) << what;
    EXPECT_LE(high.x, window.width) << what;
    EXPECT_LE(high.y, window.height) << what;
}

// The leaves along an edge are drawn at their own size and reach both sides of the window.
void expectLeavesAcross(const GameHarness& game, const k2d::Node* leaves, const std::string& what)
{
    ASSERT_NE(leaves, nullptr) << what;
    EXPECT_EQ(leaves->getScaleX(), 1.f) << what;
    EXPECT_EQ(leaves->getScaleY(), 1.f) << what;
    const k2d::Rect box = worldBox(leaves);
    EXPECT_LE(box.getMinX(), 0.f) << what;
    EXPECT_GE(box.getMaxX(), game.scene()->getContentSize().width) << what;
}

class Screens : public ::testing::TestWithParam<k2d::Size> {};

TEST_P(Screens, HoldAtEveryWindowShape)
{
    const k2d::Size window = GetParam();
    HarnessOptions options;
    options.width = static_cast<int>(window.width);
    options.height = static_cast<int>(window.height);
    GameHarness game(options);
    ASSERT_TRUE(game.started());
    const std::string shape = std::to_string(options.width) + "x" + std::to_string(options.height);
    data()->setIsToturialGuided(true);
    data()->setBestScoreNum(12480);
    // The splash hands over to the hub, which is left before its first pop-up.
    game.advance(3.0);

    SceneManager& scenes = SceneManager::getInstance();
    scenes.gotoScene(kSceneClassicGame);
    game.frames(1);
    game.advance(1.5);
    Bot bot(game, Bot::Policy::LookAhead, 3);
    for (int move = 0; move < 12; ++move)
        bot.play(bot.choose());
    game.advance(1.0);
    game.screenshot("play_" + shape);
    int leaves = 0;
    for (const auto& child : GameLayerData::getIntance()->getCurGameLayer()->getChildren()) {
        if (child->getLocalZOrder() == GameLayerBase::kPlantZ && dynamic_cast<k2d::Sprite*>(child.get())) {
            expectLeavesAcross(game, child.get(), "the play screen's leaves");
            ++leaves;
        }
    }
    EXPECT_EQ(leaves, 2);
    auto* top = dynamic_cast<BasicNode*>(GameLayerData::getIntance()->getCurTopBoard());
    ASSERT_NE(top, nullptr);
    expectButton(game, top->getMapNode("root/btn_menu"), "settings");

    // The power box's bubble, opened by a tap on the box, keeps clear of the settings.
    BoxCollectProgressView* stars = nullptr;
    for (const auto& child : GameLayerData::getIntance()->getCurGameLayer()->getChildren())
        if (auto* bar = dynamic_cast<BoxCollectProgressView*>(child.get()))
            stars = bar;
    ASSERT_NE(stars, nullptr);
    k2d::Node* box = stars->getMapNode("btn_box");
    ASSERT_NE(box, nullptr);
    if (box->getChildByName(BoxCollectProgressView::kBubbleName)) {
        ASSERT_TRUE(game.tap(box)); // the bubble the game opened by itself closes
        game.advance(0.5);
    }
    ASSERT_TRUE(game.tap(box));
    k2d::Node* bubble = box->getChildByName(BoxCollectProgressView::kBubbleName);
    ASSERT_NE(bubble, nullptr);
    const k2d::Size button = box->getContentSize();
    EXPECT_EQ(bubble->getPosition(), k2d::Vec2(button.width / 2, button.height / 2)) << "on the box's centre";
    EXPECT_EQ(bubble->getAnchorPoint(), k2d::Vec2(0.5f, 0.f));
    EXPECT_FLOAT_EQ(bubble->getScaleY(), 0.1f) << "it grows from a tenth of its height";
    game.drawFrames(30);
    game.screenshot("bubble_" + shape);
    EXPECT_FALSE(worldBox(bubble).intersectsRect(worldBox(top->getMapNode("root/btn_menu"))))
        << "the bubble covers the settings: bubble top " << worldBox(bubble).getMaxY() << ", settings bottom "
        << worldBox(top->getMapNode("root/btn_menu")).getMinY();

    k2d::NotificationCenter::getInstance().postNotification(kMsgNewBest);
    game.drawFrames(20);
    game.screenshot("newbest_" + shape);
    game.advance(2.0);

    BasicDialog* revive = DialogMgr::getInstance()->show("ReviveDialog", 0);
    ASSERT_NE(revive, nullptr);
    game.drawFrames(90);
    game.screenshot("revive_" + shape);
    expectButton(game, revive->getMapNode("root/btn_play"), "revive");
    expectButton(game, revive->getMapNode("root/frame/btn_close"), "close");
    revive->close();
    game.frames(1);

    data()->setCurScoreNum(3860);
    for (const bool record : {false, true}) {
        data()->setIsNewRecord(record);
        scenes.gotoScene(kSceneGameOver);
        game.frames(1);
        game.drawFrames(120);
        game.screenshot(std::string(record ? "over_record_" : "over_") + shape);
        auto* over = dynamic_cast<BasicLayer*>(game.find("NewGameOverLayer"));
        ASSERT_NE(over, nullptr);
        expectButton(game, over->getMapNode("btn_play"), "play again");
        expectButton(game, over->getMapNode("btn_home"), "home");
        for (const char* edge : {"plant_top", "plant_bottom"})
            expectLeavesAcross(game, over->getMapNode(edge), edge);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, Screens,
                         ::testing::Values(k2d::Size{720.f, 1280.f}, k2d::Size{720.f, 1600.f},
                                           k2d::Size{1024.f, 1280.f}));

} // namespace
} // namespace korvane::test
