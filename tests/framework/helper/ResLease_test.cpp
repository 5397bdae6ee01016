// The lease of a screen's images, sheets and armature files, with the real caches.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "../FrameTest.h"
#include "core/RefPtr.h"
#include "framework/helper/ResLease.h"
#include "framework/helper/ResManager.h"
#include "render/ArmatureDataCache.h"
#include "render/Image.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"

using namespace k2d;

namespace {

constexpr const char* kSheet = "lease_sheet.plist";
constexpr const char* kPage = "lease_sheet.png";
constexpr const char* kFrame = "lease/dot.png";
constexpr const char* kPicture = "lease_picture.png";
constexpr const char* kArmatureFile = "lease_hero.json";

// A one-frame sheet, a picture and an armature file of the test's own, which nothing else loads.
class ResLeaseTest : public korvane::test::FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        const std::string dir = game.writableDir();
        const Image white(8, 8, std::vector<uint8_t>(8 * 8 * 4, 255), true);
        ASSERT_TRUE(white.savePNG(dir + kPage));
        ASSERT_TRUE(white.savePNG(dir + kPicture));
        std::ofstream(dir + kSheet) << korvane::test::oneFrameSheet(kFrame, kPage);
        std::ofstream(dir + kArmatureFile) << R"({"armatures": [{"name": "lease_hero"}]})";
    }

    [[nodiscard]] bool sheetLoaded() const { return frames.getSpriteFrameByName(kFrame) != nullptr; }
    [[nodiscard]] int pageCount(const char* page) const
    {
        return ResManager::getInstance()->getTextureReferenceCount(page);
    }

    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    ArmatureDataCache& armatures = ArmatureDataCache::getInstance();
};

TEST_F(ResLeaseTest, LoadsEachFileOnceAndLetsGoAtTheFrameAfterItsOwnerWent)
{
    {
        ResLease lease{ResLease::sheet(kSheet), ResLease::image(kPicture), ResLease::armature(kArmatureFile)};
        game.frames(1); // the frame lets go of what it made
        EXPECT_TRUE(sheetLoaded());
        EXPECT_EQ(pageCount(kPicture), 1);
        EXPECT_TRUE(armatures.hasArmature("lease_hero"));
        // Added again on a later use, each stays one load.
        EXPECT_NE(lease.add(ResLease::image(kPicture)), nullptr);
        lease.add(ResLease::sheet(kSheet));
        lease.add(ResLease::armature(kArmatureFile));
        game.frames(1);
        EXPECT_EQ(armatures.getReferenceCount(kArmatureFile), 1);
        EXPECT_TRUE(lease.holds(kSheet));
        EXPECT_FALSE(lease.holds("other.plist"));
    }
    // The owner's sprites are still about in the frame it goes.
    EXPECT_TRUE(sheetLoaded());
    EXPECT_EQ(pageCount(kPicture), 1);
    EXPECT_TRUE(armatures.hasArmature("lease_hero"));
    game.frames(1);
    EXPECT_FALSE(sheetLoaded()) << "one load, one release";
    EXPECT_EQ(pageCount(kPage), 0);
    EXPECT_EQ(pageCount(kPicture), 0);
    EXPECT_EQ(armatures.getReferenceCount(kArmatureFile), 0);
}

TEST_F(ResLeaseTest, ASheetTwoLeasesHoldSurvivesTheFirstRelease)
{
    ResLease next{ResLease::sheet(kSheet)};
    {
        ResLease first{ResLease::sheet(kSheet)};
        RefPtr<Sprite> shown = Sprite::createWithSpriteFrameName(kFrame);
        first.release();
        // Released once already, the lease lets go of nothing more as it goes.
    }
    game.frames(2);
    EXPECT_TRUE(sheetLoaded());
    EXPECT_EQ(pageCount(kPage), 2) << "the cache and the frame of the sheet";
    next.release();
    EXPECT_TRUE(next.empty());
    game.frames(1);
    EXPECT_FALSE(sheetLoaded());
    EXPECT_EQ(pageCount(kPage), 0);
}

TEST_F(ResLeaseTest, AMovedFromLeaseLetsGoOfNothing)
{
    ResLease kept;
    {
        ResLease built{ResLease::sheet(kSheet)};
        ResLease moved(std::move(built));
        kept = std::move(moved);
        EXPECT_TRUE(built.empty());
        EXPECT_TRUE(moved.empty());
    }
    game.frames(2);
    EXPECT_TRUE(sheetLoaded());

    // Assigned anew, it lets go of what it held and keeps what it was given.
    kept = ResLease{ResLease::image(kPicture)};
    game.frames(2);
    EXPECT_FALSE(sheetLoaded());
    EXPECT_EQ(pageCount(kPicture), 1);
    kept = ResLease{};
    game.frames(1);
    EXPECT_EQ(pageCount(kPicture), 0);
}

TEST_F(ResLeaseTest, TakingOverKeepsOneLoadOfEachFile)
{
    ResLease run{ResLease::sheet(kSheet)};
    run.take(ResLease{ResLease::sheet(kSheet), ResLease::image(kPicture)});
    game.frames(1);
    EXPECT_TRUE(sheetLoaded());
    EXPECT_TRUE(run.holds(kPicture));
    run.release();
    game.frames(1);
    EXPECT_FALSE(sheetLoaded()) << "the second load of the sheet went with the lease it came in";
    EXPECT_EQ(pageCount(kPicture), 0);
}

} // namespace
