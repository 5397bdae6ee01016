// Widgets with real pictures: a button's press through the touch dispatcher, and what a
// loading bar and a clipping panel let through, read back from the renderer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "../EngineTest.h"
#include "../render/RenderFixture.h"
#include "TempFolder.h"
#include "input/EventDispatcher.h"
#include "layout/LayoutLoader.h"
#include "render/SpriteFrame.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"
#include "widgets/Button.h"
#include "widgets/ImageView.h"
#include "widgets/Layout.h"
#include "widgets/LoadingBar.h"

namespace k2d {
namespace {

using korvane::test::TempFolder;

using test::at;
using test::kBlack;
using test::kBlue;
using test::kRed;
using test::near;

// Puts two plain 100 x 40 pictures in the shared frame cache under names that widgets can ask for,
// and takes them out afterwards. Tests change a widget, draw it with draw() and compare single
// pixels with the colour expected there.
class WidgetLookTest : public EngineTest {
protected:
    void SetUp() override
    {
        // Comes first because the textures below need the GL context. A failed ASSERT leaves
        // SetUp, and gtest then skips the test body but still runs TearDown.
        ASSERT_NE(test::GLHarness::get().window, nullptr) << "no GL context";
        EngineTest::SetUp();
        frame("test/red.png", kRed, 100, 40);
        frame("test/blue.png", kBlue, 100, 40);
    }
    void TearDown() override
    {
        // The cache is shared by the whole process, so frames left here would be found by later
        // tests.
        SpriteFrameCache::getInstance().removeSpriteFrameByName("test/red.png");
        SpriteFrameCache::getInstance().removeSpriteFrameByName("test/blue.png");
        EngineTest::TearDown();
    }

    static void frame(const std::string& name, Color4B color, int w, int h)
    {
        SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::create(test::solidTexture(color, w, h)),
                                                       name);
    }

    // Renders the tree as it stands, without running a frame of the director, so `root` need not
    // be in the scene.
    static Image draw(Node& root)
    {
        test::GLHarness& gl = test::GLHarness::get();
        drawFrame(gl.renderer, root, nullptr, test::kFrameWidth, test::kFrameHeight);
        return gl.renderer.readViewport();
    }

    EventDispatcher& input() { return *director()->getEventDispatcher(); }
};

TEST_F(WidgetLookTest, ButtonPressZoomsAndSwapsPicturesAndClicksOnLift)
{
    RefPtr<Button> button =
        Button::create("test/red.png", "", "test/blue.png", Widget::TextureResType::Plist);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getContentSize(), Size(100, 40));
    button->setPosition({128, 128});
    scene->addChild(button);
    int clicks = 0;
    button->addClickEventListener([&](Ref* sender) {
        EXPECT_EQ(sender, button.get());
        ++clicks;
    });

    input().dispatchTouchBegan(0, {128, 128});
    EXPECT_TRUE(button->isHighlighted());
    // It is the renderer that grows. At 110 wide it ends at x 128 + 55 = 183, against 178
    // unscaled, so the pixel read at 181 is red only while the zoom is on.
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScale(), 1.f + Button::kDefaultZoomScale);
    // The grown look reaches past the button's box: 110 wide around x 128.
    EXPECT_TRUE(near(at(draw(*scene), 128 + 53, 128), kRed));
    // Sliding off lets go of the press without a click; sliding back presses again.
    input().dispatchTouchMoved(0, {10, 10});
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScale(), 1.f);
    // The touch still belongs to the button after sliding off, so coming back before the lift
    // makes it a click.
    input().dispatchTouchMoved(0, {130, 130});
    input().dispatchTouchEnded(0, {130, 130});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScale(), 1.f);

    // Disabled: the disabled picture, and no touch is taken.
    button->setEnabled(false);
    EXPECT_TRUE(near(at(draw(*scene), 128, 128), kBlue));
    input().dispatchTouchBegan(0, {128, 128});
    input().dispatchTouchEnded(0, {128, 128});
    EXPECT_EQ(clicks, 1);

    // Without the pressed zoom the press changes nothing of the size.
    button->setEnabled(true);
    button->setPressedActionEnabled(false);
    input().dispatchTouchBegan(0, {128, 128});
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScale(), 1.f);
    input().dispatchTouchEnded(0, {128, 128});
    // The press still counts as a click with the zoom off; only the look stays the same.
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetLookTest, LoadingBarShowsItsFilledPartInEachDirection)
{
    // A quarter of the bar is 25 of its 100 width or 10 of its 40 height. y grows upwards, so a
    // fill from the top starts at y 30.
    const struct {
        LoadingBar::Direction direction;
        Rect fill;            // at 25 percent of a 100 x 40 bar
        Vec2 inside, outside; // bar points, from its bottom-left corner
    } cases[] = {
        {LoadingBar::Direction::LeftToRight, {0, 0, 25, 40}, {10, 20}, {40, 20}},
        {LoadingBar::Direction::RightToLeft, {75, 0, 25, 40}, {90, 20}, {60, 20}},
        {LoadingBar::Direction::BottomToTop, {0, 0, 100, 10}, {50, 5}, {50, 15}},
        {LoadingBar::Direction::TopToBottom, {0, 30, 100, 10}, {50, 35}, {50, 25}},
    };
    for (const auto& c : cases) {
        // A new root for each case, so that no earlier bar is drawn under this one.
        RefPtr<Node> root = Node::create();
        LoadingBar* bar = LoadingBar::create("test/red.png", Widget::TextureResType::Plist, 25.f);
        ASSERT_TRUE(bar);
        bar->setDirection(c.direction);
        // With this anchor the bar's corner is at (50, 50), so adding 50 turns a bar point into a
        // frame pixel: {10, 20} is read at (60, 70).
        bar->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        bar->setPosition({50, 50});
        root->addChild(bar);
        EXPECT_EQ(bar->getFillRect(), c.fill);
        const Image frame = draw(*root);
        const Vec2 in = c.inside + Vec2(50, 50);
        const Vec2 out = c.outside + Vec2(50, 50);
        EXPECT_TRUE(near(at(frame, int(in.x), int(in.y)), kRed)) << int(c.direction);
        EXPECT_TRUE(near(at(frame, int(out.x), int(out.y)), kBlack)) << int(c.direction);
    }
    // The percentage is clamped at both ends: 140 becomes 100, and -3 leaves a fill without width.
    LoadingBar* bar = LoadingBar::create("test/red.png", Widget::TextureResType::Plist, 140.f);
    EXPECT_EQ(bar->getPercent(), 100.f);
    bar->setPercent(-3.f);
    EXPECT_EQ(bar->getFillRect().size.width, 0.f);
}

TEST_F(WidgetLookTest, ClippingPanelCutsItsChildrenToItsBox)
{
    RefPtr<Node> root = Node::create();
    Layout* panel = Layout::create();
    panel->setContentSize({60, 60});
    panel->setPosition({40, 40});
    panel->setBackGroundColorType(Layout::BackGroundColorType::Solid);
    panel->setBackGroundColor({0, 0, 255});
    panel->setClippingEnabled(true);
    ImageView* image = ImageView::create("test/red.png", Widget::TextureResType::Plist);
    ASSERT_TRUE(image);
    image->setPosition({60, 30}); // 100 wide around the panel's right edge
    panel->addChild(image);
    root->addChild(panel);

    // The panel covers 40 to 100 both ways. The picture's centre is at (100, 70), so it spans x 50
    // to 150 and y 50 to 90: (45, 45) misses it, (95, 60) is in both, and (105, 60) is in the
    // picture but outside the panel.
    const Image frame = draw(*root);
    EXPECT_TRUE(near(at(frame, 45, 45), kBlue));   // the panel's own colour
    EXPECT_TRUE(near(at(frame, 95, 60), kRed));    // the picture inside the box
    EXPECT_TRUE(near(at(frame, 105, 60), kBlack)); // and cut at its edge
    // The same pixel turns red without clipping, which shows that the clip, and not the picture's
    // place, made it black.
    panel->setClippingEnabled(false);
    EXPECT_TRUE(near(at(draw(*root), 105, 60), kRed));
}

// Writes a small sheet to disk and builds a layout that names it, to show that the loader brings
// in the sheet before it looks for the frame.
TEST_F(WidgetLookTest, LayoutLoadsTheSheetsItNames)
{
    const TempFolder folder;
    // File names are added straight to this path, so it has to end with a separator.
    const std::string& dir = folder.path();
    // Four bytes a pixel, 16 x 8 x 4 = 512, all at full value.
    std::vector<uint8_t> page(16 * 8 * 4, 255); // white, opaque
    ASSERT_TRUE(Image(16, 8, page, true).savePNG(dir + "sheet.png"));
    // The unnamed stream closes at the end of this statement, so the whole text is written before
    // the loader reads the file.
    std::ofstream(dir + "sheet.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>img/sheet/chip.png</key><dict>
   <key>frame</key><string>{{0,0},{16,8}}</string>
   <key>offset</key><string>{0,0}</string>
   <key>rotated</key><false/>
   <key>sourceSize</key><string>{16,8}</string>
  </dict>
 </dict>
 <key>metadata</key><dict>
  <key>format</key><integer>2</integer>
  <key>textureFileName</key><string>sheet.png</string>
 </dict>
</dict></plist>)";
    const std::string json = R"({"sheets": [")" + dir + R"(sheet.plist"], "root": {"children": [
        {"type": "ImageView", "name": "chip", "frame": "img/sheet/chip.png", "position": [30, 30]}]}})";
    // The frame must be unknown beforehand, or finding it later would prove nothing about the
    // loader.
    ASSERT_FALSE(SpriteFrameCache::getInstance().getSpriteFrameByName("img/sheet/chip.png"));
    RefPtr<Node> root = LayoutLoader::createNode(json, "ui/Chip.csb");
    ASSERT_TRUE(root);
    EXPECT_TRUE(SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(dir + "sheet.plist"));
    auto* chip = dynamic_cast<ImageView*>(root->getChildByName("chip"));
    ASSERT_TRUE(chip);
    // The layout gives no size, so the view takes the picture's 16 x 8.
    EXPECT_EQ(chip->getContentSize(), Size(16, 8));
    EXPECT_TRUE(near(at(draw(*root), 30, 30), test::kWhite));
    // Takes the sheet's frames, the tree and the loader's cached layouts away again, since the
    // caches outlive this test.
    SpriteFrameCache::getInstance().removeSpriteFramesFromFile(dir + "sheet.plist");
    root = nullptr;
    LayoutLoader::clearCache();
}

} // namespace
} // namespace k2d
