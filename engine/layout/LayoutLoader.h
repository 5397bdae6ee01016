// LayoutLoader: builds node trees and timelines from `.csb` layouts.
//
// It sits between the layout bytes (which the game's layout cache reads and keeps) and
// the scene: it parses them (once per content), loads the sprite sheets the layout names,
// builds the nodes and widgets of the tree with their placement, and runs the relative
// layout pass at the layout's own size. Bytes that cannot be built give no node and one
// log line naming the file and the reason. Includes are read through the file reader,
// by default the engine's asset lookup.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "layout/LayoutParser.h"
#include "layout/LayoutSpec.h"

namespace k2d {

class Node;
class Timeline;

// What the string key of a layout's text reads as.
using LayoutStringLookup = std::function<std::string(const std::string& key)>;

class LayoutLoader {
public:
    // Parsed once per file name and content; null (logged) when malformed.
    static std::shared_ptr<const LayoutSpec> parse(std::string_view bytes, const std::string& fileName);

    static Node* createNode(std::string_view bytes, const std::string& fileName);
    static Node* createNode(const std::shared_ptr<const LayoutSpec>& layout);
    // Reads the file through the file reader first.
    static Node* createNodeFromFile(const std::string& fileName);

    // A timeline of the layout (empty when the layout animates nothing), to run on a node
    // built from the same layout; null when the bytes cannot be parsed.
    static Timeline* createTimeline(std::string_view bytes, const std::string& fileName);
    static Timeline* createTimeline(const std::shared_ptr<const LayoutSpec>& layout);

    // One node of the description without its children, for clones; null when it cannot
    // be made.
    static Node* buildNode(const std::shared_ptr<const LayoutSpec>& layout, const NodeSpec& spec);

    // How included files are read; the default goes through the engine's asset lookup.
    static void setFileReader(LayoutFileReader reader);
    static const LayoutFileReader& getFileReader();

    // A text with a string key is built reading what the lookup gives for it; without a
    // lookup (the default), and for a text without a key, the layout's own text stands.
    static void setStringLookup(LayoutStringLookup lookup);

    // Forgets every parsed file (tests, or after downloaded content replaced layouts).
    static void clearCache();
};

} // namespace k2d
