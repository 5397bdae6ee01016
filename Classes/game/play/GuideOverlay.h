// GuideOverlay: the tutorial's guide on the play screen, a dark ToturialLayer with one
// window around the tray's middle piece and one around the board squares the current step
// aims at, and a hand that shows the drag from the one to the other. The tray shows it
// whenever its piece is back at rest (re-aimed, a moment later, when the step changed),
// hides it at a drop, and removes it when the tutorial ends.
//
// The play screen owns it. The overlay is a child of the screen while it exists, and its
// timer runs on the screen, under its own key, and re-aims through the screen's
// GameLayerBase::nextGuideView, which a screen may override.
#pragma once

class GameLayerBase;
class ToturialLayer;

class GuideOverlay {
public:
    static constexpr float kAimDelay = 0.1f;
    static constexpr int kZ = 100;

    explicit GuideOverlay(GameLayerBase& screen) : mScreen(screen) {}
    GuideOverlay(const GuideOverlay&) = delete;
    GuideOverlay& operator=(const GuideOverlay&) = delete;

    void show();
    // Aims the windows at the current step's piece and squares, and shows them.
    void aim();
    void hide();
    void remove();

    [[nodiscard]] ToturialLayer* view() const { return mView; }

private:
    GameLayerBase& mScreen;
    ToturialLayer* mView = nullptr; // a child of the screen while it exists
};
