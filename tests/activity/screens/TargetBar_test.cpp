// The row of goal icons on its own, in the running game: where the goals stand in each
// layout, a count that never passes its goal, a finished goal that takes no more, a score
// goal that keeps its number, the result icons that come in one after another, a missed
// count clear of its cross, and the goals of a level's start arriving in turn.

#include <gtest/gtest.h>

#include <vector>

#include "../EventFixture.h"
#include "activity/TopTargetNode.h"
#include "widgets/TextBMFont.h"

namespace korvane::test {
namespace {

std::string numberOf(k2d::Node* goal)
{
    auto* num = dynamic_cast<k2d::TextBMFont*>(goal->getChildByName("num"));
    return num ? num->getString() : std::string("(none)");
}

class EventTargetBar : public EventBoardTest {
protected:
    TopTargetNode* bar(std::map<int, _GameTopData> targets, int mode)
    {
        TopTargetNode* node = TopTargetNode::create();
        node->setData(std::move(targets), mode);
        game.scene()->addChild(node);
        node->initView();
        return node;
    }
    // How many goal stars the bar is playing.
    static int stars(TopTargetNode* node)
    {
        return int(node->getChildren().size() - node->getIcons().size());
    }
};

TEST_F(EventTargetBar, GoalsStandCentredAndCountDownWithoutPassingTheGoal)
{
    TopTargetNode* row = bar({{101, {101, 2, 9, 9, 10}}, {1001, {1001, 0, 0, 0, 5}}}, TopTargetNode::kNarrow);
    ASSERT_EQ(row->getIcons().size(), 2u);
    k2d::Node* first = row->getIcons().at(101);
    k2d::Node* second = row->getIcons().at(1001);
    EXPECT_FLOAT_EQ(first->getPositionX(), -70.f);
    EXPECT_FLOAT_EQ(second->getPositionX(), 70.f);
    EXPECT_FLOAT_EQ(second->getScale(), 0.75f);
    EXPECT_EQ(numberOf(first), "1");
    EXPECT_EQ(numberOf(second), "5");

    row->refresh(101, 12, 10);
    EXPECT_EQ(row->getTargets().at(101).collected, 10) << "a count is held at its goal";
    EXPECT_EQ(numberOf(first), "0");
    EXPECT_EQ(stars(row), 1);
    game.advance(0.1);
    EXPECT_FALSE(first->getChildByName("num")->isVisible());
    EXPECT_TRUE(first->getChildByName("finish")->isVisible());

    game.advance(2.0); // the star has burnt out
    const int before = stars(row);
    row->refresh(101, 11, 10);
    EXPECT_EQ(row->getTargets().at(101).collected, 10);
    EXPECT_EQ(stars(row), before) << "a finished goal takes no more";
    row->refresh(7, 1, 3);
    EXPECT_EQ(row->findIconPos(7), k2d::Vec2::ZERO);
    row->removeFromParent();
}

TEST_F(EventTargetBar, AScoreGoalKeepsItsNumberAndResultIconsComeInTurn)
{
    TopTargetNode* score = bar({{0, {0, 0, 3000, 3000, 3000}}}, TopTargetNode::kWide);
    k2d::Node* goal = score->getIcons().at(0);
    EXPECT_FLOAT_EQ(goal->getPositionX(), 0.f);
    k2d::Node* num = goal->getChildByName("num");
    EXPECT_EQ(num->getPosition(), k2d::Vec2(0.f, 5.f));
    EXPECT_FLOAT_EQ(num->getScale(), 0.7f);
    EXPECT_EQ(numberOf(goal), "3000");
    score->runFinish();
    EXPECT_TRUE(num->isVisible());
    score->removeFromParent();

    TopTargetNode* three =
        bar({{3, {3, 1, 2, 2, 2}}, {4, {4, 1, 0, 0, 2}}, {5, {5, 1, 1, 1, 2}}}, TopTargetNode::kWide);
    three->runEnded(1.f / 3.f);
    auto shown = [&] {
        std::vector<bool> v;
        for (const auto& [key, node] : three->getIcons())
            v.push_back(node->isVisible());
        return v;
    };
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    game.advance(0.4);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    game.advance(0.25);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));
    game.advance(0.25);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
    three->removeFromParent();
}

TEST_F(EventTargetBar, GoalsKeepTheLayoutsSizeAndAMissedCountStandsClearOfItsCross)
{
    // A jewel, a cover and the bubble: each missed, one by two figures.
    TopTargetNode* row = bar({{3, {3, 1, 2, 2, 15}}, {101, {101, 2, 0, 0, 4}}, {1001, {1001, 0, 1, 1, 3}}},
                             TopTargetNode::kWide);
    for (const auto& [key, goal] : row->getIcons()) {
        SCOPED_TRACE(key);
        for (const char* name : {"icon", "icon2"})
            EXPECT_FLOAT_EQ(goal->getChildByName(name)->getScale(), 1.f) << name;
    }
    row->runEnded(0.f);
    game.advance(2.0); // every fail animation has played
    for (const auto& [key, goal] : row->getIcons()) {
        SCOPED_TRACE(key);
        k2d::Node* num = goal->getChildByName("num");
        k2d::Node* cross = goal->getChildByName("cross");
        ASSERT_NE(cross, nullptr);
        EXPECT_TRUE(cross->isVisible());
        EXPECT_TRUE(num->isVisible()) << "what was left still shows";
        EXPECT_FLOAT_EQ(num->getPositionX(), 0.f) << "in its own place";
        EXPECT_FALSE(num->getBoundingBox().intersectsRect(cross->getBoundingBox()));
    }
    EXPECT_EQ(numberOf(row->getIcons().at(3)), "13");
    row->removeFromParent();
}

TEST_F(EventTargetBar, StartingGoalsArriveOneAfterAnotherAndSettleSmoothly)
{
    TopTargetNode* row =
        bar({{3, {3, 1, 0, 0, 2}}, {4, {4, 1, 0, 0, 2}}, {5, {5, 1, 0, 0, 2}}}, TopTargetNode::kWide);
    int frame = 0;
    std::vector<int> arrivals; // by frame
    row->runStart(row->convertToWorldSpace({0.f, 300.f}), [&] { arrivals.push_back(frame); });
    k2d::Node* first = row->getIcons().begin()->second;
    for (frame = 1; frame <= 102; ++frame) {
        game.frames(1);
        // The first goal settles from 0.6 to 0.75 between frames 70 and 85, slowly at first:
        // four frames in, it has made less than a tenth of the way.
        if (frame == 74) {
            EXPECT_NEAR(first->getScale(), 0.6115f, 0.004f);
        }
    }
    ASSERT_EQ(arrivals.size(), 3u);
    EXPECT_EQ(arrivals.back() - arrivals.front(), 10) << "the last arrives 1/6 s after the first";
    row->removeFromParent();
}

} // namespace
} // namespace korvane::test
