#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../EngineTest.h"
#include "core/NotificationCenter.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerKeyboard.h"
#include "render/Renderer.h"
#include "scene/Node.h"

namespace k2d {
namespace {

// A node that writes its name when drawn and counts its entries.
class Probe : public Node {
public:
    static Probe* create(const std::string& id, std::string* log) { return makeNode<Probe>(id, log); }
    bool init(const std::string& id, std::string* log)
    {
        setName(id);
        log_ = log;
        return Node::init();
    }
    void draw(Renderer&, const Mat4&, uint32_t) override { *log_ += getName(); }
    void onEnter() override
    {
        ++entries;
        if (onEntry) {
            onEntry();
        }
        Node::onEnter();
    }
    int entries = 0;
    std::function<void()> onEntry;

private:
    std::string* log_ = nullptr;
};

using NodeTest = EngineTest;

void drawOrder(Node& root)
{
    Renderer renderer; // never initialised: these nodes draw nothing into it
    root.visit(renderer, Mat4::identity(), 0);
}

TEST_F(NodeTest, ChildrenDrawByZThenArrivalAndHiddenSubtreesAreSkipped)
{
    std::string log;
    Probe* root = Probe::create("R", &log);
    root->addChild(Probe::create("a", &log), 0);
    root->addChild(Probe::create("b", &log), -1);
    root->addChild(Probe::create("c", &log), 0);
    Probe* d = Probe::create("d", &log);
    root->addChild(d, 2);
    d->addChild(Probe::create("e", &log), -5);
    root->addChild(Probe::create("f", &log), -1);
    drawOrder(*root);
    EXPECT_EQ(log, "bfRaced");

    log.clear();
    root->reorderChild(root->getChildByName("a"), 0); // a re-arrives after c
    d->setVisible(false);
    drawOrder(*root);
    EXPECT_EQ(log, "bfRca");
}

TEST_F(NodeTest, TransformsConvertBetweenSpaces)
{
    Node* parent = Node::create();
    parent->setContentSize({100.f, 50.f});
    parent->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    parent->setPosition(200.f, 300.f);
    parent->setScale(2.f);
    Node* child = Node::create();
    child->setContentSize({10.f, 20.f});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10.f, 5.f);
    child->setRotation(90.f); // clockwise
    parent->addChild(child);

    // Parent space: bottom-left at (200 - 100, 300 - 50) after the x2 scale about the middle.
    EXPECT_EQ(parent->convertToWorldSpace({0.f, 0.f}), Vec2(100.f, 250.f));
    EXPECT_EQ(parent->convertToWorldSpaceAR({0.f, 0.f}), Vec2(200.f, 300.f));
    EXPECT_EQ(parent->convertToNodeSpace({200.f, 300.f}), Vec2(50.f, 25.f));
    EXPECT_EQ(parent->convertToNodeSpaceAR({200.f, 300.f}), Vec2(0.f, 0.f));

    // The child's +y (its top edge middle) turns clockwise onto the parent's +x.
    const Vec2 top = child->convertToWorldSpace({5.f, 20.f});
    EXPECT_NEAR(top.x, 100.f + (10.f + 10.f) * 2.f, 1e-3f);
    EXPECT_NEAR(top.y, 250.f + 5.f * 2.f, 1e-3f);
    const Vec2 back = child->convertToNodeSpace(top);
    EXPECT_NEAR(back.x, 5.f, 1e-3f);
    EXPECT_NEAR(back.y, 20.f, 1e-3f);

    // Rotated a quarter turn, the 10 x 20 child spans 20 x 10 around (10, 5).
    const Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 0.f, 1e-3f);
    EXPECT_NEAR(box.getMaxX(), 20.f, 1e-3f);
    EXPECT_NEAR(box.getMinY(), 0.f, 1e-3f);
    EXPECT_NEAR(box.getMaxY(), 10.f, 1e-3f);

    // A node that ignores its anchor for placement puts its corner at its position.
    Node* layer = Node::create();
    layer->setContentSize({40.f, 40.f});
    layer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    layer->setIgnoreAnchorPointForPosition(true);
    layer->setPosition(5.f, 5.f);
    EXPECT_EQ(layer->getBoundingBox(), Rect(5.f, 5.f, 40.f, 40.f));
}

// A node that keeps the transform it was last drawn with.
class TransformProbe : public Node {
public:
    static TransformProbe* create() { return makeNode<TransformProbe>(); }
    void draw(Renderer&, const Mat4& transform, uint32_t) override { drawn = transform; }
    Mat4 drawn;
};

// A node keeps its world transform from one frame to the next only while nothing above
// it or in it changed; each change below must reach the transform it is drawn with.
TEST_F(NodeTest, TheDrawnTransformFollowsEveryChangeAboveOrInTheNode)
{
    Node* root = Node::create();
    Node* middle = Node::create();
    Node* other = Node::create();
    TransformProbe* leaf = TransformProbe::create();
    root->addChild(middle);
    root->addChild(other);
    middle->addChild(leaf);
    root->setPosition(1.f, 0.f);
    middle->setPosition(10.f, 0.f);
    other->setPosition(1000.f, 0.f);
    leaf->setPosition(100.f, 0.f);
    Mat4 base = Mat4::identity();
    Renderer renderer; // never initialised: these nodes draw nothing into it

    struct Step {
        const char* what;
        std::function<void()> change;
        float x; // where the leaf's origin lands
    };
    const Step steps[] = {
        {"first frame", [] {}, 111.f},
        {"nothing changed", [] {}, 111.f},
        {"the root moved", [&] { root->setPositionX(2.f); }, 112.f},
        {"the leaf moved", [&] { leaf->setPositionX(200.f); }, 212.f},
        {"the frame's own transform moved",
         [&] {
             base = Mat4::affine({5000.f, 0.f}, 0.f, 1.f, 1.f);
         },
         5212.f},
        {"the leaf went to another parent",
         [&] {
             leaf->removeFromParentAndCleanup(false);
             other->addChild(leaf);
         },
         6202.f},
        {"the parent was moved while hidden",
         [&] {
             other->setVisible(false);
             root->setPositionX(3.f);
         },
         6202.f},
        {"and shown again", [&] { other->setVisible(true); }, 6203.f},
    };
    const RefPtr<Node> keep(leaf);
    for (const Step& step : steps) {
        step.change();
        root->visit(renderer, base, 0);
        EXPECT_EQ(leaf->drawn.transformPoint(Vec2::ZERO), Vec2(step.x, 0.f)) << step.what;
    }
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenAsked)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128) << "no cascade by default";

    parent->setCascadeOpacityEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255) << "the child itself does not cascade";
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    parent->setOpacity(255);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);

    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 0, 128});
    child->setColor({128, 255, 255});
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 0, 128}));
    parent->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 255, 255}));
}

TEST_F(NodeTest, EntryReachesEachNodeOnceWhateverIsAddedOnTheWay)
{
    std::string log;
    Probe* parent = Probe::create("p", &log);
    Probe* early = Probe::create("e", &log);
    Probe* late = Probe::create("l", &log);
    Probe* grand = Probe::create("g", &log);
    parent->addChild(early);
    // The child's entry adds a sibling and a child of its own.
    early->onEntry = [&] {
        parent->addChild(late);
        early->addChild(grand);
    };
    scene->addChild(parent);
    EXPECT_EQ(parent->entries, 1);
    EXPECT_EQ(early->entries, 1);
    EXPECT_EQ(late->entries, 1);
    EXPECT_EQ(grand->entries, 1);
    EXPECT_TRUE(late->isRunning() && grand->isRunning());

    parent->removeFromParentAndCleanup(false);
    EXPECT_FALSE(grand->isRunning());
    early->onEntry = nullptr;
    scene->addChild(parent);
    EXPECT_EQ(grand->entries, 2);
}

TEST_F(NodeTest, TimersWaitForTheSceneAndANodeMayRemoveItselfFromOne)
{
    const int64_t before = Ref::liveCount();
    Node* node = Node::create();
    int ticks = 0;
    node->schedule(
        [&](float) {
            ++ticks;
            node->removeFromParent(); // destroys the node's last owner mid-callback
        },
        0.125f, "tick");
    step(0.125f, 2);
    EXPECT_EQ(ticks, 0) << "not yet in the running scene";
    // Re-create: the first node died with the frame's pool.
    node = Node::create();
    node->schedule(
        [&](float) {
            ++ticks;
            node->removeFromParent();
            EXPECT_EQ(node->getParent(), nullptr); // still alive until the callback returns
        },
        0.125f, "tick");
    scene->addChild(node);
    step(0.125f, 3);
    EXPECT_EQ(ticks, 1) << "cleanup stopped the timer";
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(NodeTest, DroppingTheCallbackThatHoldsANodeLastIsSafe)
{
    // Each list in turn holds the only reference to a node; dropping the entry runs the
    // node's destructor, which reaches back into that same list.
    const int64_t before = Ref::liveCount();
    EventDispatcher& dispatcher = *director()->getEventDispatcher();
    NotificationCenter& center = NotificationCenter::getInstance();
    const std::function<void(Node*, RefPtr<Node>)> hold[] = {
        [](Node* n, RefPtr<Node> h) { n->schedule([h = std::move(h)](float) {}, "hold"); },
        [&](Node* n, RefPtr<Node> h) { center.addObserver(n, "msg", [h = std::move(h)](Ref*) {}); },
        [&](Node* n, RefPtr<Node> h) {
            auto* listener = EventListenerKeyboard::create();
            listener->onKeyPressed = [h = std::move(h)](KeyCode, Event*) {};
            dispatcher.addEventListenerWithSceneGraphPriority(listener, n);
        },
    };
    const std::function<void(Node*)> drop[] = {
        [](Node* n) { n->unschedule("hold"); },
        [&](Node* n) { center.removeAllObservers(n); },
        [&](Node* n) { dispatcher.removeEventListenersForTarget(n); },
    };
    for (size_t i = 0; i < std::size(hold); ++i) {
        SCOPED_TRACE(i);
        Node* node = Node::create();
        hold[i](node, node);
        step(0.f); // the pool lets go: the entry alone holds the node
        ASSERT_EQ(Ref::liveCount(), before + 1 + (i == 2 ? 1 : 0));
        drop[i](node);
        EXPECT_EQ(Ref::liveCount(), before);
    }
}

TEST_F(NodeTest, LookupAndRemovalByNameAndTag)
{
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a, 0, "a");
    scene->addChild(b, 3, 7);
    EXPECT_EQ(scene->getChildByName("a"), a);
    EXPECT_EQ(scene->getChildByTag(7), b);
    EXPECT_EQ(b->getLocalZOrder(), 3);
    EXPECT_EQ(scene->getChildByName<Scene*>("a"), nullptr);
    EXPECT_EQ(a->getScene(), scene);
    scene->removeChildByTag(7);
    EXPECT_EQ(scene->getChildByTag(7), nullptr);
    EXPECT_EQ(b->getParent(), nullptr);

    // A parent refuses a child that already has one.
    Node* other = Node::create();
    other->addChild(a, 0, 99);
    EXPECT_EQ(a->getParent(), scene);
    EXPECT_EQ(a->getTag(), Node::kInvalidTag) << "a refused child is left as it was";
    scene->removeAllChildren();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

} // namespace
} // namespace k2d
