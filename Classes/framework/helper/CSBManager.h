// CSBManager: the layout cache. It keeps the bytes of every `.csb` layout the game has
// used, keyed by the name as the caller spells it, so that a layout is read from storage
// once and then built into node trees and timelines as often as screens and effects need
// them; and it offers the usual ways of placing and playing a layout: add it still, play
// it once and let it go, play it after a delay, or loop it.
//
// It sits between the game and the engine's file lookup and layout loader. A layout that
// cannot be read or built gives no node, and whatever would have used it does nothing.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "core/Geometry.h"

namespace k2d {
class Node;
class Timeline;
} // namespace k2d

class CSBManager {
public:
    using Done = std::function<void()>;

    static CSBManager* getInstance();

    // The cached bytes, read on a miss; empty (logged, not cached) when unreadable.
    const std::string& getData(const std::string& csb);
    // Reads the file again whether or not it is cached; false when unreadable.
    bool loadData(const std::string& csb);
    void printLog() const;

    // A new tree with cascading opacity and colour at its root, not added anywhere.
    k2d::Node* createNode(const std::string& csb);
    // A new tree at the visible size, laid out relative to it and centred on it.
    k2d::Node* createNodeWithWindow(const std::string& csb);
    k2d::Timeline* createTimeline(const std::string& csb);

    // Timelines on a node built from the same layout.
    void runLoopActionByCsb(k2d::Node* node, const std::string& csb);
    // The named animation, or all of it from frame 0 when the name is empty.
    void runLoopActionByCsb(k2d::Node* node, const std::string& csb, const std::string& animName);
    void runLoopActionByCsb(k2d::Node* node, const std::string& csb, int start, int end);
    void runOnceActionByCsb(k2d::Node* node, const std::string& csb, Done done);
    void runOnceActionByCsb(k2d::Node* node, const std::string& csb, const std::string& animName, Done done);
    // Frames start to end once; all of it when start equals end.
    void runOnceActionByCsb(k2d::Node* node, const std::string& csb, int start, int end, Done done);

    // A new tree named after the file, at pos in parent at z; null without a parent or a tree.
    k2d::Node* addCSBNode(const std::string& csb, k2d::Node* parent, const k2d::Vec2& pos, int z);
    // Played once; at its last frame `done` (when set) and then the node leaves.
    k2d::Node* addOnceAnim(const std::string& csb, k2d::Node* parent, const k2d::Vec2& pos, int z, Done done);
    // Still for `delay` seconds, then played once and gone.
    k2d::Node* addOnceAnimDelay(const std::string& csb, k2d::Node* parent, const k2d::Vec2& pos, int z,
                                float delay);
    k2d::Node* addLoopAnim(const std::string& csb, k2d::Node* parent, const k2d::Vec2& pos, int z);

    CSBManager(const CSBManager&) = delete;
    CSBManager& operator=(const CSBManager&) = delete;

private:
    CSBManager();
    // A fresh tree of the cached bytes, or null.
    k2d::Node* build(const std::string& csb);
    // A new timeline running on the node, or null.
    k2d::Timeline* start(k2d::Node* node, const std::string& csb);
    // Resolves the name, checks that the file is there and reads it, from the resolved path
    // or (loadData) by the name as passed; caches the bytes when there are any.
    bool read(const std::string& csb, const char* caller, bool readResolved);

    std::map<std::string, std::string> mDataCache;
};
