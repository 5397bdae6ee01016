// ActivityHomeCell: one row of the event's level map, a cell of the map's table view. Row
// 0 is the start of the path; row c >= 1 shows levels 2c - 1 and 2c in one of four looks
// (plain or with a picture, mirrored on alternate rows), each with its two level icons,
// the three path pieces leading up, across and on, and the glow of the current level.
// A reused cell is drawn again from its row alone.
#pragma once

#include <map>

#include "widgets/TableViewCell.h"

namespace k2d {
class ImageView;
class Sprite;
} // namespace k2d

class ActivityHomeCell : public k2d::TableViewCell {
public:
    enum CellType : int32_t { kStartRow = 1, kLevelRow = 2 };
    static constexpr const char* kLayout = "ui/home/HomeACT_Cell.csb";
    static constexpr int kStartTag = 1004;
    static constexpr int kNumberTag = 1000;
    static constexpr float kWideBacking = 427.f;
    static constexpr float kShortBacking = 252.f;

    static ActivityHomeCell* create(CellType type, int activityId, int index);
    bool init(const CellType& type, const int& activityId, const int& index);
    ActivityHomeCell() = default;

    [[nodiscard]] virtual CellType getCellType() const { return mCellType; }
    virtual void setCellType(CellType type) { mCellType = type; }

    void refreshUI(const unsigned& currentLevel);
    void refreshCurItemStatus(k2d::Sprite* icon, const int& level, const int& currentLevel,
                              const int& levelCount);
    void forceSetCurrentCellNormalUI();

    [[nodiscard]] k2d::ImageView* getProgress(int i) const;
    [[nodiscard]] k2d::Sprite* getIconOfLevel(int level) const;
    [[nodiscard]] k2d::Node* getOverlay() const { return mOverlay; }
    [[nodiscard]] k2d::Node* getShownPair() const { return mPair; }
    [[nodiscard]] k2d::Node* getHighlight() const { return mHighlight; }

private:
    void setBacking(bool lastPair);

    CellType mCellType = kLevelRow;
    std::map<int, k2d::ImageView*> mProgress; // nodes of the layout
    std::map<int, k2d::Sprite*> mIcons;
    k2d::Node* mRoot = nullptr;
    k2d::Node* mPair = nullptr;
    k2d::Node* mHighlight = nullptr;
    k2d::Node* mOverlay = nullptr;
    int mActivityId = 0;
};
