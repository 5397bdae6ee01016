/*
 * Follows reference counts through creation, the autorelease pool and RefPtr handles. A probe
 * object sets a caller's flag when it is destroyed, so the tests see the moment of death and not
 * just a count.
 */
#include <gtest/gtest.h>

#include "core/Ref.h"
#include "core/RefPtr.h"

namespace k2d {
namespace {

class Probe : public Ref {
public:
    // A null flag makes init fail, which is how a failed creation is provoked. The flag must
    // outlive the probe, because the destructor writes to it.
    bool init(bool* destroyed)
    {
        destroyed_ = destroyed;
        return destroyed != nullptr;
    }
    ~Probe() override
    {
        if (destroyed_) {
            *destroyed_ = true;
        }
    }

private:
    bool* destroyed_ = nullptr;
};

TEST(RefTest, CreatedObjectDiesWithThePoolUnlessAdopted)
{
    bool orphanGone = false;
    bool keptGone = false;
    makeNode<Probe>(&orphanGone);
    RefPtr<Probe> kept = makeNode<Probe>(&keptGone);
    // One count belongs to the pool and one to the handle; draining removes the first.
    EXPECT_EQ(kept->getReferenceCount(), 2u);

    AutoreleasePool::current().drain();
    EXPECT_TRUE(orphanGone);
    EXPECT_FALSE(keptGone);
    EXPECT_EQ(kept->getReferenceCount(), 1u);

    kept = nullptr;
    EXPECT_TRUE(keptGone);
}

TEST(RefTest, OwnedObjectHasOneCountAndNoPoolEntry)
{
    bool gone = false;
    RefPtr<Probe> owned = makeOwned<Probe>(&gone);
    ASSERT_TRUE(owned);
    EXPECT_EQ(owned->getReferenceCount(), 1u);
    EXPECT_FALSE(AutoreleasePool::current().contains(owned.get()));
    owned.reset();
    EXPECT_TRUE(gone);
}

TEST(RefTest, FailedInitLeavesNothingBehind)
{
    const int64_t before = Ref::liveCount();
    EXPECT_EQ(makeNode<Probe>(nullptr), nullptr);
    EXPECT_FALSE(makeOwned<Probe>(nullptr));
    AutoreleasePool::current().drain();
    // Both failed objects must already be destroyed, not merely unreachable.
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST(RefTest, HandleCopiesAndMovesKeepOneCountEach)
{
    bool gone = false;
    RefPtr<Probe> a = makeNode<Probe>(&gone);
    AutoreleasePool::current().drain();
    RefPtr<Probe> b = a;
    EXPECT_EQ(a->getReferenceCount(), 2u);
    RefPtr<Probe> c = std::move(b);
    EXPECT_FALSE(b); // NOLINT(bugprone-use-after-move): a moved-from handle is empty
    // The move hands over b's count, so a and c now hold the two.
    EXPECT_EQ(a->getReferenceCount(), 2u);
    a = c; // self-assignment through an alias must not drop the object
    EXPECT_EQ(c->getReferenceCount(), 2u);
    a.reset();
    c.reset();
    EXPECT_TRUE(gone);
}

} // namespace
} // namespace k2d
