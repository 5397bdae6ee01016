// TopTargetNode: the row of goal icons of an event level, in four places: the event top
// bar during play (narrow layout: it counts down and marks finished goals), the level's
// start flight (wide layout: the icons pop up mid-screen and fly into the top bar), the
// level-complete dialog (wide, without counts) and the result dialog (wide, each icon
// playing its win or fail in turn). A target shows the square to collect and how many
// are missing; the score goal shows the score to reach.
//
// It only displays: it keeps its own copy of the counters. The top bar and the dialogs
// own it and pass it the new counts; it sits on BasicNode and the goal-node layout.
#pragma once

#include <functional>
#include <map>

#include "activity/ActivityTypes.h"
#include "framework/ui/BasicNode.h"

class TopTargetNode : public BasicNode {
public:
    static constexpr int kWide = 2;
    static constexpr int kNarrow = 1;
    static constexpr const char* kGoalLayout = "ui/activity/ACT_TargetNode.csb";

    static TopTargetNode* create();
    bool init();
    ~TopTargetNode() override;

    void initData() override {}
    void initView() override;

    // Before the bar enters the scene; the goal nodes are built when it does.
    void setData(std::map<int, _GameTopData> targets, int mode);
    void refresh(int key, int count, int goal);
    k2d::Vec2 findIconPos(int key);
    // `done` runs once for every goal node, as it arrives at `to` (a world point).
    void runStart(k2d::Vec2 to, const std::function<void()>& done);
    void runFinish();
    void runEnded(float delay);

    [[nodiscard]] const std::map<int, k2d::Node*>& getIcons() const { return mIcons; }
    [[nodiscard]] const std::map<int, _GameTopData>& getTargets() const { return mTargets; }

    TopTargetNode() = default;

private:
    [[nodiscard]] float spacing() const;

    std::map<int, _GameTopData> mTargets;
    std::map<int, k2d::Node*> mIcons; // children of this node
    int mMode = kNarrow;
    bool mHasScore = false;
};
