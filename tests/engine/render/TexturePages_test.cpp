// Shared texture pages: small textures draw from one page, in one batch where nothing
// covers them, each sampled as if it were a texture of its own with clamped edges; the
// places are given back, and a page left empty for a while goes.
#include <vector>

#include "RenderFixture.h"
#include "core/RefPtr.h"
#include "render/Sprite.h"
#include "render/TexturePages.h"

namespace k2d::test {
namespace {

using TexturePagesTest = RenderTest;

constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kYellow{255, 255, 0, 255};

// A texture of 4 x 4 pixels whose left column is red, right column blue, the rest white.
Texture2D* edgedTexture()
{
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const Color4B c = x == 0 ? kRed : x == 3 ? kBlue : kWhite;
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    return Texture2D::create(Image(4, 4, std::move(pixels), false));
}

TEST_F(TexturePagesTest, SmallTexturesOfDifferentFilesDrawInOneBatch)
{
    const RefPtr<Texture2D> small[] = {solidTexture(kRed, 16, 16), solidTexture(kGreen, 20, 12),
                                       solidTexture(kBlue, 8, 30)};
    for (const auto& texture : small) {
        ASSERT_TRUE(texture->getPagePlace().placed());
        EXPECT_EQ(texture->getPagePlace().page, small[0]->getPagePlace().page);
    }
    RefPtr<Node> root = Node::create();
    for (int i = 0; i < 9; ++i) {
        Sprite* sprite = Sprite::createWithTexture(small[i % 3]);
        sprite->setPosition({float(20 + 40 * (i % 3)), float(20 + 40 * (i / 3))});
        root->addChild(sprite);
    }
    const Image frame = draw(*root);
    EXPECT_EQ(renderer().getFrameStats().drawCalls, 1u);
    // Each shows its own colour at its centre, so each samples its own place.
    EXPECT_TRUE(near(at(frame, 20, 20), kRed));
    EXPECT_TRUE(near(at(frame, 60, 20), kGreen));
    EXPECT_TRUE(near(at(frame, 100, 20), kBlue));
}

TEST_F(TexturePagesTest, ATextureIsSampledAsOneOfItsOwnUpToItsEdges)
{
    // Neighbours on the page in colours the texture does not have: any bleed shows.
    const RefPtr<Texture2D> before = solidTexture(kYellow, 4, 4);
    const RefPtr<Texture2D> edged = edgedTexture();
    const RefPtr<Texture2D> after = solidTexture(kYellow, 4, 4);
    ASSERT_TRUE(edged->getPagePlace().placed());
    RefPtr<Node> root = Node::create();
    Sprite* sprite = Sprite::createWithTexture(edged);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition({40, 40});
    sprite->setScale(40.f); // 160 pixels: linear filtering reaches the edges
    root->addChild(sprite);
    const Image frame = draw(*root, {0, 0, 0, 1});
    for (int y = 41; y < 199; y += 7) {
        // The outermost columns keep the edge colour, as clamped edges give.
        EXPECT_TRUE(near(at(frame, 40, y), kRed)) << "row " << y;
        EXPECT_TRUE(near(at(frame, 199, y), kBlue)) << "row " << y;
        for (int x = 40; x < 200; x += 3) {
            const Color4B c = at(frame, x, y);
            // Yellow from a neighbour would raise green with no blue on the red side.
            EXPECT_FALSE(c.g > c.b + 8 && c.r > 200) << "bleed at " << x << ", " << y;
        }
    }
}

TEST_F(TexturePagesTest, PlacesAreGivenBackAndALaterPageLeftEmptyGoes)
{
    TexturePages& pages = TexturePages::instance();
    const size_t placesBefore = pages.placeCount();
    const size_t pagesBefore = pages.pageCount();
    {
        // Too large by area, or not drawn from a page at all: a texture of its own.
        constexpr int kLarge = 1200;
        static_assert(kLarge > TexturePages::kMaxSide);
        const RefPtr<Texture2D> large = solidTexture(kRed, kLarge, kLarge);
        EXPECT_FALSE(large->getPagePlace().placed());
        EXPECT_EQ(pages.placeCount(), placesBefore);

        // More than a page holds: a second page is made, and goes when it empties.
        std::vector<RefPtr<Texture2D>> many;
        const int perPage = (TexturePages::kPageWidth / 258) * (TexturePages::kPageHeight / 258);
        for (int i = 0; i <= perPage + 1; ++i)
            many.emplace_back(solidTexture(kGreen, 256, 256));
        EXPECT_EQ(pages.placeCount(), placesBefore + many.size());
        EXPECT_GT(pages.pageCount(), pagesBefore);
        many.clear();
        AutoreleasePool::current().drain();
        EXPECT_EQ(pages.placeCount(), placesBefore);
        // An empty page waits a while before it goes, so that churn beside a full page is cheap.
        const size_t pagesWhileEmpty = pages.pageCount();
        for (int frame = 1; frame < TexturePages::kEmptyFramesBeforeDelete; ++frame)
            pages.endFrame();
        EXPECT_EQ(pages.pageCount(), pagesWhileEmpty);
        pages.endFrame();
        EXPECT_EQ(pages.pageCount(), std::max<size_t>(pagesBefore, 1));
    }
    // A texture given new pixels of another size moves to a new place.
    const RefPtr<Texture2D> changing = solidTexture(kRed, 10, 10);
    AutoreleasePool::current().drain();
    const PagePlace first = changing->getPagePlace();
    ASSERT_TRUE(changing->update(Image(40, 8, std::vector<uint8_t>(40 * 8 * 4, 255), true)));
    EXPECT_TRUE(changing->getPagePlace().placed());
    EXPECT_NE(changing->getPagePlace().mapping.scaleS, first.mapping.scaleS);
    EXPECT_EQ(pages.placeCount(), placesBefore + 1);
}

} // namespace
} // namespace k2d::test
