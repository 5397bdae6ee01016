// The batcher's look-back: a quad joins an earlier batch of its texture, program and
// blend only when nothing queued since covers it, never across a clip or a custom
// command, and the picture is the one drawn in order of arrival.
#include <vector>

#include "RenderFixture.h"
#include "core/RefPtr.h"
#include "render/ClippingNode.h"
#include "render/DrawNode.h"
#include "render/LayerColor.h"
#include "render/Sprite.h"
#include "render/TexturePages.h"

namespace k2d::test {
namespace {

using LookBackTest = RenderTest;

constexpr int kSide = 8; // of every sprite, centred on its position

// A texture too large for the shared pages, as a big sheet is, so that sprites of
// different ones stay apart unless the look-back joins them; drawn kSide wide.
constexpr int kSheetSide = 1200;
static_assert(kSheetSide > TexturePages::kMaxSide);

Sprite* sheetSprite(Texture2D* sheet, int side = kSide)
{
    Sprite* sprite = Sprite::createWithTexture(sheet);
    sprite->setScale(float(side) / kSheetSide);
    return sprite;
}

// A custom command that draws nothing: it only stands between the quads around it.
class Barrier : public Node {
public:
    static Barrier* create() { return makeNode<Barrier>(); }
    bool init()
    {
        command_.func = [](Renderer&, const Mat4&, uint32_t) {};
        return Node::init();
    }
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override
    {
        command_.init(transform, flags);
        renderer.addCommand(&command_);
    }

private:
    CustomCommand command_;
};

enum class Piece { A, B, C, Shape, Clip, Barrier };

struct Placed {
    Piece piece;
    float x;
    float y;
};

struct LookBackCase {
    const char* name;
    std::vector<Placed> pieces;
    uint32_t drawCalls;
};

TEST_F(LookBackTest, AQuadJoinsAnEarlierBatchOnlyWhereNothingBetweenCoversIt)
{
    RefPtr<Texture2D> a = solidTexture(kRed, kSheetSide, kSheetSide);
    RefPtr<Texture2D> b = solidTexture(kGreen, kSheetSide, kSheetSide);
    RefPtr<Texture2D> c = solidTexture(kBlue, kSheetSide, kSheetSide);
    const LookBackCase cases[] = {
        {"two sheets taking turns apart",
         {{Piece::A, 20, 20}, {Piece::B, 40, 20}, {Piece::A, 60, 20}, {Piece::B, 80, 20}},
         2},
        {"rows of three sheets",
         {{Piece::A, 20, 20},
          {Piece::B, 40, 20},
          {Piece::C, 60, 20},
          {Piece::A, 20, 40},
          {Piece::B, 40, 40},
          {Piece::C, 60, 40},
          {Piece::A, 20, 60},
          {Piece::B, 40, 60},
          {Piece::C, 60, 60}},
         3},
        {"the later quad over the one between",
         {{Piece::A, 20, 20}, {Piece::B, 40, 20}, {Piece::A, 42, 22}},
         3},
        {"over a quad two batches back",
         {{Piece::A, 20, 20}, {Piece::B, 40, 20}, {Piece::C, 60, 20}, {Piece::A, 40, 22}},
         4},
        {"in the gap between two quads of the sheet between",
         {{Piece::A, 20, 20}, {Piece::B, 40, 20}, {Piece::B, 40, 100}, {Piece::A, 40, 60}},
         2},
        {"over the earlier quad of its own sheet",
         {{Piece::A, 20, 20}, {Piece::B, 40, 20}, {Piece::A, 22, 22}},
         2},
        {"edges that touch count as covering",
         {{Piece::A, 20, 20}, {Piece::B, 20 + kSide, 20}, {Piece::A, 20 + 2 * kSide, 20}},
         3},
        {"a custom command between", {{Piece::A, 20, 20}, {Piece::Barrier, 0, 0}, {Piece::A, 60, 20}}, 2},
        {"a custom shape between", {{Piece::A, 20, 20}, {Piece::Shape, 100, 100}, {Piece::A, 60, 20}}, 3},
        {"a clip between", {{Piece::A, 20, 20}, {Piece::Clip, 100, 100}, {Piece::A, 60, 20}}, 4},
    };
    for (const LookBackCase& test : cases) {
        SCOPED_TRACE(test.name);
        RefPtr<Node> root = Node::create();
        for (const Placed& placed : test.pieces) {
            Node* node = nullptr;
            switch (placed.piece) {
            case Piece::A:
            case Piece::B:
            case Piece::C:
                node = sheetSprite(placed.piece == Piece::A ? a : placed.piece == Piece::B ? b : c);
                break;
            case Piece::Shape: {
                DrawNode* shape = DrawNode::create();
                shape->drawSolidRect({0, 0}, {5, 5}, {1, 1, 1, 1});
                node = shape;
                break;
            }
            case Piece::Clip: {
                // Its stencil and its content are a batch each.
                DrawNode* stencil = DrawNode::create();
                stencil->drawSolidRect({0, 0}, {5, 5}, {1, 1, 1, 1});
                ClippingNode* clip = ClippingNode::create(stencil);
                clip->addChild(LayerColor::create(kBlue, 5, 5));
                node = clip;
                break;
            }
            case Piece::Barrier:
                node = Barrier::create();
                break;
            }
            node->setPosition({placed.x, placed.y});
            root->addChild(node);
        }
        (void)draw(*root);
        EXPECT_EQ(renderer().getFrameStats().drawCalls, test.drawCalls);
    }
}

TEST_F(LookBackTest, TheMergedFrameIsThePictureDrawnInOrderOfArrival)
{
    // Half-transparent sprites of three sheets, scattered so that some cover others and
    // some stand apart; a wrong order shows as another blend where they overlap.
    const RefPtr<Texture2D> sheets[] = {solidTexture({255, 40, 0, 160}, kSheetSide, kSheetSide),
                                        solidTexture({0, 200, 60, 120}, kSheetSide, kSheetSide),
                                        solidTexture({30, 60, 255, 200}, kSheetSide, kSheetSide)};
    constexpr int kSprites = 60;
    const auto scene = [&](bool barriers) {
        RefPtr<Node> root = Node::create();
        for (int i = 0; i < kSprites; ++i) {
            Sprite* sprite = sheetSprite(sheets[i % 3], 24);
            sprite->setPosition({float(12 + (i * 37) % 232), float(12 + (i * 53) % 232)});
            root->addChild(sprite);
            if (barriers) {
                root->addChild(Barrier::create());
            }
        }
        return root;
    };

    const Image inOrder = draw(*scene(true));
    ASSERT_EQ(renderer().getFrameStats().drawCalls, uint32_t(kSprites));
    const Image merged = draw(*scene(false));
    EXPECT_LT(renderer().getFrameStats().drawCalls, uint32_t(kSprites) / 2);
    ASSERT_EQ(merged.width(), inOrder.width());
    ASSERT_EQ(merged.height(), inOrder.height());
    int differing = 0;
    for (int y = 0; y < merged.height(); ++y) {
        for (int x = 0; x < merged.width(); ++x) {
            const Color4B m = merged.pixel(x, y);
            const Color4B o = inOrder.pixel(x, y);
            differing += (m.r != o.r || m.g != o.g || m.b != o.b || m.a != o.a) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

} // namespace
} // namespace k2d::test
