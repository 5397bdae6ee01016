/*
 * Plays the keyed tracks of a layout on the nodes below a target. Starting on a target resolves
 * each track's path to a node once; after that a playhead, counted in fractional frames, is moved
 * by step() or set directly, and apply() writes the values for that frame to the bound nodes.
 * Callbacks run in the middle of a step and may replay, pause or stop the timeline, so step()
 * compares a generation counter and the play state after them before it goes on.
 */
#include "layout/Timeline.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/Log.h"
#include "render/Sprite.h"
#include "scene/Node.h"
#include "widgets/ImageView.h"

namespace k2d {

namespace {

// The key whose segment holds `frame`: the last key at or before it (the first key
// before the first frame).
size_t segmentOf(const std::vector<Keyframe>& keys, float frame)
{
    // Needs keys sorted by frame. With keys at 0, 10 and 20, frame 10 gives index 1 and frame 25
    // gives index 2.
    const auto after = std::upper_bound(keys.begin(), keys.end(), frame, [](float f, const Keyframe& k) {
        return f < static_cast<float>(k.frame);
    });
    return after == keys.begin() ? 0 : static_cast<size_t>(after - keys.begin()) - 1;
}

Vec2 valueAt(const std::vector<Keyframe>& keys, size_t i, float frame)
{
    // The last key's value holds after it, and the first key's value holds before it, so nothing
    // is extrapolated.
    if (i + 1 >= keys.size() || frame <= static_cast<float>(keys[i].frame))
        return keys[i].value;
    const Keyframe& a = keys[i];
    const Keyframe& b = keys[i + 1];
    // The divisor is above zero: segmentOf picked the last key at or before the frame, so b lies
    // beyond it. Between keys 10 and 20, frame 15 gives t = 0.5, which the easing of the earlier
    // key then shapes.
    const float t = (frame - static_cast<float>(a.frame)) / static_cast<float>(b.frame - a.frame);
    return Vec2::lerp(a.value, b.value, a.ease.apply(std::clamp(t, 0.f, 1.f)));
}

void showPicture(Node& node, const std::string& name)
{
    // Nodes of other kinds are left as they are.
    if (auto* image = dynamic_cast<ImageView*>(&node))
        image->loadTexture(name, Widget::TextureResType::Plist);
    else if (auto* sprite = dynamic_cast<Sprite*>(&node))
        sprite->setSpriteFrame(name);
}

// An empty segment names an unnamed child, such as a scroll view's inner container.
Node* childNamed(const Node& parent, std::string_view name)
{
    // Among children of the same name, the first in child order wins.
    for (const auto& child : parent.getChildren()) {
        if (child->getName() == name)
            return child.get();
    }
    return nullptr;
}

Node* nodeAtPath(Node* root, const std::string& path)
{
    if (path.empty())
        return root;
    Node* node = root;
    size_t begin = 0;
    // The bound includes path.size() so that a trailing slash yields one more, empty segment:
    // "list/" goes to "list" and then to its first unnamed child. A segment without a match ends
    // the walk with null.
    while (node && begin <= path.size()) {
        const size_t end = std::min(path.find('/', begin), path.size());
        node = childNamed(*node, std::string_view(path).substr(begin, end - begin));
        begin = end + 1;
    }
    return node;
}

} // namespace

Timeline* Timeline::create(std::shared_ptr<const LayoutSpec> layout)
{
    return makeNode<Timeline>(std::move(layout));
}

bool Timeline::init(std::shared_ptr<const LayoutSpec> layout)
{
    if (!layout)
        return false;
    layout_ = std::move(layout);
    // Until a range is played, it spans the whole timeline.
    end_ = layout_->timeline.duration;
    return true;
}

void Timeline::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    bindings_.clear();
    for (const Track& track : layout_->timeline.tracks) {
        // A track whose path finds no node is skipped. The stored track pointer stays valid
        // because layout_ shares ownership of the spec.
        if (Node* node = nodeAtPath(target, track.path))
            bindings_.push_back({&track, node});
    }
    // Shows the frame that was chosen while there was no target to apply it to.
    apply(frame_);
}

void Timeline::stop()
{
    // Lets go of the bound nodes. The playhead, range and callbacks stay, ready for a later start.
    bindings_.clear();
    playing_ = false;
    Action::stop();
}

void Timeline::apply(float frame)
{
    for (const Binding& binding : bindings_) {
        const std::vector<Keyframe>& keys = binding.track->keys;
        const size_t i = segmentOf(keys, frame);
        Node& node = *binding.node;
        switch (binding.track->property) {
        case TimelineProperty::Position:
            node.setPosition(valueAt(keys, i, frame));
            break;
        case TimelineProperty::Scale: {
            const Vec2 scale = valueAt(keys, i, frame);
            node.setScale(scale.x, scale.y);
            break;
        }
        case TimelineProperty::Rotation:
            node.setRotation(valueAt(keys, i, frame).x);
            break;
        case TimelineProperty::Opacity:
            // Clamped before the cast, since an easing curve may overshoot and a uint8_t would
            // wrap.
            node.setOpacity(
                static_cast<uint8_t>(std::lround(std::clamp(valueAt(keys, i, frame).x, 0.f, 255.f))));
            break;
        case TimelineProperty::Visible:
            // Visibility and pictures cannot be blended, so they hold the segment's key until the
            // next one is reached.
            node.setVisible(keys[i].flag);
            break;
        case TimelineProperty::Frame:
            showPicture(node, keys[i].name);
            break;
        }
    }
}

void Timeline::start(int startFrame, int endFrame, int currentFrame, bool loop)
{
    const int duration = layout_->timeline.duration;
    // Order matters, as each clamp uses the result of the one before. With a duration of 60, a
    // request for start 50, end 20, current 5 becomes 50, 50, 50.
    start_ = std::clamp(startFrame, 0, duration);
    end_ = std::clamp(endFrame, start_, duration);
    frame_ = static_cast<float>(std::clamp(currentFrame, start_, end_));
    loop_ = loop;
    playing_ = true;
    // Makes the next step count the starting frame itself as reached, so a once-call added for it
    // still runs.
    freshStart_ = true;
    ++generation_;
    if (target_)
        apply(frame_);
}

void Timeline::gotoFrameAndPlay(int startFrame, bool loop)
{
    start(startFrame, layout_->timeline.duration, startFrame, loop);
}

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop)
{
    start(startFrame, endFrame, startFrame, loop);
}

void Timeline::gotoFrameAndPlay(int startFrame, int endFrame, int currentFrame, bool loop)
{
    start(startFrame, endFrame, currentFrame, loop);
}

void Timeline::gotoFrameAndPause(int frame)
{
    // Clamped to the whole duration and not to the played range, which stays as it was.
    frame_ = static_cast<float>(std::clamp(frame, 0, layout_->timeline.duration));
    playing_ = false;
    ++generation_;
    if (target_)
        apply(frame_);
}

void Timeline::setCurrentFrame(int frame)
{
    frame_ = static_cast<float>(std::clamp(frame, start_, end_));
    if (target_)
        apply(frame_);
}

bool Timeline::isAnimationInfoExists(const std::string& animationName) const
{
    const auto& animations = layout_->timeline.animations;
    return std::any_of(animations.begin(), animations.end(),
                       [&](const AnimationRange& a) { return a.name == animationName; });
}

void Timeline::play(const std::string& animationName, bool loop)
{
    // If two ranges share a name, the first is played.
    for (const AnimationRange& range : layout_->timeline.animations) {
        if (range.name == animationName) {
            start(range.start, range.end, range.start, loop);
            return;
        }
    }
    logWarn("layout", "%s has no animation \"%s\"", layout_->fileName.c_str(), animationName.c_str());
}

void Timeline::addOnceFrameCallFunc(int frame, Callback callback)
{
    if (callback)
        onceCalls_.emplace(frame, std::move(callback));
}

void Timeline::fireOnceCalls(float from, float to, bool inclusive)
{
    // Due calls are taken out of the map before any of them runs, because a callback may add
    // further once-calls or restart the timeline. From 4.2 to 6.1 this takes frames 5 and 6; an
    // inclusive run from 4 to 6.1 takes 4 as well.
    std::vector<Callback> due;
    for (auto it = onceCalls_.begin(); it != onceCalls_.end();) {
        const auto f = static_cast<float>(it->first);
        if ((f > from || (inclusive && f >= from)) && f <= to) {
            due.push_back(std::move(it->second));
            it = onceCalls_.erase(it);
        } else {
            ++it;
        }
    }
    const unsigned generation = generation_;
    for (const Callback& call : due) {
        call();
        // A callback started another play or jumped to a frame, so the rest of this batch belongs
        // to a playhead that has been replaced.
        if (generation != generation_)
            return;
    }
}

void Timeline::step(float dt)
{
    if (!playing_ || !target_)
        return;
    // A callback may drop the last outside reference to this timeline; this one keeps it alive
    // until the step returns.
    RefPtr<Timeline> keep(this);
    const unsigned generation = generation_;
    const bool inclusive = freshStart_;
    freshStart_ = false;
    const float from = frame_;
    const float to = frame_ + dt * layout_->timeline.fps * speed_;
    const auto end = static_cast<float>(end_);
    // Landing exactly on the end counts as reaching it. In both cases the once-calls run before
    // the playhead moves and the nodes change.
    if (to < end) {
        fireOnceCalls(from, to, inclusive);
        if (generation != generation_)
            return;
        frame_ = to;
        apply(frame_);
        return;
    }
    fireOnceCalls(from, end, inclusive);
    if (generation != generation_)
        return;
    frame_ = end;
    apply(frame_);
    if (lastFrame_) {
        // Runs a copy, since the callback may replace or clear lastFrame_ while it is executing.
        const Callback callback = lastFrame_;
        callback();
        if (generation != generation_ || !playing_ || !target_)
            return;
    }
    // Cleared after the callback and the generation check, so a replay begun in the callback is
    // not halted here.
    if (!loop_) {
        playing_ = false;
        return;
    }
    const float range = end - static_cast<float>(start_);
    const float over = to - end;
    // Carries the overshoot into the next lap: for the range 10 to 20, reaching 33 leaves 13 over,
    // and the playhead lands on 13. A range of zero length stays on its start, as fmod by zero
    // would give NaN.
    frame_ = static_cast<float>(start_) + (range > 0.f ? std::fmod(over, range) : 0.f);
    // Inclusive, because the new lap reaches the start frame itself.
    fireOnceCalls(static_cast<float>(start_), frame_, true);
    if (generation != generation_)
        return;
    apply(frame_);
}

Timeline* Timeline::clone() const
{
    // The copy shares the layout and takes the speed; range, playhead and callbacks start fresh.
    Timeline* copy = Timeline::create(layout_);
    if (copy)
        copy->speed_ = speed_;
    return copy;
}

} // namespace k2d
