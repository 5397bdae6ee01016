/*
 * Checks that a Text keeps its font size and ends up as large as the label inside it, even after
 * that label's font was changed directly.
 */
#include <gtest/gtest.h>

#include "../EngineTest.h"
#include "text/Label.h"
#include "widgets/Text.h"

namespace k2d {
namespace {

using TextTest = EngineTest;

TEST_F(TextTest, KeepsItsSizeWhenItsRendererSwitchesFont)
{
    RefPtr<Text> text = Text::create("Korvane", "Lato Black", 40);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->getDescription(), "Label");
    const Size before = text->getContentSize();
    EXPECT_GT(before.width, 0.f);
    text->getVirtualRenderer()->setSystemFontName("Arial"); // as the binder does for Arabic
    EXPECT_EQ(text->getVirtualRenderer()->getSystemFontSize(), 40.f);
    // Setting the font through the Text must bring its size in line with the label's again.
    text->setFontName("Noto Sans");
    EXPECT_EQ(text->getFontSize(), 40.f);
    EXPECT_EQ(text->getContentSize(), text->getVirtualRenderer()->getContentSize());
}

} // namespace
} // namespace k2d
