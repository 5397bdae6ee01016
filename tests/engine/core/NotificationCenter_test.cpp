#include <gtest/gtest.h>

#include <string>

#include "core/NotificationCenter.h"
#include "core/RefPtr.h"

namespace k2d {
namespace {

class Payload : public Ref {
public:
    bool init(int v)
    {
        value = v;
        return true;
    }
    int value = 0;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        center.clear();
        AutoreleasePool::current().drain();
    }
    NotificationCenter& center = NotificationCenter::getInstance();
    const int a = 0, b = 0, c = 0, d = 0;
};

TEST_F(NotificationCenterTest, ObserversChangedDuringAPostFollowTheRules)
{
    std::string log;
    // a removes b (not yet called) and adds d (too late for this post), then posts again.
    center.addObserver(&a, "msg", [&](Ref*) {
        log += 'a';
        center.removeObserver(&b, "msg");
        if (!center.hasObserver(&d, "msg")) {
            center.addObserver(&d, "msg", [&](Ref*) { log += 'd'; });
        }
        center.postNotification("inner");
        log += '.';
    });
    center.addObserver(&b, "msg", [&](Ref*) { log += 'b'; });
    center.addObserver(&c, "msg", [&](Ref*) { log += 'c'; });
    center.addObserver(&c, "inner", [&](Ref*) { log += 'i'; });

    center.postNotification("msg");
    EXPECT_EQ(log, "ai.c") << "nested post delivered at once; removed b skipped; new d waits";
    log.clear();
    center.postNotification("msg");
    EXPECT_EQ(log, "ai.cd");
    EXPECT_EQ(center.removeAllObservers(&c), 2);
    EXPECT_FALSE(center.hasObserver(&c, "msg"));
}

TEST_F(NotificationCenterTest, PayloadAndObserverOutliveAPostThatDropsThem)
{
    RefPtr<Payload> holder = makeNode<Payload>(7);
    AutoreleasePool::current().drain();
    ASSERT_EQ(holder->getReferenceCount(), 1u);
    int seen = 0;
    // The first observer drops the only reference to the payload and removes itself
    // (destroying its own callback's captures); the second still reads the payload.
    RefPtr<Payload> captured = makeNode<Payload>(1);
    center.addObserver(&a, "msg", [&, captured](Ref*) {
        holder = nullptr;
        center.removeObserver(&a, "msg");
        seen += captured->value;
    });
    captured = nullptr;
    center.addObserver(&b, "msg", [&](Ref* p) { seen += static_cast<Payload*>(p)->value; });
    center.postNotification("msg", holder.get());
    EXPECT_EQ(seen, 8);
}

} // namespace
} // namespace k2d
