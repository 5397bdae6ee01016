// Timeline: the animation of a `.csb` layout, run as an action on a node built from the
// same layout. Its tracks move, scale, turn, fade, show and hide the nodes they name by
// path, and swap pictures, key by key with easing (see LayoutSpec.h for the data).
//
// It plays a frame range, or a named animation ("in", "loop"), once or looping. Reaching
// the end of the range calls the last-frame callback (each lap when looping); a call
// added for a frame (addOnceFrameCallFunc) runs the first time the playhead reaches that
// frame and is then forgotten. A timeline stays with its node when it stops, so it can
// be played again later, also from inside its own callbacks.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actions/Action.h"
#include "layout/LayoutSpec.h"

namespace k2d {

class Timeline : public Action {
public:
    using Callback = std::function<void()>;

    static Timeline* create(std::shared_ptr<const LayoutSpec> layout);
    bool init(std::shared_ptr<const LayoutSpec> layout);

    // --- playing ---
    void gotoFrameAndPlay(int startFrame, bool loop);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    void gotoFrameAndPlay(int startFrame, int endFrame, int currentFrame, bool loop);
    // Shows a frame and holds it.
    void gotoFrameAndPause(int frame);
    // Plays a named animation; an unknown name plays nothing (logged).
    void play(const std::string& animationName, bool loop);
    [[nodiscard]] bool isAnimationInfoExists(const std::string& animationName) const;
    void pause() { playing_ = false; }
    void resume() { playing_ = true; }
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] bool isLooping() const { return loop_; }
    // Frames advance at the layout's rate times this.
    void setTimeSpeed(float speed) { speed_ = speed; }

    [[nodiscard]] int getCurrentFrame() const { return static_cast<int>(frame_); }
    void setCurrentFrame(int frame);
    [[nodiscard]] int getStartFrame() const { return start_; }
    [[nodiscard]] int getEndFrame() const { return end_; }
    [[nodiscard]] int getDuration() const { return layout_->timeline.duration; }

    // --- callbacks ---
    void setLastFrameCallFunc(Callback callback) { lastFrame_ = std::move(callback); }
    void clearLastFrameCallFunc() { lastFrame_ = nullptr; }
    void addOnceFrameCallFunc(int frame, Callback callback);

    // --- action ---
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    // Never done: an idle timeline waits on its node to be played again.
    [[nodiscard]] bool isDone() const override { return false; }
    [[nodiscard]] Timeline* clone() const override;

private:
    struct Binding {
        const Track* track = nullptr;
        RefPtr<Node> node;
    };

    void start(int startFrame, int endFrame, int currentFrame, bool loop);
    void apply(float frame);
    // Runs the once-calls for the whole frames in (from, to], and `to` itself at the start.
    void fireOnceCalls(float from, float to, bool inclusive);

    std::shared_ptr<const LayoutSpec> layout_;
    std::vector<Binding> bindings_;
    Callback lastFrame_;
    std::multimap<int, Callback> onceCalls_;
    float frame_ = 0.f;
    int start_ = 0;
    int end_ = 0;
    float speed_ = 1.f;
    bool playing_ = false;
    bool loop_ = false;
    bool freshStart_ = false;
    // Changes whenever a play starts, so a callback that restarts the timeline is noticed.
    unsigned generation_ = 0;
};

} // namespace k2d
