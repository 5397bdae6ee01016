// The system-font Label drawn by the real renderer and read back: where its pixels land,
// their colour under text colour, tint and the grey program, and when it paints again.
#include "../render/RenderFixture.h"
#include "render/ProgramHolder.h"
#include "render/ShaderCache.h"
#include "scene/Director.h"
#include "scene/View.h"
#include "text/Label.h"

namespace k2d::test {
namespace {

// Tests draw a node tree, read the frame back and compare inkBox with the label's own box. That
// treats one frame pixel as one scene unit and needs a black background.
class LabelTest : public RenderTest {
protected:
    // The smallest rectangle, in scene units, around every pixel that is not black.
    static Rect inkBox(const Image& frame)
    {
        // The minima start past the frame and the maxima at -1, so the first inked pixel replaces
        // all four. A maxX still at -1 afterwards means that nothing was painted.
        int minX = frame.width(), minY = frame.height(), maxX = -1, maxY = -1;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const Color4B p = at(frame, x, y);
                // Alpha plays no part, so black text would not count as ink.
                if (p.r + p.g + p.b == 0)
                    continue;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
        if (maxX < 0)
            return {};
        // Both end pixels belong to the ink, hence the + 1: columns 10 to 12 are 3 wide.
        return Rect(static_cast<float>(minX), static_cast<float>(minY), static_cast<float>(maxX - minX + 1),
                    static_cast<float>(maxY - minY + 1));
    }
};

// Allows one unit on each side, because ink is measured in whole pixels while a box may start
// between them. A box from 100.4 can touch pixel 100, and 100 >= 99.4 passes.
bool inside(const Rect& inner, const Rect& outer)
{
    return inner.getMinX() >= outer.getMinX() - 1 && inner.getMaxX() <= outer.getMaxX() + 1 &&
           inner.getMinY() >= outer.getMinY() - 1 && inner.getMaxY() <= outer.getMaxY() + 1;
}

TEST_F(LabelTest, DrawsItsTextInItsColourInsideItsBox)
{
    RefPtr<Node> root = Node::create();
    Label* label = Label::createWithSystemFont("KORVANE", kDefaultFontName, 40.f);
    label->setTextColor({255, 0, 0, 255});
    label->setPosition(128, 128);
    root->addChild(label);

    const Image frame = draw(*root);
    const Rect ink = inkBox(frame);
    ASSERT_GT(ink.size.width, 100.f) << "seven capitals at 40 units";
    EXPECT_TRUE(inside(ink, label->getBoundingBox()));
    // Glyph edges blend red with the black background, so green and blue stay 0 in the whole
    // frame. Only fully covered pixels reach 255 and are counted, which proves solid strokes and
    // not just faint edges.
    int red = 0;
    for (int y = 0; y < kFrameHeight; ++y) {
        for (int x = 0; x < kFrameWidth; ++x) {
            const Color4B p = at(frame, x, y);
            EXPECT_EQ(p.g, 0);
            EXPECT_EQ(p.b, 0);
            red += p.r == 255;
        }
    }
    EXPECT_GT(red, 500);
}

TEST_F(LabelTest, AlignsItsLinesInsideItsDimensions)
{
    struct Case {
        TextHAlign h;
        TextVAlign v;
        Vec2 inkCentreShare; // where the ink's centre lies in the box, 0 to 1
    };
    // Shares run from the left and from the bottom, so Top has the large y share.
    constexpr Case cases[] = {
        {TextHAlign::Left, TextVAlign::Top, {0.1f, 0.85f}},
        {TextHAlign::Center, TextVAlign::Center, {0.5f, 0.5f}},
        {TextHAlign::Right, TextVAlign::Bottom, {0.9f, 0.15f}},
    };
    for (const Case& c : cases) {
        RefPtr<Node> root = Node::create();
        Label* label = Label::createWithSystemFont("ok", kDefaultFontName, 30.f, {200.f, 160.f}, c.h, c.v);
        label->setPosition(128, 128);
        root->addChild(label);
        // Given dimensions fix the content size, however small the text is.
        ASSERT_EQ(label->getContentSize(), Size(200.f, 160.f));

        const Rect box = label->getBoundingBox();
        const Rect ink = inkBox(draw(*root));
        ASSERT_GT(ink.size.width, 0.f);
        // An ink centre 20 units from the left edge of the 200 wide box gives a share of 0.1. The
        // tolerance of 0.1 is 20 units across and 16 units up.
        EXPECT_NEAR((ink.getMidX() - box.getMinX()) / box.size.width, c.inkCentreShare.x, 0.1f);
        EXPECT_NEAR((ink.getMidY() - box.getMinY()) / box.size.height, c.inkCentreShare.y, 0.1f);
    }
}

TEST_F(LabelTest, NodeTintOpacityAndTheGreyProgramApplyToThePaintedText)
{
    RefPtr<Node> root = Node::create();
    // At this size the stem of the "I" is wide enough for the pixel at the label's position to lie
    // in solid ink.
    Label* tinted = Label::createWithSystemFont("I", kDefaultFontName, 120.f);
    tinted->setPosition(60, 128);
    tinted->setColor({0, 255, 0});
    tinted->setOpacity(128);
    Label* grey = Label::createWithSystemFont("I", kDefaultFontName, 120.f);
    grey->setTextColor({255, 0, 0, 255});
    grey->setPosition(180, 128);
    // The program is set on this label alone; the tinted one beside it must keep its green.
    EXPECT_TRUE(ProgramHolder::setProgramOf(grey, ShaderCache::instance().get(BuiltinProgram::Grey)));
    root->addChild(tinted);
    root->addChild(grey);

    // The blue background tells opacity from mere darkening: at opacity 128 green gives 128 and
    // the blue behind keeps 255 - 128 = 127.
    const Image frame = draw(*root, {0.f, 0.f, 1.f, 1.f});
    EXPECT_TRUE(near(at(frame, 60, 128), {0, 128, 127, 255})) << "half green over blue";
    const Color4B g = at(frame, 180, 128);
    // Equal channels show that the red text lost its hue. The range leaves room for the weight the
    // program gives to red.
    EXPECT_TRUE(g.r == g.g && g.g == g.b && g.r > 40 && g.r < 120)
        << int(g.r) << " " << int(g.g) << " " << int(g.b);
}

TEST_F(LabelTest, PaintsAgainOnlyWhenTextOrStyleChanged)
{
    RefPtr<Label> label = Label::createWithSystemFont("12480", kDefaultFontName, 36.f);
    // Holding a reference keeps the old texture alive, so a new one cannot reuse its address and
    // make the pointer comparisons below meaningless.
    RefPtr<Texture2D> first = label->getTexture();
    ASSERT_NE(first, nullptr);
    // The same text and size are set again, then properties that are applied when the texture is
    // drawn. Neither kind may cause a new painting.
    label->setString("12480");
    label->setSystemFontSize(36.f);
    label->setPosition(10, 10);
    label->setColor({10, 20, 30});
    label->setOpacity(100);
    EXPECT_EQ(label->getTexture(), first.get()) << "nothing that shows in the pixels changed";

    // The box follows the text at once, the pixels when next drawn.
    const float width = label->getContentSize().width;
    label->setString("3860");
    EXPECT_LT(label->getContentSize().width, width);
    // Asking for the texture is enough to bring the pixels up to date; no frame has to be drawn.
    RefPtr<Texture2D> second = label->getTexture();
    EXPECT_NE(second.get(), first.get());

    const Size plain = label->getContentSize();
    label->enableOutline({40, 20, 0, 255}, 3.f);
    // The outline adds its width at the top and at the bottom: 2 x 3 = 6.
    EXPECT_FLOAT_EQ(label->getContentSize().height, plain.height + 6.f);
    EXPECT_NE(label->getTexture(), second.get());
}

TEST_F(LabelTest, PaintsAtThePixelsAUnitOfTheScreen)
{
    RefPtr<Label> label = Label::createWithSystemFont("Classic", kDefaultFontName, 60.f);
    const Size box = label->getContentSize();
    // Taken before a view is set, as the reference for the scaled painting below.
    const int designPixels = label->getTexture()->getPixelsWide();

    // The default window shows the 720 x 1280 design at 0.6 pixels a unit.
    Director::getInstance()->setView(View::create("test", View::kDefaultFrameSize));
    // The label itself was not touched; the new view's scale alone must make it paint again.
    const int screenPixels = label->getTexture()->getPixelsWide();
    // The Director is shared by the whole process, so the view is removed before later tests
    // measure pixels.
    Director::getInstance()->setView(nullptr);

    // A texture 200 pixels wide would become about 120. The tolerance of 2 covers rounding to
    // whole pixels.
    EXPECT_NEAR(screenPixels, designPixels * 0.6, 2.0);
    EXPECT_EQ(label->getContentSize(), box) << "the box stays in units";
}

TEST_F(LabelTest, AnEmptyTextDrawsNothing)
{
    RefPtr<Node> root = Node::create();
    Label* label = Label::createWithSystemFont("", kDefaultFontName, 30.f);
    label->setPosition(128, 128);
    root->addChild(label);
    // Null is the normal result for an empty text, so whoever uses the texture must check for it.
    EXPECT_EQ(label->getTexture(), nullptr);
    // The label is still in the tree when it is drawn without a texture. With no ink found, inkBox
    // returns an empty rectangle, whose size is zero.
    EXPECT_EQ(inkBox(draw(*root)).size, Size::ZERO);
}

} // namespace
} // namespace k2d::test
