// HostOverlay: a modal message that the platform's side shows in the game's window, over
// everything, with up to a few buttons; the desktop's stand-in for the dialogs, screens
// and ads that a phone's system draws over the app. It answers once: the index of the
// button pressed, or kTimedOut when a timed message ran out or its scene went away.
//
// A message that puts the game in the background pauses the director and tells the
// application, as a phone does while another activity covers the game, and brings both
// back when it closes. It keeps its own time from the steady clock, because the game's
// clock stands still while it shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "scene/Node.h"

namespace k2d {

struct OverlayMessage {
    std::string text;
    std::vector<std::string> buttons;
    // Above 0: closes by itself after this many seconds.
    float seconds = 0.f;
    bool background = false;
};

class HostOverlay : public Node {
public:
    static constexpr int kTimedOut = -1;
    // Above the game's own layers, its touch gate included.
    static constexpr int kZOrder = 1 << 30;
    using Answer = std::function<void(int button)>;

    // Shows the message over the running scene; false (and no answer) without one.
    static bool show(const OverlayMessage& message, Answer answer);
    static HostOverlay* create(const OverlayMessage& message, Answer answer);

    bool init(const OverlayMessage& message, Answer answer);
    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void onExit() override;

    // Closes it as if `button` was pressed (tests, and the buttons themselves).
    void answer(int button);

private:
    void build();
    void finish(int button);

    OverlayMessage message_;
    Answer answer_;
    std::vector<Rect> buttonBoxes_;
    double shownAt_ = -1.0;
    bool finished_ = false;
    bool paused_ = false;
};

} // namespace k2d
