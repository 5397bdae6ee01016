// LayoutSpec: a `.csb` layout as plain data, after its includes were merged in.
//
// The parser (LayoutParser.h) makes it from the JSON text, the loader (LayoutLoader.h)
// builds node trees and timelines from it, and the checker (LayoutValidator.h) walks it
// to find frames, fonts, sheets and string keys that the packaged tree lacks. It is
// immutable once parsed, so one parsed file serves every node tree built from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/Geometry.h"
#include "layout/Easing.h"

namespace k2d {

// How many node levels a layout may nest. Deeper files are refused when parsed, so every
// walk over a layout tree (merge, check, build, clone) stays within a bounded stack.
constexpr int kMaxLayoutDepth = 64;

// The kinds of node a layout may hold; the names are the "type" values of the file.
enum class LayoutNodeType {
    Node,
    Sprite,
    Particle,
    Button,
    Text,
    TextBMFont,
    ImageView,
    Panel,
    LoadingBar,
    ScrollView,
    PageView,
};

// Relative placement inside the parent, applied by the relative layout pass
// (RelativeLayout.h) whenever the parent is resized. Margins win over percentages on
// their axis; a left and a right margin together stretch the width (top and bottom the
// height) unless a percentage of the parent's size is given.
struct Placement {
    std::optional<float> percentX, percentY;
    std::optional<float> percentWidth, percentHeight;
    std::optional<float> left, right, top, bottom;

    [[nodiscard]] bool empty() const
    {
        return !percentX && !percentY && !percentWidth && !percentHeight && !left && !right && !top &&
               !bottom;
    }
};

struct NodeSpec {
    LayoutNodeType type = LayoutNodeType::Node;
    std::string name;
    int tag = -1;
    Vec2 position;
    std::optional<Vec2> anchor; // the node kind's own default when absent
    std::optional<Size> size;
    Vec2 scale{1.f, 1.f};
    float rotation = 0.f;
    bool visible = true;
    uint8_t opacity = 255;
    Color3B color = Color3B::WHITE;
    int z = 0;
    std::optional<bool> touch; // the node kind's own default when absent
    Placement place;

    // The editor's custom property: for a text, the key of its string in the tables.
    std::string key;

    // Pictures: the sprite or image frame, the button's three states, a panel's
    // background, a bar's fill. Nine-slice when cap insets are given.
    std::string frame, pressedFrame, disabledFrame;
    std::optional<Rect> capInsets;

    // Text: a system font family or a `.fnt` file, size, text and colour.
    std::string font, text;
    float fontSize = 0.f;
    Color3B textColor = Color3B::WHITE;
    std::optional<Color4B> outline;
    float outlineWidth = 0.f;

    // Buttons: the zoom while pressed (on by default).
    bool pressedZoom = true;
    float zoomScale = 0.1f;

    // Panels: background colour, clipping.
    std::optional<Color4B> background;
    bool clip = false;

    // Loading bars: direction (0 left to right, 1 right to left, 2 bottom up, 3 top down)
    // and percent.
    int direction = 0;
    float percent = 100.f;

    // Scroll and page views: direction (1 vertical, 2 horizontal, 3 both), inner size,
    // bounce.
    int scrollDirection = 1;
    std::optional<Size> innerSize;
    bool bounce = true;

    // Particle systems: the property-list file.
    std::string particleFile;

    std::vector<NodeSpec> children;
};

enum class TimelineProperty { Position, Scale, Rotation, Opacity, Visible, Frame };

struct Keyframe {
    int frame = 0;
    Vec2 value;       // position, scale; x alone for rotation and opacity
    bool flag = true; // visibility
    std::string name; // frame swap
    KeyEase ease;     // shapes the way from this key to the next
};

// One property of one node, named by its path of names from the layout root ("" is the
// root itself, "root/btn_play" a grandchild).
struct Track {
    std::string path;
    TimelineProperty property = TimelineProperty::Position;
    std::vector<Keyframe> keys; // ordered by frame
};

struct AnimationRange {
    std::string name;
    int start = 0;
    int end = 0;
};

struct TimelineSpec {
    float fps = 60.f;
    int duration = 0; // the last frame
    std::vector<AnimationRange> animations;
    std::vector<Track> tracks;
};

struct LayoutSpec {
    std::string fileName;
    std::vector<std::string> sheets; // own and those of every include, each once
    NodeSpec root;
    TimelineSpec timeline;
};

} // namespace k2d
