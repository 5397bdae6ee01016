// The game's own interval actions: a text counting between two numbers, a bar or timer
// driven towards a percentage with laps past 100, and a node turning round a circle.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "GameTest.h"
#include "core/RefPtr.h"
#include "framework/ui/ActionProgressBy.h"
#include "framework/ui/ActionTextFromTo.h"
#include "framework/ui/CircleBy.h"
#include "render/ProgressTimer.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "scene/Scene.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "text/LabelBMFont.h"
#include "widgets/LoadingBar.h"
#include "widgets/Text.h"
#include "widgets/TextBMFont.h"

using namespace k2d;

namespace korvane::test {
namespace {

constexpr const char* kFont = "atlas/power_num.fnt";
constexpr const char* kDigitMap = "atlas/sz_level_0.png";

// Drives the action by hand, without a scene or frames: t is the share of the duration that has
// passed, from 0 to 1. The target must be a Text, a TextBMFont or a TextNode, because the last
// cast is used unchecked.
std::string counted(ActionTextFromTo* action, Node* target, float t)
{
    // Holds the action for the length of the call. It is never run by a node here, so nothing else
    // in this function keeps it.
    const RefPtr<ActionTextFromTo> keep(action);
    action->startWithTarget(target);
    action->update(t);
    if (auto* text = dynamic_cast<Text*>(target))
        return text->getString();
    if (auto* font = dynamic_cast<TextBMFont*>(target))
        return font->getString();
    return dynamic_cast<TextNode*>(target)->getString();
}

TEST_F(GameTest, ACountShowsThePrefixAndTheWholeNumberReachedSoFar)
{
    struct Step {
        int from, to;
        const char* prefix;
        float t;
        const char* shown;
    };
    // The number is cut off, not rounded: from 10 to 0 at 0.55 the count stands at 4.5 and shows
    // 4, and 999.9 shows 999. The end value thus appears only when the action is really over.
    const Step steps[] = {
        {0, 10, "x", 0.f, "x0"}, {0, 10, "x", 0.5f, "x5"}, {0, 10, "x", 1.f, "x10"},
        {0, 10, "", 0.5f, "5"},  {10, 0, "", 0.55f, "4"},  {0, 1000, "", 0.9999f, "999"},
    };
    // One label serves all the steps, so each start must overwrite what the previous step left.
    const RefPtr<TextBMFont> label = TextBMFont::create("", kFont);
    for (const Step& step : steps) {
        EXPECT_EQ(counted(ActionTextFromTo::create(1.f, step.from, step.to, step.prefix), label, step.t),
                  step.shown)
            << step.from << " to " << step.to << " at " << step.t;
    }
}

TEST_F(GameTest, ACountWritesIntoEveryKindOfTextAndRunsBackwardsWhenReversed)
{
    const RefPtr<Node> texts[] = {Text::create("", "Lato Black", 30.f), TextBMFont::create("", kFont),
                                  LabelBMFont::create("", kFont),
                                  LabelAtlas::create("", kDigitMap, 16, 20, '0')};
    for (const RefPtr<Node>& text : texts)
        EXPECT_EQ(counted(ActionTextFromTo::create(1.f, 3, 7, "+"), text, 1.f), "+7")
            << text->getDescription();

    const RefPtr<ActionTextFromTo> forward = ActionTextFromTo::create(1.f, 3, 7, "");
    // Reversing swaps the two ends, so at t = 1 the backward count shows 3 while the copy shows 7.
    // Both come back as a general action type, hence the casts.
    auto* backward = dynamic_cast<ActionTextFromTo*>(forward->reverse());
    auto* copy = dynamic_cast<ActionTextFromTo*>(forward->clone());
    ASSERT_NE(backward, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(counted(backward, texts[1], 1.f), "3");
    EXPECT_EQ(counted(copy, texts[1], 1.f), "7");

    // Any other text is left alone: a system-font label keeps its own.
    const RefPtr<Label> system = Label::createWithSystemFont("kept", "Lato Black", 30.f);
    const RefPtr<ActionTextFromTo> onSystem = ActionTextFromTo::create(1.f, 0, 5, "");
    onSystem->startWithTarget(system);
    onSystem->update(1.f);
    EXPECT_EQ(system->getString(), "kept");
}

class ProgressByTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The frames have to be in the cache before the next line asks for one by its name.
        SpriteFrameCache::getInstance().ensureSpriteFramesWithFile("textures/loading.plist");
        timer = ProgressTimer::create(Sprite::createWithSpriteFrameName("img/load/progress_f.png"));
        game.scene()->addChild(timer);
    }

    ProgressTimer* timer = nullptr;
};

TEST_F(ProgressByTest, ARunPast100WrapsAndReportsEachLapOnce)
{
    timer->setPercentage(80.f);
    std::vector<int> laps;
    // The second argument is the percentage to reach, not an amount to add: from 80 the run covers
    // 170. After 0.3 s it stands near 131, past 100 once, which reports lap 0. Passing 200 reports
    // lap 1, and 250 ends as 50; adding 250 to 80 would have ended at 30.
    timer->runAction(ActionProgressBy::create(1.f, 250.f, [&laps](int lap) { laps.push_back(lap); }));
    game.advance(0.3);
    EXPECT_EQ(laps, std::vector<int>{0});
    game.advance(0.8);
    EXPECT_EQ(laps, (std::vector<int>{0, 1}));
    EXPECT_FLOAT_EQ(timer->getPercentage(), 50.f);
}

TEST_F(ProgressByTest, ARunEndingOnAWholeLapShowsAFullBar)
{
    const RefPtr<LoadingBar> bar = LoadingBar::create();
    game.scene()->addChild(bar);
    // Both targets are whole laps, where a plain remainder would give 0 and show an empty bar. The
    // lap that ends there is still reported: 80 to 200 gives lap 0 at 100 and lap 1 at 200.
    const struct {
        float from;
        float to;
        std::vector<int> laps;
    } cases[] = {
        {40.f, 100.f, {0}},
        {80.f, 200.f, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        // The null entry stands for the loading bar, so the same checks run on both kinds of
        // target. It needs the cast because the list must hold a single type.
        for (ProgressTimer* shown : {timer, static_cast<ProgressTimer*>(nullptr)}) {
            // The callback writes into this list by reference. The run of 0.5 s is over within the
            // 0.6 s below, so it cannot be called after the list is gone.
            std::vector<int> laps;
            const auto onLap = [&laps](int lap) { laps.push_back(lap); };
            if (shown) {
                timer->setPercentage(c.from);
                timer->runAction(ActionProgressBy::create(0.5f, c.to, onLap));
            } else {
                bar->setPercent(c.from);
                bar->runAction(ActionProgressBy::create(0.5f, c.to, onLap));
            }
            game.advance(0.6);
            EXPECT_FLOAT_EQ(shown ? timer->getPercentage() : bar->getPercent(), 100.f);
            EXPECT_EQ(laps, c.laps);
        }
    }
}

TEST_F(ProgressByTest, ARunStartsWhereTheTimerOrBarStands)
{
    timer->setPercentage(30.f);
    // Going down works as well: from 30 to 0 the halfway point is 15. The lap callback may be
    // null.
    const RefPtr<ActionProgressBy> run = ActionProgressBy::create(1.f, 0.f, nullptr);
    run->startWithTarget(timer);
    run->update(0.5f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 15.f);

    const RefPtr<LoadingBar> bar = LoadingBar::create();
    bar->setPercent(60.f);
    // Copied after the first run has started, yet it must read its start from the bar: halfway
    // from 60 to 0 is 30. If the timer's start of 30 were carried along, the bar would show 15.
    const RefPtr<Action> copy = run->clone();
    copy->startWithTarget(bar);
    copy->update(0.5f);
    EXPECT_FLOAT_EQ(bar->getPercent(), 30.f);
    // This action has no reverse, so a caller must check the result before using it.
    EXPECT_EQ(run->reverse(), nullptr);
}

TEST_F(GameTest, ACircleTurnsClockwiseFromTheTopOneStepEachFrame)
{
    Node* node = Node::create();
    game.scene()->addChild(node);
    const Vec2 centre{300.f, 400.f};
    // With radius 100 the top of the circle is (300, 500). Clockwise from there the quarter lies
    // at (400, 400) and the half at (300, 300); turning the other way would put the quarter at x =
    // 200.
    node->runAction(CircleBy::create(1.f, centre, 100.f, 0.f));
    // A quarter of the nominal frames: a quarter turn, to the right of the centre.
    game.frames(15);
    EXPECT_NEAR(node->getPositionX(), 400.f, 0.5f);
    EXPECT_NEAR(node->getPositionY(), 400.f, 0.5f);
    game.frames(15);
    EXPECT_NEAR(node->getPositionX(), 300.f, 0.5f);
    EXPECT_NEAR(node->getPositionY(), 300.f, 0.5f);
}

} // namespace
} // namespace korvane::test
