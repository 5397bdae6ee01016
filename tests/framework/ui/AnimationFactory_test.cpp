// The board's one-shot effects on the main scene's effect layer: the flights of collected
// targets with their timing, curve and counting sound, and the score and praise effect
// after a clear, kept inside the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../app/MainSceneFixture.h"
#include "core/NotificationCenter.h"
#include "framework/helper/CCInfo.h"
#include "framework/ui/AnimationFactory.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"

using namespace k2d;

namespace korvane::test {
namespace {

TEST(ArrivalSoundTest, TheSixCountingSoundsRepeatInTurn)
{
    // The index wraps after six sounds: 0 to 5 give themselves, 6 gives 0 again, and 13 gives 1,
    // as 13 is two full rounds of six plus one.
    const std::vector<int> indices{0, 1, 2, 3, 4, 5, 6, 13};
    std::vector<int> sounds;
    for (const int index : indices)
        sounds.push_back(AnimationFactory::arrivalSound(index));
    EXPECT_EQ(sounds, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1}));
}

// Records the value carried by each kMsgEventCollectTarget notification in order of arrival, so a
// test can check when a flight landed, how many did and what each one reported.
class EffectsTest : public MainSceneTest {
protected:
    void SetUp() override
    {
        MainSceneTest::SetUp();
        NotificationCenter::getInstance().addObserver(this, kMsgEventCollectTarget, [this](Ref* payload) {
            arrivals.push_back(dynamic_cast<CCInfo*>(payload)->value);
        });
    }
    void TearDown() override
    {
        // The observer's callback captures this fixture, and the notification center outlives it.
        // Left registered, it would write into a destroyed `arrivals` at the next collected
        // target.
        NotificationCenter::getInstance().removeAllObservers(this);
        MainSceneTest::TearDown();
    }

    [[nodiscard]] Node* effects() const { return mainScene()->mEffectLayer; }
    [[nodiscard]] Node* onlyEffect() const
    {
        // Null for an empty layer and also for two or more effects, so a test that asserts a
        // non-null result has checked that exactly one effect was added.
        return effects()->getChildrenCount() == 1 ? effects()->getChildren()[0].get() : nullptr;
    }
    [[nodiscard]] size_t played(const std::string& file) const
    {
        // Counts exact file names over the recorded sounds, so an expected 1 also rules out the
        // same sound being played twice.
        size_t count = 0;
        for (const std::string& sound : game.sounds())
            count += sound == file;
        return count;
    }

    AnimationFactory* factory = AnimationFactory::getInstance();
    std::vector<int> arrivals;
};

TEST_F(EffectsTest, ACoinFlightWaitsForItsIndexSwellsAndLandsWithItsCountingSound)
{
    // The coin carries 12, starts at scale 0.5 and has a base delay of 0.1 s. Index 3 adds three
    // waits of 0.05 s, so it stays still until 0.25 s: unchanged at 0.24 s, larger at 0.30 s. It
    // must land between 1.40 and 1.50 s, with sound 3.
    factory->playCollectCoinAnim({100.f, 300.f}, {600.f, 1200.f}, 12, 3, 0.5f, 0.1f, 3);
    Node* coin = onlyEffect();
    ASSERT_NE(coin, nullptr);
    game.advance(0.24);
    EXPECT_FLOAT_EQ(coin->getScale(), 0.5f);
    game.advance(0.06);
    EXPECT_GT(coin->getScale(), 0.5f);
    game.advance(1.1);
    EXPECT_TRUE(arrivals.empty());
    game.advance(0.1);
    EXPECT_EQ(arrivals, std::vector<int>{12});
    EXPECT_EQ(played("audio/starAdd3.mp3"), 1u);
    EXPECT_EQ(effects()->getChildrenCount(), 0u);

    // A square without a picture has no flight.
    factory->playCollectCoinAnim({100.f, 300.f}, {600.f, 1200.f}, 12, 99, 0.5f, 0.f, 0);
    EXPECT_EQ(effects()->getChildrenCount(), 0u);
}

TEST_F(EffectsTest, ABubbleFliesAMilliSecondAPointButNeverLongerThanHalfASecondAndGoesAsItLands)
{
    // 300 points at a millisecond each take 0.3 s, and index 0 adds no wait: nothing has arrived
    // at 0.28 s, and the bubble has landed by 0.33 s.
    factory->playCollectBubbleAnim({100.f, 300.f}, {100.f, 600.f}, 1001, 0.f, 0);
    game.advance(0.28);
    EXPECT_TRUE(arrivals.empty());
    game.advance(0.05);
    EXPECT_EQ(arrivals, std::vector<int>{1001});
    EXPECT_EQ(played("audio/starAdd0.mp3"), 1u);
    EXPECT_EQ(effects()->getChildrenCount(), 0u) << "the bubble is gone as it lands";

    // Index 1 waits 0.05 s before its flight of at most half a second.
    factory->playCollectBubbleAnim({100.f, 300.f}, {100.f, 1100.f}, 1001, 0.f, 1);
    // 800 points would take 0.8 s, but the cap makes it 0.5 s. With the wait of 0.05 s the landing
    // is due at 0.55 s, between the checks at 0.53 and 0.58 s; without the cap it would come at
    // 0.85 s.
    game.advance(0.53);
    EXPECT_EQ(arrivals.size(), 1u);
    game.advance(0.05);
    EXPECT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(played("audio/starAdd1.mp3"), 1u);
}

TEST_F(EffectsTest, ASquirrelSwingsTowardTheMiddleOfTheBoard)
{
    const Vec2 from{360.f, 600.f};
    // Both flights start and end at x = 360 and differ in column, 4 or 5, so a sideways shift can
    // only come from the swing. Column 4 swings right and column 5 left, each by more than 20
    // points after 0.4 s.
    factory->playCollectSquirrelAnim(from, {360.f, 1200.f}, 52, 4, 0);
    factory->playCollectSquirrelAnim(from, {360.f, 1200.f}, 52, 5, 1);
    ASSERT_EQ(effects()->getChildrenCount(), 2u);
    Node* leftColumn = effects()->getChildren()[0].get();
    Node* rightColumn = effects()->getChildren()[1].get();
    game.advance(0.4);
    EXPECT_GT(leftColumn->getPositionX(), from.x + 20.f);
    EXPECT_LT(rightColumn->getPositionX(), from.x - 20.f);
    // The target is 600 points above the start, yet the path first dips below it.
    EXPECT_LT(leftColumn->getPositionY(), from.y);
    game.advance(0.45);
    EXPECT_EQ(arrivals, (std::vector<int>{52, 52}));
}

TEST_F(EffectsTest, AFlightCutShortByAScreenSwitchNeverArrives)
{
    factory->playCollectEggAnim({100.f, 300.f}, {600.f, 1200.f}, 0.8f, 54, 0);
    game.advance(0.3);
    // The scene changes while the egg is still in the air. The report of its arrival has to go
    // with the flight, or a target would be counted after the board was left.
    scenes().gotoScene(kSceneHome);
    game.advance(1.0);
    EXPECT_TRUE(arrivals.empty());
}

TEST_F(EffectsTest, ManyLinesShowTheLastPraiseWithItsSoundAndTheBiggestScore)
{
    // Seven lines are beyond the last praise, so they take the one for five, effect_5. With
    // several lines the score picture is named by the score alone, so colour 3 doesn't appear in
    // score_6.
    factory->showScoreEffect(2000, 7, 3, true, {360.f, 700.f});
    Node* effect = onlyEffect();
    ASSERT_NE(effect, nullptr);
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    const auto* praise = dynamic_cast<Sprite*>(effect->getChildByName("lang1"));
    const auto* score = dynamic_cast<Sprite*>(effect->getChildByName("score"));
    ASSERT_NE(praise, nullptr);
    ASSERT_NE(score, nullptr);
    EXPECT_TRUE(praise->isFrameDisplayed(frames.getSpriteFrameByName("img/game_effect/effect_5.png")));
    EXPECT_TRUE(score->isFrameDisplayed(frames.getSpriteFrameByName("img/game_effect/score_6.png")));
    EXPECT_TRUE(score->isVisible());
    EXPECT_EQ(played("audio/effectAmazing.mp3"), 1u);
    game.advance(0.3);
    game.drawFrames(1);
    game.screenshot("praise_amazing");
    game.advance(1.5);
    EXPECT_EQ(effects()->getChildrenCount(), 0u);
}

TEST_F(EffectsTest, EachLineCountHasItsPraiseSound)
{
    const char* sounds[] = {"audio/effectGood.mp3", "audio/effectGreat.mp3", "audio/effectPerfect.mp3",
                            "audio/effectAmazing.mp3"};
    for (int lines = 2; lines <= 5; ++lines) {
        factory->showScoreEffect(0, lines, 1, false, {360.f, 700.f});
        EXPECT_EQ(played(sounds[lines - 2]), 1u) << lines;
        // No time passes between the rounds, so the earlier effects are still on the layer and the
        // newest one is the last child. Its score node exists even when no score is to be shown;
        // it is only hidden.
        const Node* score = effects()->getChildren().back()->getChildByName("score");
        ASSERT_NE(score, nullptr);
        EXPECT_FALSE(score->isVisible()) << lines;
    }
}

TEST_F(EffectsTest, OneLineShowsTheScoreInThePiecesColourAndNothingWithoutIt)
{
    // One line has no praise, so without its score there is nothing to show: no node is added and
    // no sound is played.
    factory->showScoreEffect(100, 1, 6, false, {360.f, 700.f});
    EXPECT_EQ(effects()->getChildrenCount(), 0u);
    EXPECT_TRUE(game.sounds().empty());

    factory->showScoreEffect(100, 1, 6, true, {0.f, 700.f});
    Node* effect = onlyEffect();
    ASSERT_NE(effect, nullptr);
    const auto* score = dynamic_cast<Sprite*>(effect->getChildByName("score"));
    ASSERT_NE(score, nullptr);
    // For a single line the picture's name ends in the piece's colour, here 6.
    EXPECT_TRUE(score->isFrameDisplayed(
        SpriteFrameCache::getInstance().getSpriteFrameByName("img/game_effect/score_1_6.png")));
    // Moved in from the left edge: half its width and 10 points more.
    EXPECT_FLOAT_EQ(effect->getPositionX(), score->getContentSize().width / 2 + 10.f);
    // Only x is corrected. A picture 100 points wide asked for at x = 0 would stand at x = 60,
    // still at the height it was given.
    EXPECT_FLOAT_EQ(effect->getPositionY(), 700.f);
    game.advance(0.2);
    game.drawFrames(1);
    game.screenshot("score_one_line");
}

// Runs on the plain game fixture, so there is no effect layer to add to. Three lines would
// otherwise play their praise, so the empty sound list shows that the call gives up before its
// sound, not just before its nodes.
TEST_F(GameTest, WithoutTheMainSceneTheEffectsDoNothing)
{
    AnimationFactory::getInstance()->showScoreEffect(600, 3, 2, true, {360.f, 700.f});
    AnimationFactory::getInstance()->playCollectEggAnim({0.f, 0.f}, {10.f, 10.f}, 1.f, 54, 0);
    EXPECT_TRUE(game.sounds().empty());
}

} // namespace
} // namespace korvane::test
