// The toast: where it stands, how it wraps and how long it lives.
#include <gtest/gtest.h>

#include <string>

#include "../FrameTest.h"
#include "framework/ui/SceneZOrder.h"
#include "framework/ui/Toast.h"
#include "render/Scale9Sprite.h"
#include "render/SpriteFrameCache.h"
#include "scene/Scene.h"
#include "text/Label.h"

using namespace k2d;

namespace {

// Shows toasts on the scene and steps the game clock through their life, measuring scale, opacity
// and size on the way. A toast is found by its z-order and its label and background by their type,
// since showToast returns nothing the tests use. The pointers found own nothing and are good only
// until the toast removes itself.
class ToastTest : public korvane::test::FrameTest {
protected:
    // The newest toast on the scene.
    Node* toast() const
    {
        // The loop runs on past a match, so the last toast in child order wins; null means none is
        // up.
        Node* found = nullptr;
        for (const RefPtr<Node>& child : game.scene()->getChildren())
            if (child->getLocalZOrder() == SceneZOrder::kToast)
                found = child.get();
        return found;
    }
    template <typename T>
    static T* part(Node* toast)
    {
        // Looks at direct children only and returns the first of the type, or null.
        for (const RefPtr<Node>& child : toast->getChildren())
            if (auto* found = dynamic_cast<T*>(child.get()))
                return found;
        return nullptr;
    }
};

TEST_F(ToastTest, PopsInBelowTheMiddleStaysAndFadesAway)
{
    backdrop();
    showToast("Connecting, please wait…");
    Node* shown = toast();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getPosition(), Vec2(360.f, 640.f - 390.f));
    // Read before time advances, so this is the starting scale.
    EXPECT_FLOAT_EQ(shown->getScale(), 0.01f);
    auto* label = part<Label>(shown);
    auto* ground = part<Scale9Sprite>(shown);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(ground, nullptr);
    // The background leaves 30 units on each side of the text.
    EXPECT_EQ(ground->getContentSize().width, label->getContentSize().width + 60.f);
    EXPECT_EQ(ground->getContentSize().height, label->getContentSize().height + 60.f);
    EXPECT_EQ(label->getTextColor(), Color4B(0, 0, 0, 255));

    game.advance(0.2);
    // The pop overshoots before it settles at 1.
    EXPECT_NEAR(shown->getScale(), 1.1f, 0.02f);
    game.advance(0.4);
    game.drawFrames(1);
    game.screenshot("toast");
    EXPECT_FLOAT_EQ(shown->getScale(), 1.f);
    EXPECT_EQ(shown->getDisplayedOpacity(), 255);
    game.advance(2.0);
    EXPECT_LT(label->getDisplayedOpacity(), 255); // fading with its node
    // 2.6 s after showing it was still fading; by about 2.9 s it is gone, and the pointer to it
    // must not be used.
    game.advance(0.3);
    EXPECT_EQ(toast(), nullptr);
}

TEST_F(ToastTest, ALongTextWrapsAt480)
{
    showToast(
        "The video is still loading. Please try again in a moment, or check the network of your phone.");
    Node* shown = toast();
    auto* label = part<Label>(shown);
    EXPECT_EQ(label->getDimensions().width, 480.f);
    EXPECT_LE(label->getContentSize().width, 480.f);
    EXPECT_GT(label->getMetrics().lineCount, 1);
    // The background follows the width the wrapped text really takes, not the 480 limit.
    EXPECT_EQ(part<Scale9Sprite>(shown)->getContentSize().width, label->getContentSize().width + 60.f);

    showToast("Two at once");
    EXPECT_NE(toast(), shown);
}

} // namespace
