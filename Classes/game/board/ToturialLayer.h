// ToturialLayer: the overlay of the first game's tutorial. It darkens the screen except
// for windows cut through a stencil (the tray piece and the board cells where it
// belongs), lights them, and loops a hand from one window to the other. A touch inside
// the first window reaches the tray below; any other touch is absorbed.
//
// The play screen owns it: creates it, aims its windows per step, hides and removes it.
#pragma once

#include "core/Geometry.h"
#include "core/RefPtr.h"
#include "scene/Node.h"

namespace k2d {
class EventListener;
class LayerColor;
class Scale9Sprite;
class Sprite;
} // namespace k2d

class ClippingNodeEx;

class ToturialLayer : public k2d::Node {
public:
    static ToturialLayer* create();
    bool init();
    ~ToturialLayer() override;

    virtual int getCurStep() { return mCurStep; }
    virtual void setCurStep(int step) { mCurStep = step; }
    virtual bool getFinish() { return mFinish; }
    virtual void setFinish(bool finish) { mFinish = finish; }

    void doTouchMoveing(const k2d::Rect& from, const k2d::Rect& to);
    void doTouchMoveing(const k2d::Vec3& from, const k2d::Vec3& to);
    void rePlayHand();
    void doTouchPos(const k2d::Rect& window);
    void doTouchPos(const k2d::Vec3& window);
    void doShowPos(const k2d::Rect& window);
    void doShowPos(const k2d::Vec2& centre, float radius, float startRadius);
    void showHandTouch(const k2d::Vec2& pos);
    void showHandMoveing(const k2d::Vec2& from, const k2d::Vec2& to);
    void hideHandMoveing();
    void clear();

    void onEnter() override;
    void onExit() override;

    [[nodiscard]] const k2d::Rect& firstWindow() const { return mFirstWindow; }
    [[nodiscard]] k2d::Sprite* getHand() const { return mHand; }
    [[nodiscard]] ClippingNodeEx* getClip() const { return mClip; }

public:
    ToturialLayer() = default;

private:
    // A world rectangle in the stencil's space.
    [[nodiscard]] k2d::Rect toClip(const k2d::Rect& world) const;
    void cutRect(const k2d::Rect& world);
    void cutCircle(const k2d::Vec3& world);
    void showLight(k2d::Scale9Sprite* light, const k2d::Rect& world);

    int mCurStep = -1;
    bool mFinish = false;
    k2d::Rect mFirstWindow;
    k2d::Rect mSecondWindow;
    k2d::Sprite* mHand = nullptr;
    ClippingNodeEx* mClip = nullptr;
    k2d::LayerColor* mDark = nullptr;
    k2d::Scale9Sprite* mLight1 = nullptr;
    k2d::Scale9Sprite* mLight2 = nullptr;
    k2d::RefPtr<k2d::EventListener> mListener;
};
