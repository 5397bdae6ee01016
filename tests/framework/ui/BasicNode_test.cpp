// The base node: entry hooks, listeners, the back key, layout binding with its index,
// localisation and wiring, path lookups and the delayed call.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../FrameTest.h"
#include "audio/AudioEngine.h"
#include "framework/helper/Audio.h"
#include "framework/helper/MultiLanguageManager.h"
#include "framework/ui/BasicNode.h"
#include "input/EventDispatcher.h"
#include "input/EventListenerTouchOneByOne.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "widgets/Button.h"
#include "widgets/Text.h"

using namespace k2d;

namespace {

// A node that records what the base calls.
class HookNode : public BasicNode {
public:
    // The switches are set on the new node before it is handed back, so they already hold when the
    // caller adds it to a scene. A test that wants a different mix has to ask for it here.
    static HookNode* create(bool touch, bool keys)
    {
        HookNode* node = makeNode<HookNode>();
        node->mTouchListenerOn = touch;
        node->mKeyboardListenerOn = keys;
        node->setContentSize(Director::getInstance()->getWinSize());
        return node;
    }

    void initListener() override { calls.push_back("listener"); }
    void initData() override { calls.push_back("data"); }
    void initView() override { calls.push_back("view"); }
    void onkeyBack() override { ++backs; }
    // Keeps the sender's name, not its pointer, so a test can compare the order of clicks as plain
    // text.
    void onBtnClicked(Node* sender) override { clicks.push_back(sender->getName()); }
    // Counts first and then leaves the answer to the base, so whether the touch is swallowed is
    // still the base's decision. The counter therefore shows that the hook ran, whatever the base
    // returned.
    bool onTouchBegan(Touch* touch, Event* event) override
    {
        ++touches;
        return BasicNode::onTouchBegan(touch, event);
    }

    std::vector<std::string> calls;
    std::vector<std::string> clicks;
    int backs = 0;
    int touches = 0;
};

// Everything a binding test looks at: a button, texts with and without keys, a touchable
// and a still picture, two nodes at one path and a named node in an unnamed panel.
constexpr const char* kBindLayout = R"({"version": 1, "sheets": ["textures/common_ui.plist"],
  "root": {"name": "", "size": [720, 1280], "children": [
    {"name": "root", "size": [720, 1280], "children": [
      {"type": "Button", "name": "btn_play", "frame": "img/common/btn_green.png", "position": [360, 900]},
      {"type": "Text", "name": "lan_yes", "key": "tips_yes", "text": "from the layout", "position": [360, 700]},
      {"type": "Text", "name": "lan_missing", "key": "no_such_key", "text": "x", "position": [360, 650]},
      {"type": "Text", "name": "plain", "text": "kept", "position": [360, 600]},
      {"type": "ImageView", "name": "pic_touch", "frame": "img/common/btn_close.png", "touch": true,
       "position": [150, 300]},
      {"type": "ImageView", "name": "pic_still", "frame": "img/common/btn_close.png", "position": [550, 300]},
      {"name": "twin", "tag": 1},
      {"name": "twin", "tag": 2},
      {"type": "Panel", "size": [10, 10], "children": [{"name": "inner"}]}
    ]}
  ]}})";

class BasicNodeTest : public korvane::test::FrameTest {
protected:
    // The base set-up comes first because the layout goes into the writable folder of its game.
    // The stream is a temporary: it is flushed and closed at the end of the statement, so the file
    // is complete before a test binds it.
    void SetUp() override
    {
        FrameTest::SetUp();
        std::ofstream(game.writableDir() + "bind_test.csb") << kBindLayout;
    }
    // The language lives in a singleton and would carry over into the next test. Without this
    // reset, a run after the right-to-left test would find Farsi, the last code of its loop, and
    // the expected "Yes" would fail.
    void TearDown() override { MultiLanguageManager::getInstance()->setCurLanguageType(0); }

    // Adds the node to the scene before binding, as the tests then look at a node that has already
    // run its entry hooks. The scene keeps the node alive, so the plain pointer holds as long as
    // the node stays there. A second call adds another node beside the first.
    HookNode* bound(bool touch = false)
    {
        HookNode* node = HookNode::create(touch, false);
        game.scene()->addChild(node, 10);
        node->bindViewCsb("bind_test.csb");
        return node;
    }
    // A listener under everything that counts the touches nothing above it took.
    int* underneath()
    {
        auto* listener = EventListenerTouchOneByOne::create();
        // Answers true, so a touch that gets this far is claimed here.
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++reached;
            return true;
        };
        // The listener takes its priority from this node's place in the scene. At order -100 it
        // stands below the nodes the tests add at 10, so it is asked after them.
        Node* floor = Node::create();
        game.scene()->addChild(floor, -100);
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                              floor);
        // Hands out the address of the fixture's counter, so the test reads the current value
        // after each tap without asking again.
        return &reached;
    }

    int reached = 0;
};

TEST_F(BasicNodeTest, EveryEntryRunsTheHooksAndKeepsOneListenerOfEachKind)
{
    // The reference keeps the node alive while it is out of the scene; with a plain pointer,
    // removeFromParent could free it before it is added again.
    RefPtr<HookNode> node = HookNode::create(true, true);
    game.scene()->addChild(node, 100);
    node->removeFromParent();
    game.scene()->addChild(node, 100);
    // Two entries give the same three hooks twice, in the order listener, data, view. Code in a
    // hook must therefore bear being run again on a node that was already filled.
    EXPECT_EQ(node->calls,
              (std::vector<std::string>{"listener", "data", "view", "listener", "data", "view"}));
    // One tap and one back press after two entries must each count once. A listener left over from
    // the first entry would make these counts 2.
    game.tapAt({100.f, 100.f});
    EXPECT_EQ(node->touches, 1);
    game.back();
    EXPECT_EQ(node->backs, 1);
}

TEST_F(BasicNodeTest, AHeldBackKeyCountsOncePerPress)
{
    HookNode* node = HookNode::create(false, true);
    game.scene()->addChild(node);
    game.pressBack();
    // A second press with no release between stands for a key held down, and the count stays at 1.
    // The release below is what arms the node for the next press.
    game.pressBack();
    EXPECT_EQ(node->backs, 1);
    game.releaseBack();
    game.pressBack();
    EXPECT_EQ(node->backs, 2);
    game.releaseBack();
    // Another key goes through the same dispatcher and must not reach the back hook.
    Director::getInstance()->getEventDispatcher()->dispatchKey(KeyCode::Enter, true);
    EXPECT_EQ(node->backs, 2);

    node->setVisible(false); // keys reach hidden nodes
    game.back();
    EXPECT_EQ(node->backs, 3);
}

TEST_F(BasicNodeTest, AVisibleNodeSwallowsEveryTouchAndAHiddenOneNone)
{
    const int* below = underneath();
    HookNode* node = HookNode::create(true, false);
    game.scene()->addChild(node, 10);
    game.tapAt({700.f, 20.f});
    EXPECT_EQ(*below, 0);
    node->setVisible(false);
    game.tapAt({700.f, 20.f});
    EXPECT_EQ(*below, 1);
    // Still 1 from the first tap: for the hidden node the hook is not called at all, since the
    // counter rises before the base is asked. The touch goes straight to the listener below.
    EXPECT_EQ(node->touches, 1);
}

TEST_F(BasicNodeTest, BindingIndexesNamedDescendantsByPath)
{
    HookNode* node = bound();
    ASSERT_NE(node->getRootNode(), nullptr);
    EXPECT_EQ(node->getRootNode()->getContentSize(), Director::getInstance()->getVisibleSize());
    // The layout's outermost node has an empty name and adds nothing to the paths, so they begin
    // with its child "root".
    EXPECT_NE(node->getMapNode("root"), nullptr);
    EXPECT_NE(node->getMapNode<Button>("root/btn_play"), nullptr);
    EXPECT_EQ(node->getMapNode("root/twin")->getTag(), 2); // the later one wins
    EXPECT_NE(node->getMapNode("root//inner"), nullptr);   // below an unnamed panel
    // This would be the path of the unnamed panel itself. Nodes without a name get no entry,
    // though their named children do, with an empty part between the slashes.
    EXPECT_EQ(node->getMapNode("root/"), nullptr);
    EXPECT_EQ(node->getMapNode(""), nullptr);
    // The node exists, but it is a Button: a lookup with the wrong type gives null and not a
    // miscast pointer.
    EXPECT_EQ(node->getMapNode<Text>("root/btn_play"), nullptr);
}

TEST_F(BasicNodeTest, TextsWithAKeyAreLocalisedAndOthersKeepTheirLayoutText)
{
    HookNode* node = bound();
    EXPECT_EQ(node->getMapNode<Text>("root/lan_yes")->getString(), "Yes");
    // A key without a translation is shown as it is, and the layout's own text "x" is lost.
    EXPECT_EQ(node->getMapNode<Text>("root/lan_missing")->getString(), "no_such_key");
    EXPECT_EQ(node->getMapNode<Text>("root/plain")->getString(), "kept");
    // The layout names no font for this text, so this is the one that binding falls back on.
    EXPECT_EQ(node->getMapNode<Text>("root/plain")->getFontName(), "Lato Black");
}

TEST_F(BasicNodeTest, RightToLeftLanguagesDrawEveryBoundTextInTheSystemFont)
{
    for (const int code : {MultiLanguageManager::kArabic, MultiLanguageManager::kFarsi}) {
        // The language has to be set before binding, since the texts get their font at that
        // moment. Each pass binds a node of its own, so the second language is not read from texts
        // made for the first.
        MultiLanguageManager::getInstance()->setCurLanguageType(code);
        HookNode* node = bound();
        for (const char* path : {"root/lan_yes", "root/plain"}) {
            auto* text = node->getMapNode<Text>(path);
            EXPECT_EQ(text->getFontName(), "Arial") << path;
            EXPECT_EQ(text->getFontSize(), 24.f) << path;
        }
    }
}

TEST_F(BasicNodeTest, ButtonsAndTouchablePicturesClickWithSoundAndAPressEffect)
{
    Audio::getInstance()->initClickFile("audio/click.mp3");
    // Drops whatever was recorded so far, so the count further down covers the clicks of this test
    // alone.
    AudioEngine::getInstance().clearRequests();
    HookNode* node = bound();
    Button* play = node->getMapNode<Button>("root/btn_play");
    // The widget's own press effect is off, so the 0.95 seen below comes from the wiring of the
    // node. With both on, the two scales would work on the same button.
    EXPECT_FALSE(play->isPressedActionEnabled());

    game.touchDown(0, korvane::test::GameHarness::centreOf(*play));
    EXPECT_FLOAT_EQ(play->getScaleX(), 0.95f);
    game.touchUp(0, korvane::test::GameHarness::centreOf(*play));
    EXPECT_FLOAT_EQ(play->getScaleY(), 1.f);
    ASSERT_TRUE(game.tap(node->getMapNode("root/pic_touch")));
    ASSERT_TRUE(game.tap(node->getMapNode("root/pic_still")));
    // Three pictures and buttons were touched but two clicks arrived: "pic_still" has no touch
    // flag in the layout and stays silent.
    EXPECT_EQ(node->clicks, (std::vector<std::string>{"btn_play", "pic_touch"}));
    int clicksHeard = 0;
    // Counts requests that match both the call and the file, so other sounds do not disturb the
    // result.
    for (const AudioRequest& request : AudioEngine::getInstance().getRequests())
        clicksHeard += request.call == AudioCall::PlayEffect && request.file == "audio/click.mp3";
    EXPECT_EQ(clicksHeard, 2);

    Audio::getInstance()->initClickFile("");
    AudioEngine::getInstance().clearRequests();
    ASSERT_TRUE(game.tap(play));
    // The third click still reaches the node after the two above; only the sound is left out.
    EXPECT_EQ(node->clicks.size(), 3u);
    EXPECT_TRUE(AudioEngine::getInstance().getRequests().empty());
}

TEST_F(BasicNodeTest, ALayoutThatCannotBeBuiltBindsNothing)
{
    game.expectMissing("no_layout.csb");
    HookNode* node = HookNode::create(false, false);
    game.scene()->addChild(node);
    node->bindViewCsb("no_layout.csb");
    // A failed load leaves the node itself usable: no root, no children, and lookups that answer
    // null.
    EXPECT_EQ(node->getRootNode(), nullptr);
    EXPECT_EQ(node->getChildrenCount(), 0u);
    EXPECT_EQ(node->getMapNode("root"), nullptr);
}

TEST_F(BasicNodeTest, PathLookupsWalkNamedChildren)
{
    HookNode* node = bound();
    Node* root = node->getRootNode();
    // This search walks the tree from the given node, while getMapNode asks the index built at
    // binding. Both must agree on the same path, which leaves out the name of the starting node.
    EXPECT_EQ(node->findChildByName("root/btn_play", root), node->getMapNode("root/btn_play"));
    EXPECT_EQ(node->findChildByName("root//inner", root), node->getMapNode("root//inner"));
    EXPECT_EQ(node->findChildByName("root/nothing", root), nullptr);
    EXPECT_EQ(node->findChildByName("", root), nullptr);
    EXPECT_EQ(node->findChildByName("root", nullptr), nullptr);
}

TEST_F(BasicNodeTest, ADelayedCallIsDroppedWhenTheNodeLeavesFirst)
{
    HookNode* leaving = HookNode::create(false, false);
    HookNode* staying = HookNode::create(false, false);
    game.scene()->addChild(leaving);
    game.scene()->addChild(staying);
    int calls = 0;
    // The two calls add 1 and 10, so the sum tells which of them ran: 11 would mean both, 1 the
    // wrong one.
    leaving->delayTodo(1.f, [&] { ++calls; });
    staying->delayTodo(1.f, [&] { calls += 10; });
    // An empty function is accepted; its time comes in the first advance and nothing may happen.
    staying->delayTodo(0.5f, nullptr);
    game.advance(0.5);
    leaving->removeFromParent();
    // The clock stands at 0.95 s here and at 1.05 s after the next advance, just either side of
    // the delay of 1 s.
    game.advance(0.45);
    EXPECT_EQ(calls, 0);
    game.advance(0.1);
    EXPECT_EQ(calls, 10);
}

TEST_F(BasicNodeTest, ATouchPauseRunsOutWithTheFrames)
{
    HookNode* node = HookNode::create(false, false);
    game.scene()->addChild(node);
    EXPECT_FALSE(node->isPauseTouch());
    node->toPauseTouch(0.5f);
    EXPECT_TRUE(node->isPauseTouch());
    // Checked at 0.45 s and 0.55 s, so the limit of 0.5 s is bracketed and a frame of rounding
    // does not matter.
    game.advance(0.45);
    EXPECT_TRUE(node->isPauseTouch());
    game.advance(0.1);
    EXPECT_FALSE(node->isPauseTouch());
}

} // namespace
