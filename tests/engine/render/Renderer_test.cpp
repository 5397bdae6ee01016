// The batcher's counts where every quad covers the ones before it: consecutive quads of
// one texture, program and blend are one draw call, anything else between them starts
// a new one. And the texture cache's loads: the loader thread's hand-over to the GL
// thread, and dropping unused textures.
#include <chrono>
#include <filesystem>
#include <thread>

#include "RealTimeWait.h"
#include "RenderFixture.h"
#include "TempFolder.h"
#include "render/DrawNode.h"
#include "render/LayerColor.h"
#include "render/ShaderCache.h"
#include "render/Sprite.h"
#include "render/TextureCache.h"
#include "render/TexturePages.h"
#include "scene/Director.h"

namespace k2d::test {
namespace {

using korvane::test::TempFolder;

using BatchTest = RenderTest;

// Additive and Grey draw from sheet A as well, so in their cases only the blend or only the
// program differs from the neighbours.
enum class Piece { SheetA, SheetB, Additive, Grey, Color, Shape };

// The pieces are added in order, the whole list `repeat` times, after one background sprite of
// sheet A. `drawCalls` includes that background: 250 sprites of sheet B after it make 2 calls.
struct BatchCase {
    const char* name;
    std::vector<Piece> pieces;
    int repeat;
    uint32_t drawCalls;
};

// The background joins a sheet A sprite that directly follows it. Alternating A and B three times
// gives the runs AA, B, A, B, A, B: 6 calls for 7 quads.
TEST_F(BatchTest, DrawCallsFollowChangesOfTextureProgramAndBlend)
{
    // Too large for the shared pages, as big sheets are: each is a texture of its own.
    constexpr int kSheetSide = 1200;
    // Small textures can share one page, and then going from one sheet to the other would not
    // change the GL texture and would break no batch.
    static_assert(kSheetSide > TexturePages::kMaxSide);
    RefPtr<Texture2D> a = solidTexture(kRed, kSheetSide, kSheetSide);
    RefPtr<Texture2D> b = solidTexture(kGreen, kSheetSide, kSheetSide);
    const BatchCase cases[] = {
        {"a background and 250 sprites of one sheet", {Piece::SheetB}, 250, 2},
        {"alternating sheets", {Piece::SheetA, Piece::SheetB}, 3, 6},
        {"another blend between", {Piece::SheetA, Piece::Additive, Piece::SheetA}, 1, 3},
        {"the grey program between", {Piece::SheetA, Piece::Grey, Piece::SheetA}, 1, 3},
        {"colour layers batch together", {Piece::Color, Piece::Color}, 2, 2},
        {"a custom shape between", {Piece::SheetA, Piece::Shape, Piece::SheetA}, 1, 3},
    };
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No piece gets a position, so they all overlap at the origin and their order has to be
        // kept.
        RefPtr<Node> root = Node::create();
        root->addChild(Sprite::createWithTexture(a)); // the background
        uint32_t quads = 1;
        for (int r = 0; r < c.repeat; ++r) {
            for (const Piece piece : c.pieces) {
                Node* node = nullptr;
                switch (piece) {
                case Piece::SheetA:
                case Piece::SheetB:
                case Piece::Additive:
                case Piece::Grey: {
                    Sprite* sprite = Sprite::createWithTexture(piece == Piece::SheetB ? b : a);
                    if (piece == Piece::Additive) {
                        sprite->setBlendFunc(BlendFunc::ADDITIVE);
                    }
                    if (piece == Piece::Grey) {
                        sprite->setProgram(ShaderCache::instance().get(BuiltinProgram::Grey));
                    }
                    node = sprite;
                    ++quads;
                    break;
                }
                case Piece::Color:
                    node = LayerColor::create(kBlue, 10, 10);
                    ++quads;
                    break;
                // Shapes are left out of the quad count: the background, two sprites and a shape
                // are 3 quads in 3 draw calls.
                case Piece::Shape: {
                    DrawNode* shape = DrawNode::create();
                    shape->drawSolidRect({0, 0}, {5, 5}, {1, 1, 1, 1});
                    node = shape;
                    break;
                }
                }
                root->addChild(node);
            }
        }
        (void)draw(*root);
        EXPECT_EQ(renderer().getFrameStats().drawCalls, c.drawCalls);
        EXPECT_EQ(renderer().getFrameStats().quads, quads);
    }
}

TEST_F(BatchTest, FrameStatisticsShowAtTheBottomLeftWhenSwitchedOn)
{
    RefPtr<Node> root = Node::create();
    // Counts the pixels with red above 200 in the 200 x 40 corner at the bottom left. The first
    // draw must give 0, which proves that the clear colour does not count as ink.
    const auto inkIn = [](const Image& frame) {
        int ink = 0;
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 200; ++x) {
                ink += at(frame, x, y).r > 200 ? 1 : 0;
            }
        }
        return ink;
    };
    EXPECT_EQ(inkIn(draw(*root)), 0);
    Director::getInstance()->setDisplayStats(true);
    const int shown = inkIn(draw(*root));
    // The flag sits in the Director singleton, so it goes off before the check and stays off for
    // later tests even when the check fails.
    Director::getInstance()->setDisplayStats(false);
    EXPECT_GT(shown, 50);
}

class TextureCacheTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        dir_ = folder_.path();
        ASSERT_TRUE(Image(2, 2, std::vector<uint8_t>(16, 200), true).savePNG(dir_ + "a.png"));
        Director::resetInstance();
    }
    void TearDown() override
    {
        // The cache is a singleton and outlives the test. Emptying it here lets each test start
        // without textures from the one before.
        TextureCache::getInstance().removeAllTextures();
        Director::resetInstance();
        RenderTest::TearDown();
    }
    // Frames until `done` holds, with the loader thread given time to work.
    static bool stepUntil(const std::function<bool()>& done)
    {
        // Each step runs a frame, because finished loads are handed over inside mainLoop. 500
        // tries with 2 ms pauses bound the wait at about a second plus the frames' own time.
        return korvane::test::waitInRealTime(done, [] { Director::getInstance()->mainLoop(0.016f); },
                                             {.tries = 500, .pause = std::chrono::milliseconds(2)});
    }
    TempFolder folder_;
    std::string dir_;
};

TEST_F(TextureCacheTest, AsyncLoadsArriveOnTheGLThreadOncePerRequest)
{
    TextureCache& cache = TextureCache::getInstance();
    const std::thread::id glThread = std::this_thread::get_id();
    std::vector<Texture2D*> arrived;
    bool missingReported = false;
    cache.addImageAsync(dir_ + "a.png", [&](Texture2D* t) {
        EXPECT_EQ(std::this_thread::get_id(), glThread);
        arrived.push_back(t);
    });
    // A second request for the same file before the first has arrived: both callbacks must run,
    // and with the same texture.
    cache.addImageAsync(dir_ + "a.png", [&](Texture2D* t) { arrived.push_back(t); });
    cache.addImageAsync(dir_ + "absent.png", [&](Texture2D* t) {
        EXPECT_EQ(t, nullptr);
        missingReported = true;
    });
    EXPECT_TRUE(arrived.empty()); // never from inside the request
    // Waits for all three callbacks together, so the test does not depend on the order in which
    // the loads finish.
    ASSERT_TRUE(stepUntil([&] { return arrived.size() == 2 && missingReported; }));
    ASSERT_NE(arrived[0], nullptr);
    EXPECT_EQ(arrived[0], arrived[1]);
    EXPECT_EQ(cache.getTextureForKey(dir_ + "a.png"), arrived[0]);
    EXPECT_EQ(arrived[0]->getPixelsWide(), 2);

    // Already cached: handed over on the next frame, not loaded again.
    Texture2D* again = nullptr;
    cache.addImageAsync(dir_ + "a.png", [&](Texture2D* t) { again = t; });
    EXPECT_EQ(again, nullptr);
    Director::getInstance()->mainLoop(0.016f);
    EXPECT_EQ(again, arrived[0]);
}

TEST_F(TextureCacheTest, OnlyTexturesThatNothingElseHoldsAreDropped)
{
    TextureCache& cache = TextureCache::getInstance();
    ASSERT_TRUE(Image(2, 2, std::vector<uint8_t>(16, 90), true).savePNG(dir_ + "b.png"));
    RefPtr<Sprite> shown = Sprite::create(dir_ + "a.png");
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(cache.addImage(dir_ + "b.png"), nullptr);
    EXPECT_EQ(cache.addImage(dir_ + "a.png"), shown->getTexture()); // cached, not loaded twice
    // References still waiting in the pool would count as holders and keep b.png from being
    // dropped.
    AutoreleasePool::current().drain();

    cache.removeUnusedTextures();
    EXPECT_NE(cache.getTextureForKey(dir_ + "a.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey(dir_ + "b.png"), nullptr);
    // The sprite was the last holder of a.png outside the cache, so the next sweep takes it too.
    shown = nullptr;
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
}

} // namespace
} // namespace k2d::test
