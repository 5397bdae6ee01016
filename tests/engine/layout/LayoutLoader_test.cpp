#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "../EngineTest.h"
#include "LogCapture.h"
#include "core/Log.h"
#include "layout/LayoutInfo.h"
#include "layout/LayoutLoader.h"
#include "layout/RelativeLayout.h"
#include "scene/Node.h"
#include "widgets/Button.h"
#include "widgets/Layout.h"
#include "widgets/Text.h"

namespace k2d {
namespace {

// A screen in the shape the game binds: a background, a top bar pinned to the top edge,
// a bottom bar pinned to the bottom, a body that stretches between them, and a dialog
// frame included from a shared piece.
const std::map<std::string, std::string> kFiles{
    {"ui/common/Frame.csb", R"({"root": {"type": "Panel", "name": "frame", "size": [400, 300],
        "children": [{"type": "Button", "name": "btn_close", "tag": 7, "position": [380, 280],
                      "size": [72, 72]}]}})"},
    {"ui/Screen.csb", R"({"root": {"size": [720, 1280], "children": [
        {"type": "Panel", "name": "bg", "size": [720, 1280], "anchor": [0.5, 0.5], "position": [360, 640],
         "place": {"percentX": 0.5, "percentY": 0.5}},
        {"name": "TRoot", "size": [720, 200], "anchor": [0.5, 1], "position": [360, 1280], "z": 4,
         "place": {"percentX": 0.5, "top": 0},
         "children": [{"type": "Text", "name": "title", "key": "home_title", "text": "Korvane",
                       "fontSize": 40, "position": [360, 100]}]},
        {"name": "BRoot", "size": [720, 160], "anchor": [0.5, 0], "position": [360, 0],
         "place": {"percentX": 0.5, "bottom": 20}},
        {"type": "Panel", "name": "body", "size": [600, 920], "position": [60, 180],
         "place": {"left": 60, "right": 60, "top": 180, "bottom": 180}, "touch": true,
         "children": [{"name": "", "children": [{"type": "ImageView", "name": "deep", "touch": true}]},
                      {"include": "ui/common/Frame.csb", "name": "dialog", "position": [100, 300]}]}
    ]}})"},
};

// A root holding `levels` node levels, one Panel inside another; `innermost` goes into the
// deepest node.
std::string nestedPanels(int levels, const std::string& innermost = "")
{
    std::string json = R"({"root": )";
    for (int i = 0; i < levels; ++i)
        json += std::string(i ? R"(, "children": [)" : "") + R"({"type": "Panel", "name": "p")";
    json += innermost;
    for (int i = 0; i < levels; ++i)
        json += i + 1 < levels ? "}]" : "}";
    return json + "}";
}

class LayoutLoaderTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        LayoutLoader::clearCache();
        LayoutLoader::setFileReader([](const std::string& name) -> std::optional<std::string> {
            const auto it = kFiles.find(name);
            return it == kFiles.end() ? std::nullopt : std::optional<std::string>(it->second);
        });
        log_.emplace(LogLevel::Error);
    }
    void TearDown() override
    {
        log_.reset();
        LayoutLoader::setFileReader(nullptr);
        LayoutLoader::clearCache();
        EngineTest::TearDown();
    }

    static Node* find(Node* root, const std::string& path)
    {
        Node* node = root;
        size_t begin = 0;
        while (node && begin <= path.size()) {
            const size_t slash = std::min(path.find('/', begin), path.size());
            node = node->getChildByName(path.substr(begin, slash - begin));
            begin = slash + 1;
        }
        return node;
    }

    // The error lines so far.
    static int errors() { return korvane::test::LogCapture::count(); }
    std::optional<korvane::test::LogCapture> log_;
};

// A lookup gives a keyed text its string as it is built; a text without a key keeps the
// layout's, and without a lookup the layout's text stands.
TEST_F(LayoutLoaderTest, AKeyedTextReadsItsStringThroughTheLookup)
{
    const std::string bytes = R"({"root": {"children": [
        {"type": "Text", "name": "keyed", "key": "home_title", "text": "Korvane"},
        {"type": "Text", "name": "plain", "text": "as laid out"}]}})";
    LayoutLoader::setStringLookup([](const std::string& key) { return "<" + key + ">"; });
    RefPtr<Node> root = LayoutLoader::createNode(bytes, "ui/Keyed.csb");
    LayoutLoader::setStringLookup(nullptr);
    ASSERT_TRUE(root);
    EXPECT_EQ(dynamic_cast<Text*>(find(root, "keyed"))->getString(), "<home_title>");
    EXPECT_EQ(dynamic_cast<Text*>(find(root, "plain"))->getString(), "as laid out");
    RefPtr<Node> again = LayoutLoader::createNode(bytes, "ui/Keyed.csb");
    ASSERT_TRUE(again);
    EXPECT_EQ(dynamic_cast<Text*>(find(again, "keyed"))->getString(), "Korvane");
}

TEST_F(LayoutLoaderTest, BuildsTheTreeWithTypesKeysAndIncludes)
{
    RefPtr<Node> root = LayoutLoader::createNode(kFiles.at("ui/Screen.csb"), "ui/Screen.csb");
    ASSERT_TRUE(root);
    EXPECT_EQ(errors(), 0);

    Node* title = find(root, "TRoot/title");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->getDescription(), "Label"); // what the binder localises
    EXPECT_EQ(LayoutInfo::customPropertyOf(title), "home_title");
    EXPECT_EQ(LayoutInfo::customPropertyOf(find(root, "TRoot")), "");
    EXPECT_EQ(dynamic_cast<Text*>(title)->getString(), "Korvane");

    Node* body = find(root, "body");
    ASSERT_TRUE(body);
    EXPECT_EQ(body->getDescription(), "Layout");
    EXPECT_TRUE(dynamic_cast<Widget*>(body)->isTouchEnabled());
    EXPECT_EQ(root->getChildByName("TRoot")->getLocalZOrder(), 4);

    // An unnamed node between named ones keeps its place in the tree.
    ASSERT_GE(body->getChildrenCount(), 1u);
    Node* deep = body->getChildren()[0]->getChildByName("deep");
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->getDescription(), "ImageView");

    // The shared piece arrives under the includer's name with its own children.
    auto* close = dynamic_cast<Button*>(find(root, "body/dialog/btn_close"));
    ASSERT_TRUE(close);
    EXPECT_EQ(close->getDescription(), "Button");
    EXPECT_EQ(close->getTag(), 7);
    EXPECT_EQ(close->getContentSize(), Size(72, 72));
    EXPECT_EQ(find(root, "body/dialog")->getPosition(), Vec2(100, 300));
}

TEST_F(LayoutLoaderTest, RelativePassFollowsATallerScreen)
{
    RefPtr<Node> root = LayoutLoader::createNode(kFiles.at("ui/Screen.csb"), "ui/Screen.csb");
    ASSERT_TRUE(root);
    // At the layout's own size the file's positions stand.
    EXPECT_EQ(find(root, "TRoot")->getPosition(), Vec2(360, 1280));

    root->setContentSize({720, 1600});
    doRelativeLayout(root);
    EXPECT_EQ(find(root, "bg")->getPosition(), Vec2(360, 800));
    EXPECT_EQ(find(root, "TRoot")->getPosition(), Vec2(360, 1600)); // top edge, anchor at its top
    EXPECT_EQ(find(root, "BRoot")->getPosition(), Vec2(360, 20));
    Node* body = find(root, "body");
    EXPECT_EQ(body->getContentSize(), Size(600, 1240)); // stretched between its margins
    EXPECT_EQ(body->getPosition(), Vec2(60, 180));
    // A child without a placement keeps its place in its resized parent.
    EXPECT_EQ(find(root, "TRoot/title")->getPosition(), Vec2(360, 100));
}

TEST_F(LayoutLoaderTest, PlacementHonoursAnchorAndScale)
{
    Placement right;
    right.right = 10.f;
    right.percentHeight = 0.5f;
    // A box of 100 x 40 scaled by 2, anchored in the middle, 10 from the right edge.
    const PlacedBox box = placeInParent(right, {720, 400}, {0, 50}, {100, 40}, {0.5f, 0.5f}, {2.f, 2.f});
    EXPECT_EQ(box.position, Vec2(720 - 10 - 100, 50));
    EXPECT_EQ(box.size, Size(100, 100)); // half the parent's height, unscaled
}

TEST_F(LayoutLoaderTest, MalformedLayoutGivesNoNodeAndOneLine)
{
    for (const char* bytes : {"", "{\"root\": ", R"({"root": {"type": "Wobbler"}})",
                              R"({"root": {"include": "ui/Nowhere.csb"}})"}) {
        korvane::test::LogCapture::take();
        EXPECT_EQ(LayoutLoader::createNode(bytes, "ui/Broken.csb"), nullptr) << bytes;
        EXPECT_EQ(LayoutLoader::createTimeline(bytes, "ui/Broken.csb"), nullptr) << bytes;
        EXPECT_EQ(errors(), 2) << bytes; // one line for each of the two requests
    }
    korvane::test::LogCapture::take();
    EXPECT_EQ(LayoutLoader::createNodeFromFile("ui/Absent.csb"), nullptr);
    EXPECT_EQ(errors(), 1);
}

TEST_F(LayoutLoaderTest, CloneCopiesWidgetsAndLayoutNodes)
{
    RefPtr<Node> root = LayoutLoader::createNode(kFiles.at("ui/Screen.csb"), "ui/Screen.csb");
    ASSERT_TRUE(root);
    auto* body = dynamic_cast<Layout*>(find(root, "body"));
    ASSERT_TRUE(body);
    find(body, "dialog/btn_close")->setVisible(false);

    RefPtr<Widget> copy = body->clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getDescription(), "Layout");
    EXPECT_EQ(copy->getContentSize(), body->getContentSize());
    EXPECT_TRUE(copy->isTouchEnabled());
    Node* closeCopy = find(copy, "dialog/btn_close");
    ASSERT_TRUE(closeCopy);
    EXPECT_NE(closeCopy, find(body, "dialog/btn_close"));
    EXPECT_FALSE(closeCopy->isVisible()); // the live state, not the file's
    ASSERT_GE(copy->getChildrenCount(), 1u);
    EXPECT_TRUE(copy->getChildren()[0]->getChildByName("deep")); // below the unnamed plain node
    // The copy is placed by the same rules as the original.
    copy->setContentSize({720, 1600});
    EXPECT_TRUE(LayoutInfo::of(copy));
}

TEST_F(LayoutLoaderTest, NestingIsCappedInFilesIncludesAndClones)
{
    // A hostile file nested far past any stack: refused with one line, not a crash.
    std::string hostile(200000, '[');
    hostile = R"({"root": {"children": )" + hostile;
    const struct {
        std::string bytes;
        bool builds;
    } cases[] = {
        {nestedPanels(kMaxLayoutDepth), true},
        {nestedPanels(kMaxLayoutDepth + 1), false},
        {nestedPanels(100000), false},
        {hostile, false},
        // Each file is shallow enough alone; the merge puts the piece below the includer's nodes.
        {nestedPanels(kMaxLayoutDepth - 2, R"(, "children": [{"include": "ui/Deep.csb"}])"), false},
        {nestedPanels(kMaxLayoutDepth - 3, R"(, "children": [{"include": "ui/Deep.csb"}])"), true},
    };
    const std::string deepPiece = nestedPanels(3);
    LayoutLoader::setFileReader([&](const std::string& name) -> std::optional<std::string> {
        return name == "ui/Deep.csb" ? std::optional(deepPiece) : std::nullopt;
    });
    for (const auto& c : cases) {
        LayoutLoader::clearCache();
        korvane::test::LogCapture::take();
        RefPtr<Node> root = LayoutLoader::createNode(c.bytes, "ui/Nest.csb");
        EXPECT_EQ(static_cast<bool>(root), c.builds) << c.bytes.substr(0, 80);
        EXPECT_EQ(errors(), c.builds ? 0 : 1) << c.bytes.substr(0, 80);
    }

    // A clone of the deepest allowed tree works; a child added below it makes the tree too
    // deep to copy, which gives one line and no copy.
    RefPtr<Node> root = LayoutLoader::createNode(nestedPanels(kMaxLayoutDepth), "ui/Deepest.csb");
    ASSERT_TRUE(root);
    auto* top = dynamic_cast<Widget*>(root.get());
    ASSERT_TRUE(top);
    korvane::test::LogCapture::take();
    EXPECT_TRUE(RefPtr<Widget>(top->clone()));
    Node* bottom = root;
    while (!bottom->getChildren().empty())
        bottom = bottom->getChildren()[0];
    bottom->addChild(Layout::create());
    EXPECT_EQ(errors(), 0);
    EXPECT_FALSE(RefPtr<Widget>(top->clone()));
    EXPECT_EQ(errors(), 1);
}

} // namespace
} // namespace k2d
