#include "game/play/GuideOverlay.h"

#include <array>
#include <vector>

#include "game/board/BoardGeometry.h"
#include "game/board/Cell.h"
#include "game/board/GameBoardBase.h"
#include "game/board/GameLayerData.h"
#include "game/board/ToturialLayer.h"
#include "game/board/TouchBoard.h"
#include "game/play/GameLayerBase.h"

using namespace k2d;

namespace {

constexpr const char* kKeyAim = "_toturial_next_";

// The tutorial's guide windows: the board square each step aims at, the size of the
// hole cut around it and how far its centre moves from the square's centre (step 2 aims
// at the corner between four squares); and the hole around the tray's middle piece.
struct GuideStep {
    int row;
    int col;
    Size hole;
    Vec2 shift;
};
constexpr float kCorner = board_geometry::kSquareCentre;
constexpr std::array<GuideStep, 3> kGuideSteps{{
    {4, 5, {238.f, 108.f}, {0.f, 0.f}},
    {4, 4, {108.f, 238.f}, {0.f, 0.f}},
    {4, 4, {168.f, 168.f}, {kCorner, kCorner}},
}};
constexpr Size kGuideTrayHole{168.f, 168.f};
constexpr int kGuideTraySlot = 1;

GameLayerData* registry()
{
    return GameLayerData::getIntance();
}

// Whether the tray or the piece the guide points at is still on its way to rest, or held.
bool stillMoving(const TouchBoard& tray)
{
    if (GameLayerData::GameTouching)
        return true;
    const std::vector<Cell*> pieces = tray.getAllCellsVec();
    const Cell* piece = kGuideTraySlot < static_cast<int>(pieces.size()) ? pieces[kGuideTraySlot] : nullptr;
    return tray.getNumberOfRunningActions() > 0 || (piece && piece->getNumberOfRunningActions() > 0);
}

Rect rectAround(Vec2 centre, Size size)
{
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

} // namespace

void GuideOverlay::show()
{
    if (mView) {
        mView->setFinish(true);
        mView->setVisible(false);
    } else {
        mView = ToturialLayer::create();
        if (!mView)
            return;
        mView->setVisible(false);
        mScreen.addChild(mView, kZ);
    }
    if (mView->getCurStep() == registry()->getTutorialStep()) {
        mView->setVisible(true);
        mView->rePlayHand();
        return;
    }
    mScreen.scheduleOnce([this](float dt) { mScreen.nextGuideView(dt); }, kAimDelay, kKeyAim);
}

void GuideOverlay::aim()
{
    TouchBoard* tray = registry()->getCurTouchBoard();
    GameBoardBase* board = registry()->getCurGameBoard();
    if (!tray || !board || !mView)
        return;
    const int step = registry()->getTutorialStep();
    if (step < 0 || step >= static_cast<int>(kGuideSteps.size()))
        return;
    // The windows are cut where the piece will rest: aimed while the tray still flies in
    // (a touch in the screen's first moments shows the guide), while a finger holds the
    // piece or while it flies home, the first window would stay where the piece was, and
    // the piece could never be picked up again.
    if (stillMoving(*tray)) {
        mScreen.scheduleOnce([this](float dt) { mScreen.nextGuideView(dt); }, kAimDelay, kKeyAim);
        return;
    }
    const GuideStep& guide = kGuideSteps[static_cast<size_t>(step)];
    const Vec2 square = GameBoardBase::getPositionByRowCol(guide.row, guide.col) + guide.shift;
    const Rect target = rectAround(board->convertToWorldSpace(square), guide.hole);
    const Rect piece = rectAround(tray->getNextCellsIdx(kGuideTraySlot), kGuideTrayHole);
    mView->setCurStep(step);
    mView->setVisible(true);
    mView->doTouchMoveing(piece, target);
}

void GuideOverlay::hide()
{
    // An aim still waiting for the piece to rest would show the overlay again after the drop.
    mScreen.unschedule(kKeyAim);
    if (!mView)
        return;
    mView->setFinish(true);
    mView->setVisible(false);
}

void GuideOverlay::remove()
{
    mScreen.unschedule(kKeyAim);
    if (!mView)
        return;
    mView->removeFromParent();
    mView = nullptr;
}
