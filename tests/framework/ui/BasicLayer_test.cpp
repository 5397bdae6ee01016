// The base layer and dialog: window-sized and modal, one mask under a dialog, and the
// shared animations of counters, video offers and the reward flight.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../FrameTest.h"
#include "app/GameData.h"
#include "app/MainScene.h"
#include "app/SceneManager.h"
#include "audio/AudioEngine.h"
#include "framework/helper/Audio.h"
#include "framework/ui/BasicDialog.h"
#include "framework/ui/TipsDialog.h"
#include "game/board/GameLayerData.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"
#include "render/ClippingNode.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "widgets/TextBMFont.h"

using namespace k2d;

namespace {

// Keeps the names of the clicked nodes, so a test sees exactly which clicks the base layer let
// through to its handler.
class PlainLayer : public BasicLayer {
public:
    PlainLayer() = default;
    void onBtnClicked(Node* sender) override { clicks.push_back(sender->getName()); }
    std::vector<std::string> clicks;
};

// Adds nothing of its own, so what the tests see is the behaviour of the base dialog.
class PlainDialog : public BasicDialog {
public:
    PlainDialog() = default;
};

// The assets of the reward flight that another part of the game draws.
constexpr const char* kFlightAssets[] = {"ui/shop/ShopGold.csb", "textures/shop_gold.plist",
                                         "textures/shop_gold.png", "audio/gold_fly.mp3",
                                         "audio/spin_get.mp3"};

class BasicLayerTest : public korvane::test::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        for (const char* asset : kFlightAssets)
            game.expectMissing(asset);
        layer = makeNode<PlainLayer>();
        game.scene()->addChild(layer);
        // A rotate counter as the screens have it: a container, its icon and its number.
        counter = Node::create();
        counter->setPosition(600.f, 1200.f);
        counter->setContentSize({120.f, 60.f});
        icon = Node::create();
        icon->setContentSize({50.f, 50.f});
        icon->setPosition(25.f, 30.f);
        number = TextBMFont::create("20", "atlas/title.fnt");
        counter->addChild(icon);
        counter->addChild(number);
        layer->addChild(counter);
    }

    std::string shown() const { return number->getString(); }
    size_t countRequests(const std::string& file) const
    {
        // Counts requests to play an effect, not sounds heard, so a file listed as missing still
        // counts. The total runs from the last clearRequests().
        size_t count = 0;
        for (const AudioRequest& request : AudioEngine::getInstance().getRequests())
            count += request.call == AudioCall::PlayEffect && request.file == file;
        return count;
    }

    // Borrowed pointers: the scene holds the layer, the layer holds the counter, and the counter
    // holds its icon and number. Once a test removes the layer, none of them may be used unless
    // something else still holds it.
    PlainLayer* layer = nullptr;
    Node* counter = nullptr;
    Node* icon = nullptr;
    TextBMFont* number = nullptr;
};

TEST_F(BasicLayerTest, ALayerFillsTheWindowAndTakesEveryTouch)
{
    EXPECT_EQ(layer->getContentSize(), Director::getInstance()->getWinSize());
    EXPECT_TRUE(layer->getCloseWithKeyBoard());
    int below = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // Returns true for every touch, so this listener would claim the tap if it got that far. The
    // floor lies at order -1, beneath the layer, and a count of 0 shows that the layer kept the
    // touch to itself.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++below > 0; };
    Node* floor = Node::create();
    game.scene()->addChild(floor, -1);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, floor);
    game.tapAt({30.f, 30.f});
    EXPECT_EQ(below, 0);
}

TEST_F(BasicLayerTest, ClicksAreIgnoredWithoutASoundWhileAPieceIsHeld)
{
    Audio::getInstance()->initClickFile("audio/click.mp3");
    layer->bindViewCsb(TipsDialog::kLayout);
    Node* yes = layer->getMapNode("root/btn_yes");
    // Cleared after the layout is bound, so the counts below cover the two taps alone.
    AudioEngine::getInstance().clearRequests();
    GameLayerData::GameTouching = true;
    // The tap finds its button both times; only GameTouching differs between the two. The first
    // must leave neither a click nor a sound, and the second exactly one of each.
    ASSERT_TRUE(game.tap(yes));
    GameLayerData::GameTouching = false;
    EXPECT_TRUE(layer->clicks.empty());
    EXPECT_EQ(countRequests("audio/click.mp3"), 0u);
    ASSERT_TRUE(game.tap(yes));
    EXPECT_EQ(layer->clicks, std::vector<std::string>{"btn_yes"});
    EXPECT_EQ(countRequests("audio/click.mp3"), 1u);
}

TEST_F(BasicLayerTest, ADialogKeepsOneMaskHowEverOftenItBinds)
{
    auto* dialog = makeNode<PlainDialog>();
    game.scene()->addChild(dialog);
    EXPECT_EQ(dialog->getIntParam(), -1);
    dialog->bindCsb(TipsDialog::kLayout);
    dialog->bindCsb(TipsDialog::kLayout);
    // This is the third chance to add a mask, after the two binds. Masks stacked on each other
    // would darken the screen further each time.
    dialog->initMaskNode();
    int masks = 0;
    for (const RefPtr<Node>& child : dialog->getChildren()) {
        if (child->getName() != "bg_black_mask")
            continue;
        ++masks;
        // Order -1 keeps the mask behind the dialog's own content, and 191 of 255 is about 75
        // percent black.
        EXPECT_EQ(child->getLocalZOrder(), -1);
        EXPECT_EQ(child->getOpacity(), 191);
        EXPECT_EQ(child->getContentSize(), Director::getInstance()->getWinSize());
    }
    EXPECT_EQ(masks, 1);
}

TEST_F(BasicLayerTest, TheBackgroundFillsTheWindowFromItsMiddle)
{
    Sprite* bg = layer->createViewBg(-5);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getLocalZOrder(), -5);
    EXPECT_EQ(bg->getPosition(), Vec2(360.f, 640.f));
    // At least the size of the window, not exactly: a picture of another shape may reach past one
    // pair of edges, but no gap may show.
    EXPECT_GE(bg->getContentSize().width * bg->getScaleX(), 720.f);
    EXPECT_GE(bg->getContentSize().height * bg->getScaleY(), 1280.f);
}

TEST_F(BasicLayerTest, TheRewardFlightCountsUpAsTokensLandAndEndsOnTheStoredCount)
{
    // The store already holds the end result, 20 shown plus 10 won. The flight only brings the
    // display up to it and must not add the reward again.
    GameData::getInstance()->setRotateNum(30); // granted before the flight
    int done = 0;
    const size_t before = layer->getChildrenCount();
    layer->toClaimCoin(counter, icon, number, 10, [&] { ++done; });
    // All ten tokens become children of the layer at once, before any time passes.
    EXPECT_EQ(layer->getChildrenCount(), before + 10);
    game.advance(1.18);
    EXPECT_EQ(shown(), "20");
    game.advance(0.05); // token 9 has landed
    // Only the five odd tokens count, each worth 10 / 5 = 2, and the highest lands first. Token 9
    // turns 20 into 22; tokens 7, 5, 3 and 1 add 8 more and reach 30.
    EXPECT_EQ(shown(), "22");
    game.advance(0.4); // tokens 7, 5, 3 and 1
    EXPECT_EQ(shown(), "30");
    // The number is complete at 1.63 s, but the callback waits for the end of the whole flight. By
    // 2.13 s it has run once and the tokens are gone.
    EXPECT_EQ(done, 0);
    game.advance(0.5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(layer->getChildrenCount(), before);
    EXPECT_EQ(GameData::getInstance()->getRotateNum(), 30);
}

TEST_F(BasicLayerTest, TheFlightShutsTheTouchGateAndItOpensAgainEvenWhenTheLayerGoesFirst)
{
    // The main scene whose gate the flight shuts; it does not run here.
    RefPtr<MainScene> main = MainScene::create();
    SceneManager::getInstance().init(main);

    // The callback may be null; the gate has to open at the end without one.
    layer->toClaimCoin(counter, icon, number, 10, nullptr);
    EXPECT_FALSE(main->mTouchEnabled);
    game.advance(2.1);
    EXPECT_TRUE(main->mTouchEnabled);

    // Closed (say by the back key) in mid-flight: nothing is left to open the gate but
    // the layer's leaving.
    layer->toClaimCoin(counter, icon, number, 10, [] { ADD_FAILURE() << "the flight was cut short"; });
    game.advance(0.5);
    EXPECT_FALSE(main->mTouchEnabled);
    layer->removeFromParent();
    EXPECT_TRUE(main->mTouchEnabled);
    // Runs well past the time the cut flight would have ended: its callback must stay silent and
    // the gate must stay open.
    game.advance(2.0);
    EXPECT_TRUE(main->mTouchEnabled);
    // The scene manager is a singleton and `main` is released at the end of this test, so it has
    // to let go of the scene first.
    SceneManager::getInstance().forget(main);
}

TEST_F(BasicLayerTest, ASmallRewardAddsOnlyWholeSharesAndStillEndsOnTheStoredCount)
{
    GameData::getInstance()->setRotateNum(33);
    // The display starts three below the stored 33, so the shares and the final write agree: 30 +
    // 3 = 33 by 1.62 s, and no jump when the flight ends.
    number->setString("30");
    layer->toClaimCoin(counter, icon, number, 3, nullptr);
    game.advance(1.62);
    // Shares of 3/5 a token: the odd tokens 1, 3 and 9 carry a whole one, 5 and 7 none.
    EXPECT_EQ(shown(), "33");
    game.advance(1.0);
    EXPECT_EQ(shown(), "33");
}

TEST_F(BasicLayerTest, AFlightWithoutItsCounterDoesNothing)
{
    const size_t before = layer->getChildrenCount();
    bool done = false;
    // Each call leaves out another one of the three nodes. Had a flight started, its tokens would
    // be children at once and its callback would have run within the three seconds. A caller can't
    // count on the callback when a node is missing.
    layer->toClaimCoin(nullptr, icon, number, 10, [&] { done = true; });
    layer->toClaimCoin(counter, nullptr, number, 10, [&] { done = true; });
    layer->toClaimCoin(counter, icon, nullptr, 10, [&] { done = true; });
    game.advance(3.0);
    EXPECT_EQ(layer->getChildrenCount(), before);
    EXPECT_EQ(shown(), "20");
    EXPECT_FALSE(done);
}

TEST_F(BasicLayerTest, TheCounterRefreshesQuietlyOrWithAPulseAndItsSound)
{
    GameData::getInstance()->setRotateNum(7);
    AudioEngine::getInstance().clearRequests();
    // Without the pulse only the text changes: no action is left running on the number and no
    // sound is requested.
    layer->toRefreshRotate(number, false);
    EXPECT_EQ(shown(), "7");
    EXPECT_EQ(number->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(countRequests("audio/spin_get.mp3"), 0u);

    GameData::getInstance()->setRotateNum(8);
    layer->toRefreshRotate(number, true);
    EXPECT_EQ(shown(), "8");
    game.advance(0.05);
    // The pulse peaks at 1.05 after 0.05 s and must be back at exactly 1 by 0.11 s, or repeated
    // refreshes would leave the number enlarged.
    EXPECT_NEAR(number->getScale(), 1.05f, 0.01f);
    game.advance(0.06);
    EXPECT_FLOAT_EQ(number->getScale(), 1.f);
    EXPECT_EQ(countRequests("audio/spin_get.mp3"), 1u);
    // A null number is accepted and does nothing.
    layer->toRefreshRotate(nullptr, true);
}

TEST_F(BasicLayerTest, AVideoOfferPopsInPulsesAndShines)
{
    Node* play = Node::create();
    play->setContentSize({407.f, 102.f});
    Node* close = Node::create();
    layer->addChild(play);
    layer->addChild(close);
    layer->runAdmobLoopAnim(play, close);
    // The close button is hidden at once and fully visible by 1.05 s, after the play button has
    // popped in.
    EXPECT_EQ(close->getOpacity(), 0);
    game.advance(0.08);
    EXPECT_FALSE(play->isVisible());
    game.advance(0.22); // 0.3 s: the overshoot
    EXPECT_TRUE(play->isVisible());
    EXPECT_NEAR(play->getScale(), 1.2f, 0.02f);
    game.advance(0.1);
    EXPECT_NEAR(play->getScale(), 1.f, 0.02f);
    game.advance(0.65); // 1.05 s: the pulse and the shine have begun
    EXPECT_EQ(close->getOpacity(), 255);
    bool shines = false;
    // The shine is recognised by its clipping node, which keeps the moving light inside the
    // button's shape.
    for (const RefPtr<Node>& child : play->getChildren())
        shines |= dynamic_cast<ClippingNode*>(child.get()) != nullptr;
    EXPECT_TRUE(shines);
    float low = 1.f;
    for (int i = 0; i < 60; ++i) {
        game.frames(1);
        // Sampled on each of 60 frames, so the test needn't know when the pulse is at its lowest.
        // It shrinks to 0.95 and returns, never growing past full size.
        low = std::min(low, play->getScale());
        EXPECT_LE(play->getScale(), 1.f + 1e-4f);
    }
    EXPECT_NEAR(low, 0.95f, 0.01f);
}

TEST_F(BasicLayerTest, AShineNeedsBothItsPictures)
{
    Node* node = Node::create();
    layer->addChild(node);
    // The second picture doesn't exist. The call returns null and leaves the node without
    // children, so no half-built clip stays behind.
    EXPECT_EQ(layer->createSlashOnNode(node, "img/common/btn_green.png", "img/none.png", 0.6f, 0.01f, true,
                                       2.f, 1.f, false, {}, 1.f, 0.f),
              nullptr);
    EXPECT_EQ(node->getChildrenCount(), 0u);
    Sprite* shine = layer->createSlashOnNode(node, "img/common/btn_green.png", "img/common/com_flash.png",
                                             0.6f, 0.01f, false, 0.f, 0.f, false, {}, 1.f, 0.f);
    ASSERT_NE(shine, nullptr);
    // The shine starts invisible, so nothing shows on the button before its first pass.
    EXPECT_EQ(shine->getOpacity(), 0);
}

} // namespace
