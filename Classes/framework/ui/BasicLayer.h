// BasicLayer: the base of every full-window screen and, through BasicDialog, of every
// pop-up. It makes the node a modal touch target the size of the window, fits the
// standard layout parts to the screen and to the banner's space ("bg", "TRoot",
// "BRoot"), offers the game background and the dark mask behind pop-ups, ignores clicks
// while a piece is held, and carries the shared reward animations: the pop-in and shine
// of a video-offer button, the refresh of a counter, and the flight of reward tokens
// into it.
//
// It sits between BasicNode and the screens; it reaches the main scene (touch gate,
// effect layer) and the screen adaptation through the scene manager.
#pragma once

#include <functional>
#include <string>

#include "framework/ui/BasicNode.h"

namespace k2d {
class Scale9Sprite;
class Sprite;
} // namespace k2d

class BasicLayer : public BasicNode {
public:
    ~BasicLayer() override = 0;

    // Node set-up at the window's size; the subclass's init calls it first.
    bool init();

    // Ignored while a piece is held on the board; otherwise sound, then onBtnClicked.
    void onBtnPreClicked(k2d::Node* sender) override;
    void onExit() override;

    // Whether the dialog manager's back-key steps may close it.
    virtual bool getCloseWithKeyBoard() { return mCloseWithKeyBoard; }
    virtual void setCloseWithKeyBoard(bool on) { mCloseWithKeyBoard = on; }

    // A video offer's entrance: the button pops in, pulses and shines; `other` fades in.
    virtual void runAdmobLoopAnim(k2d::Node* button, k2d::Node* other);
    // The counter (a bitmap-font text) shows the rotate powers; `animate` pulses it with
    // the collect sound.
    virtual void toRefreshRotate(k2d::Node* countText, bool animate);
    // A shine that sweeps across the node inside a stencil of `stencilFrame`; null, with
    // nothing added, when either frame is missing.
    virtual k2d::Sprite* createSlashOnNode(k2d::Node* node, const std::string& stencilFrame,
                                           const std::string& shineFrame, float sweepTime, float fadeTime,
                                           bool loop, float endDelay, float startDelay, bool useSize,
                                           const k2d::Size& stencilSize, float shineScale, float yOffset);
    // Ten reward tokens fly from the middle of the window into the counter's icon while
    // the touch gate is shut; the counter climbs by n as they land and ends on the stored
    // rotate powers; then the gate opens and `done` runs. The gate also opens when the
    // layer leaves the scene first.
    virtual void toClaimCoin(k2d::Node* target, k2d::Node* icon, k2d::Node* countText, int n,
                             const std::function<void()>& done);
    // One landing: the counter adds k, the container bounces, a light flashes on the icon.
    virtual void toAddCoin(k2d::Node* target, k2d::Node* icon, k2d::Node* countText, int k);
    virtual void toRefreshCoin(k2d::Node* countText, bool animate);

    void adapterBg();
    void adapterTRoot();
    void adapterBRoot();
    // The game's background picture, centred and scaled to fill the window, at z.
    k2d::Sprite* createViewBg(int z);
    // The full-window dark mask behind the layout (z -1), named "bg_black_mask".
    k2d::Scale9Sprite* createMaskBg();

    // The text of a bitmap-font counter, and its number (0 when it shows none).
    static void setCountText(k2d::Node* countText, const std::string& text);
    static int countOf(k2d::Node* countText);

protected:
    BasicLayer();

    bool mCloseWithKeyBoard = true;

private:
    void holdTouchGate();
    void releaseTouchGate();

    bool mHoldsTouchGate = false;
};
