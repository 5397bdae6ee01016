/*
 * Layout files are read into a byte cache under the name they were asked for, and node trees and
 * timelines are built afresh from those bytes on each call. start joins the two by running a new
 * timeline on a node, but leaves playback to its caller, which first sets any end callback and
 * then picks the frames. A layout that cannot be read is logged and comes out as null, and the run
 * and add methods pass that null along without acting on it.
 */
#include "framework/helper/CSBManager.h"

#include <cstdint>
#include <vector>

#include "actions/Actions.h"
#include "core/Log.h"
#include "framework/helper/CStrinCfg.h"
#include "layout/LayoutLoader.h"
#include "layout/RelativeLayout.h"
#include "layout/Timeline.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "storage/FileUtils.h"

using namespace k2d;

namespace {
constexpr const char* kLogTag = "CSBManager";
const std::string kNoData;

// The line a failed check of the layout cache leaves in the log, naming where it failed.
void logAssertion(const char* caller, const char* condition)
{
    // Only logs: the caller carries on after a failed check.
    logError(kLogTag, "Assertion failed in CSBManager::%s: %s", caller, condition);
}

} // namespace

// Every layout is built through this cache, so its texts read their string keys in the
// game's table from the first one on, bound to a screen or not.
CSBManager::CSBManager()
{
    LayoutLoader::setStringLookup(
        [](const std::string& key) { return std::string(getLocalString(key.c_str())); });
}

CSBManager* CSBManager::getInstance()
{
    static CSBManager* instance = new CSBManager();
    return instance;
}

// Gives true only when the cache holds fresh bytes for csb. A failed or empty read leaves an
// earlier entry as it was. caller serves the log alone.
bool CSBManager::read(const std::string& csb, const char* caller, bool readResolved)
{
    FileUtils& files = FileUtils::getInstance();
    const std::string fullPath = files.fullPathForFilename(csb);
    if (!files.isFileExist(fullPath))
        logAssertion(caller, "the layout file exists");
    // An unresolved name is read as it stands, so that the missing file is reported by name.
    const std::string& source = readResolved && !fullPath.empty() ? fullPath : csb;
    std::vector<uint8_t> bytes;
    if (!files.readFile(source, bytes) || bytes.empty()) {
        logError(kLogTag, "CSBManager::%s - failed read file: %s", caller, csb.c_str());
        logAssertion(caller, "the layout file was read");
        return false;
    }
    // Stored under the name as given, not the resolved path, since getData looks it up by that
    // name.
    mDataCache[csb].assign(bytes.begin(), bytes.end());
    return true;
}

const std::string& CSBManager::getData(const std::string& csb)
{
    auto found = mDataCache.find(csb);
    if (found == mDataCache.end()) {
        // A failure is not remembered, so the next request tries the file again and logs again.
        // kNoData lives at file scope because the result is a reference that must outlast the
        // call.
        if (!read(csb, "getData", true))
            return kNoData;
        found = mDataCache.find(csb);
    }
    return found->second;
}

bool CSBManager::loadData(const std::string& csb)
{
    // Reads the file even if it is cached already and replaces the entry, unlike getData, which
    // reads only on a miss.
    return read(csb, "loadData", false);
}

void CSBManager::printLog() const
{
    int32_t total = 0;
    for (const auto& [name, bytes] : mDataCache)
        total += static_cast<int32_t>(bytes.size());
    // Counts the cached bytes, not the nodes built from them: 3145728 bytes print as 3 MB.
    logInfo(kLogTag, "CSBManager::printLog CS size = %f MB", static_cast<double>(total) / 1024.0 / 1024.0);
}

Node* CSBManager::build(const std::string& csb)
{
    const std::string& bytes = getData(csb);
    return bytes.empty() ? nullptr : LayoutLoader::createNode(bytes, csb);
}

Node* CSBManager::createNode(const std::string& csb)
{
    Node* node = build(csb);
    if (node) {
        // Lets a fade or tint on the root reach its children. Only this method switches it on
        // here; nodes from addCSBNode and createNodeWithWindow come straight from build.
        node->setCascadeOpacityEnabled(true);
        node->setCascadeColorEnabled(true);
    }
    return node;
}

Node* CSBManager::createNodeWithWindow(const std::string& csb)
{
    Node* node = build(csb);
    if (!node)
        return nullptr;
    const Size visible = Director::getInstance()->getVisibleSize();
    // The size has to be set before the relative layout runs, since the children are placed
    // against it. Anchor and position then centre the node: a visible area of 720 by 1280 puts it
    // at (360, 640).
    node->setContentSize(visible);
    doRelativeLayout(node);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(visible.width / 2, visible.height / 2);
    return node;
}

Timeline* CSBManager::createTimeline(const std::string& csb)
{
    const std::string& bytes = getData(csb);
    return bytes.empty() ? nullptr : LayoutLoader::createTimeline(bytes, csb);
}

Timeline* CSBManager::start(Node* node, const std::string& csb)
{
    // Accepts null so that the add methods can hand over the result of addCSBNode unchecked.
    if (!node)
        return nullptr;
    Timeline* timeline = createTimeline(csb);
    if (timeline)
        node->runAction(timeline);
    return timeline;
}

void CSBManager::runLoopActionByCsb(Node* node, const std::string& csb)
{
    if (Timeline* timeline = start(node, csb))
        timeline->gotoFrameAndPlay(0, true);
}

void CSBManager::runLoopActionByCsb(Node* node, const std::string& csb, const std::string& animName)
{
    Timeline* timeline = start(node, csb);
    if (!timeline)
        return;
    if (animName.empty())
        timeline->gotoFrameAndPlay(0, true);
    else
        timeline->play(animName, true);
}

void CSBManager::runLoopActionByCsb(Node* node, const std::string& csb, int startFrame, int endFrame)
{
    // The third argument is the frame to begin on, so the first round starts at startFrame like
    // those that follow.
    if (Timeline* timeline = start(node, csb))
        timeline->gotoFrameAndPlay(startFrame, endFrame, startFrame, true);
}

void CSBManager::runOnceActionByCsb(Node* node, const std::string& csb, Done done)
{
    // The empty name selects the whole timeline.
    runOnceActionByCsb(node, csb, std::string(), std::move(done));
}

// done is called only from the timeline's last frame. With a null node or an unreadable layout
// there is no timeline and it never runs, so nothing essential should depend on it alone.
void CSBManager::runOnceActionByCsb(Node* node, const std::string& csb, const std::string& animName,
                                    Done done)
{
    Timeline* timeline = start(node, csb);
    if (!timeline)
        return;
    if (done)
        timeline->setLastFrameCallFunc(std::move(done));
    if (animName.empty())
        timeline->gotoFrameAndPlay(0, false);
    else
        timeline->play(animName, false);
}

void CSBManager::runOnceActionByCsb(Node* node, const std::string& csb, int startFrame, int endFrame,
                                    Done done)
{
    Timeline* timeline = start(node, csb);
    if (!timeline)
        return;
    if (done)
        timeline->setLastFrameCallFunc(std::move(done));
    // A range of one frame means the whole timeline.
    if (startFrame == endFrame)
        timeline->gotoFrameAndPlay(0, false);
    else
        timeline->gotoFrameAndPlay(startFrame, endFrame, false);
}

Node* CSBManager::addCSBNode(const std::string& csb, Node* parent, const Vec2& pos, int z)
{
    // Checked before building, so that no node is made without a parent to hold it.
    if (!parent)
        return nullptr;
    Node* node = build(csb);
    if (!node)
        return nullptr;
    // The layout's path doubles as the node's name, so several copies under one parent share it.
    node->setName(csb);
    node->setPosition(pos);
    parent->addChild(node, z);
    return node;
}

// The node removes itself after its last frame, so the returned pointer must not be used beyond
// that point. If no timeline can be built, the node stays until someone else removes it.
Node* CSBManager::addOnceAnim(const std::string& csb, Node* parent, const Vec2& pos, int z, Done done)
{
    Node* node = addCSBNode(csb, parent, pos, z);
    Timeline* timeline = start(node, csb);
    if (!timeline)
        return node;
    timeline->setLastFrameCallFunc([node, done = std::move(done)] {
        // done may itself take the node off its parent; this reference keeps it alive until the
        // removal below has run.
        const RefPtr<Node> keep(node);
        if (done)
            done();
        keep->removeFromParent();
    });
    timeline->gotoFrameAndPlay(0, false);
    return node;
}

Node* CSBManager::addOnceAnimDelay(const std::string& csb, Node* parent, const Vec2& pos, int z,
                                   float delaySeconds)
{
    Node* node = addCSBNode(csb, parent, pos, z);
    if (!node)
        return nullptr;
    // The node is added at once and stands as the layout built it during the wait. Its timeline is
    // created only when the delay is over, then plays once and removes the node.
    node->runAction(sequence(delay(delaySeconds), callFunc([this, node, csb] {
                                 Timeline* timeline = start(node, csb);
                                 if (!timeline)
                                     return;
                                 timeline->setLastFrameCallFunc([node] { node->removeFromParent(); });
                                 timeline->gotoFrameAndPlay(0, false);
                             })));
    return node;
}

Node* CSBManager::addLoopAnim(const std::string& csb, Node* parent, const Vec2& pos, int z)
{
    Node* node = addCSBNode(csb, parent, pos, z);
    // A null node gives no timeline, so a failed layout falls through and null is returned.
    if (Timeline* timeline = start(node, csb))
        timeline->gotoFrameAndPlay(0, true);
    return node;
}
