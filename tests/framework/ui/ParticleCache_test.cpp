// The particle pool: a finished system goes back to the queue of its file, stopped,
// hidden and without a parent, and the next effect of that file restarts it instead of
// reading the file again.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "GameTest.h"
#include "framework/ui/ParticleCache.h"
#include "render/ParticleSystemQuad.h"
#include "scene/Scene.h"

using namespace k2d;

namespace korvane::test {
namespace {

constexpr const char* kBurst = "particle/bubble_1.plist";
constexpr const char* kGlints = "particle/gem_jinbiguang_7.plist";

TEST_F(GameTest, FinishedSystemsComeBackToTheirFilesQueueAndAreRestartedFromThere)
{
    ParticleCache* pool = ParticleCache::getInstance();
    const size_t waitingBefore = pool->waiting(kBurst);
    std::set<ParticleSystemQuad*> first;
    for (int i = 0; i < 3; ++i)
        first.insert(pool->add(kBurst, game.scene(), {100.f * static_cast<float>(i), 200.f}, 5));
    pool->add(kGlints, game.scene(), {300.f, 300.f}, 5);
    EXPECT_EQ(pool->waiting(kBurst), waitingBefore > 3 ? waitingBefore - 3 : 0);
    game.advance(2.0);
    ASSERT_GE(pool->waiting(kBurst), 3u);
    EXPECT_GE(pool->waiting(kGlints), 1u);
    for (ParticleSystemQuad* system : first) {
        EXPECT_EQ(system->getParent(), nullptr);
        EXPECT_FALSE(system->isVisible());
    }

    // More effects than are waiting: the pooled ones first, then new ones.
    const size_t waiting = pool->waiting(kBurst);
    std::vector<ParticleSystemQuad*> again;
    for (size_t i = 0; i <= waiting; ++i)
        again.push_back(pool->add(kBurst, game.scene(), {200.f, 400.f}, 7));
    EXPECT_EQ(pool->waiting(kBurst), 0u);
    EXPECT_EQ(again[0]->getParent(), game.scene());
    EXPECT_TRUE(again[0]->isVisible());
    EXPECT_EQ(again[0]->getLocalZOrder(), 7);
    EXPECT_EQ(again[0]->getPosition(), Vec2(200.f, 400.f));
    game.advance(2.0);
    EXPECT_EQ(pool->waiting(kBurst), waiting + 1);

    pool->put(nullptr);
    EXPECT_EQ(pool->waiting(kBurst), waiting + 1);
}

} // namespace
} // namespace korvane::test
