// Particle systems from a property-list file, stepped on the director's clock: the
// emission run and its end (self-removal and the finished callback, as a pool relies
// on), particles that stay where they were emitted, a texture swapped in, and bad files.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <optional>
#include <zlib.h>

#include "LogCapture.h"
#include "RenderFixture.h"
#include "TempFolder.h"
#include "core/Base64.h"
#include "core/Log.h"
#include "render/ParticleSystemQuad.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Scene.h"

namespace k2d::test {
namespace {

using korvane::test::TempFolder;

// Still white squares of 16 points, 20 a second for 0.5 s, each living 0.5 s.
constexpr const char* kStillSquares = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>maxParticles</key><integer>10</integer>
 <key>duration</key><real>0.5</real>
 <key>emitterType</key><integer>0</integer>
 <key>particleLifespan</key><real>0.5</real>
 <key>speed</key><real>0</real>
 <key>startParticleSize</key><real>16</real>
 <key>finishParticleSize</key><real>-1</real>
 <key>startColorRed</key><real>1</real><key>startColorGreen</key><real>1</real>
 <key>startColorBlue</key><real>1</real><key>startColorAlpha</key><real>1</real>
 <key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>1</real>
 <key>finishColorBlue</key><real>1</real><key>finishColorAlpha</key><real>1</real>
 <key>blendFuncSource</key><integer>770</integer>
 <key>blendFuncDestination</key><integer>771</integer>
 <key>textureFileName</key><string>dot.png</string>
</dict></plist>)";

// Gives each test its own folder holding dot.png and squares.plist, and a fresh director running
// an empty scene. Tests create systems from that folder and move time on only through step().
class ParticleTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        dir_ = folder_.path();
        // 4 x 4 pixels of four bytes make the 64 bytes given here. The property list names dot.png
        // without a folder, so the picture is written beside it.
        ASSERT_TRUE(Image(4, 4, std::vector<uint8_t>(64, 255), true).savePNG(dir_ + "dot.png"));
        // The unnamed stream closes at the end of this statement, so the whole file is on disk
        // before a system is created from it.
        std::ofstream(dir_ + "squares.plist") << kStillSquares;
        Director::resetInstance();
        scene_ = Scene::create();
        Director::getInstance()->runWithScene(scene_);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the director goes first, then the cached textures, and the base
        // fixture last.
        Director::resetInstance();
        TextureCache::getInstance().removeAllTextures();
        RenderTest::TearDown();
    }
    // Runs whole director frames of a fixed length, so a test covers dt times frames seconds
    // whatever the real clock says: step(0.1f, 4) is 0.4 s.
    static void step(float dt, int frames)
    {
        for (int i = 0; i < frames; ++i) {
            Director::getInstance()->mainLoop(dt);
        }
    }
    TempFolder folder_;
    std::string dir_;
    // A plain pointer that keeps nothing alive; it is good only until TearDown resets the
    // director.
    Scene* scene_ = nullptr;
};

TEST_F(ParticleTest, ARunEmitsThenRemovesItselfAndReportsItsEndOnce)
{
    ParticleSystemQuad* system = ParticleSystemQuad::create(dir_ + "squares.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 10);
    // The file gives no rate. It follows from the particle limit and the lifespan: 10 / 0.5 s = 20
    // a second.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 20.f);
    EXPECT_EQ(system->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED); // source alpha over premultiplied art
    int finished = 0;
    // The callback captures this by reference and stores the system in it. That reference is what
    // keeps the raw pointer `system` usable in the checks made after the system has left the
    // scene.
    RefPtr<ParticleSystemQuad> pooled;
    system->setAutoRemoveOnFinish(true);
    system->setFinishedCallback([&](ParticleSystemQuad* done) {
        ++finished;
        pooled = done; // a pool keeps it past its removal
    });
    scene_->addChild(system);

    // 0.4 s is inside the 0.5 s duration and shorter than one life, so nothing has died yet. At 20
    // a second at most about 8 particles exist; the bound of 4 leaves room for a late first frame.
    step(0.1f, 4);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 4);
    // 1.6 s in all. Emission ends at 0.5 s and the last particle dies about 0.5 s later, so the
    // run is well over by now.
    step(0.1f, 12); // past the duration and the last life
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(system->getParent(), nullptr);
    // Further frames after the removal must not report the same end again.
    step(0.1f, 3);
    EXPECT_EQ(finished, 1);

    // Taken again from the pool: added back, restarted, and it runs a second time.
    scene_->addChild(pooled);
    // The callback and the self-removal set before the first run stay in force, which is why the
    // second end brings the count to 2 without setting them again.
    pooled->resetSystem();
    step(0.1f, 3);
    EXPECT_GT(pooled->getParticleCount(), 0);
    step(0.1f, 15);
    EXPECT_EQ(finished, 2);
}

// A stopped system with no particles looks just like one that has finished. With self-removal on,
// it must still stay in the scene until it is started.
TEST_F(ParticleTest, ASystemStoppedBeforeItRanWaitsToBeStarted)
{
    RefPtr<ParticleSystemQuad> waiting = ParticleSystemQuad::create(dir_ + "squares.plist");
    ASSERT_NE(waiting, nullptr);
    waiting->setAutoRemoveOnFinish(true);
    waiting->stopSystem();
    scene_->addChild(waiting);
    // A full second, as long as the duration and one life together, so a system wrongly taken for
    // finished would have left by now.
    step(0.1f, 10);
    EXPECT_EQ(waiting->getParent(), scene_);

    waiting->resetSystem(); // the effect's moment comes
    step(0.1f, 3);
    EXPECT_GT(waiting->getParticleCount(), 0);
    // 1.5 s after the restart the run is over and the system removes itself. The RefPtr keeps it
    // alive so that its parent can still be read.
    step(0.1f, 12);
    EXPECT_EQ(waiting->getParent(), nullptr);
}

// Emits at (60, 60), moves the node to (180, 180) and draws. Free particles must show only at the
// old place and grouped ones only at the new. The squares reach 8 points from their centre, so the
// two probes cannot see the same particle.
TEST_F(ParticleTest, FreeParticlesStayWhereEmittedAndGroupedOnesFollow)
{
    for (const auto type :
         {ParticleSystemQuad::PositionType::Free, ParticleSystemQuad::PositionType::Grouped}) {
        const bool free = type == ParticleSystemQuad::PositionType::Free;
        SCOPED_TRACE(free ? "free" : "grouped");
        ParticleSystemQuad* system = ParticleSystemQuad::create(dir_ + "squares.plist");
        ASSERT_NE(system, nullptr);
        system->setDuration(ParticleConfig::kDurationInfinity);
        system->setPositionType(type);
        system->setPosition(60, 60);
        scene_->addChild(system);
        // 0.2 s is less than one life, and no frame is stepped after the move, so the particles
        // drawn are the ones emitted at the old place.
        step(0.1f, 2);
        system->stopSystem(); // no new particles at the new place
        system->setPosition(180, 180);

        const Image frame = draw(*scene_);
        EXPECT_EQ(at(frame, 60, 60).r > 128, free);
        EXPECT_EQ(at(frame, 180, 180).r > 128, !free);
        // Both rounds share the scene, so the first system must go before the second is drawn.
        system->removeFromParent();
    }
}

TEST_F(ParticleTest, ASwappedTextureIsKeptAndDrawnByTheRunningParticles)
{
    ParticleSystemQuad* system = ParticleSystemQuad::create(dir_ + "squares.plist");
    ASSERT_NE(system, nullptr);
    system->setDuration(ParticleConfig::kDurationInfinity);
    system->setPosition(60, 60);
    scene_->addChild(system);
    step(0.1f, 2);
    EXPECT_TRUE(near(at(draw(*scene_), 60, 60), {255, 255, 255, 255}));

    // The particles are white from birth to death, so they show the texture's own colour and the
    // probe reads plain blue.
    system->setTexture(solidTexture(kBlue, 4, 4));
    AutoreleasePool::current().drain(); // the system alone holds the new texture now
    EXPECT_TRUE(near(at(draw(*scene_), 60, 60), kBlue));
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 4);

    system->setTexture(nullptr); // nothing to draw with: nothing drawn
    EXPECT_TRUE(near(at(draw(*scene_), 60, 60), kBlack));
}

// Rewrites the still-squares file so that dot.png travels inside it, zlib-compressed and then
// base64-coded, in place of the file name. With no name left, a texture 4 pixels wide can only
// come from the embedded data.
TEST_F(ParticleTest, AnEmbeddedCompressedPictureServesAsTheTexture)
{
    std::ifstream png(dir_ + "dot.png", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(png)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> packed(compressBound(static_cast<uLong>(bytes.size())));
    // compress() reads this as the room available and writes back the length used. The buffer is
    // then cut to that length, or its unused tail would be encoded too.
    uLongf packedSize = static_cast<uLongf>(packed.size());
    ASSERT_EQ(compress(packed.data(), &packedSize, bytes.data(), static_cast<uLong>(bytes.size())), Z_OK);
    packed.resize(packedSize);
    const std::string coded = base64::encode(packed);
    std::string plist = kStillSquares;
    plist.replace(plist.find("<key>textureFileName</key><string>dot.png</string>"),
                  std::string("<key>textureFileName</key><string>dot.png</string>").size(),
                  "<key>textureImageData</key><string>" + coded + "</string>");
    std::ofstream(dir_ + "embedded.plist") << plist;

    ParticleSystemQuad* system = ParticleSystemQuad::create(dir_ + "embedded.plist");
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 4);
}

// Three ways to fail: no file at all, a well-formed list with neither particles nor a picture, and
// a list cut off in the middle of a key.
TEST_F(ParticleTest, MissingOrMalformedFilesMakeNoSystem)
{
    std::ofstream(dir_ + "empty.plist") << "<plist><dict><key>duration</key><real>1</real></dict></plist>";
    std::ofstream(dir_ + "broken.plist") << "<plist><dict><key>maxParticles";
    EXPECT_EQ(ParticleSystemQuad::create(dir_ + "absent.plist"), nullptr);
    EXPECT_EQ(ParticleSystemQuad::create(dir_ + "empty.plist"), nullptr);
    EXPECT_EQ(ParticleSystemQuad::create(dir_ + "broken.plist"), nullptr);
}

TEST_F(ParticleTest, AFileWithoutAUsablePictureMakesNoSystemAndOneLine)
{
    std::optional<korvane::test::LogCapture> log(LogLevel::Warn);
    std::ofstream(dir_ + "garbage.png") << "not a picture at all";
    // Must match the entry in kStillSquares to the letter: if find() misses, replace() throws.
    // Each case puts its own text in this place, and "none" leaves no picture entry at all.
    const std::string picture = "<key>textureFileName</key><string>dot.png</string>";
    const struct {
        const char* name;
        std::string texture;
    } cases[] = {
        {"missing", "<key>textureFileName</key><string>nowhere.png</string>"},
        {"garbage", "<key>textureFileName</key><string>garbage.png</string>"},
        {"none", ""},
        {"bad embedded", "<key>textureImageData</key><string>bm90IGEgcGljdHVyZQ==</string>"},
    };
    for (const auto& c : cases) {
        std::string plist = kStillSquares;
        plist.replace(plist.find(picture), picture.size(), c.texture);
        const std::string file = dir_ + c.name + ".plist";
        std::ofstream(file) << plist;
        // Clears what earlier cases logged, so the count below belongs to this creation alone.
        korvane::test::LogCapture::take();
        EXPECT_EQ(ParticleSystemQuad::create(file), nullptr) << c.name;
        EXPECT_EQ(korvane::test::LogCapture::count(), 1) << c.name;
    }
    log.reset();
}

} // namespace
} // namespace k2d::test
