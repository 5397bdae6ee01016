// The string and node helpers of qvlib and the store's text codec.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/helper/qvlib.h"
#include "scene/Node.h"

using namespace k2d;

namespace {

// Holds the text, codec and layout helpers to their edge cases without starting the game. Tables
// and literals cover the text functions; the fitting helpers work on small node trees built by
// hand, where a RefPtr holds the top node and the others hang under it. A SplitCase is one row of
// the split table, and its pieces are compared in order, empty ones included.
struct SplitCase {
    const char* text;
    const char* separator;
    std::vector<std::string> pieces;
};

TEST(QvlibSplit, KeepsEveryPieceBetweenSeparators)
{
    // There is one piece more than there are separators, so "a,,b" gives three and an empty text
    // gives one empty piece. A longer separator such as "<>" is matched as a whole.
    const SplitCase cases[] = {
        {"red,blue", ",", {"red", "blue"}}, {"red,", ",", {"red", ""}},
        {",blue", ",", {"", "blue"}},       {"", ",", {""}},
        {"a,,b", ",", {"a", "", "b"}},      {"a<>b<>", "<>", {"a", "b", ""}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(qvlib::str_Split(c.text, c.separator), c.pieces) << '"' << c.text << '"';
}

TEST(QvlibFormat, FormatsIntoAFrameText)
{
    EXPECT_STREQ(qvlib::str_Format("+%d", 5), "+5");
    // The 102399 characters kept and the closing zero make 102400 bytes.
    const std::string longText(200000, 'x');
    // Output beyond the buffer is cut, not overrun.
    EXPECT_EQ(std::string(qvlib::str_Format("%s", longText.c_str())).size(), 102399u);
}

TEST(QvlibFill, ReplacesOnlyTheFirstArgumentAndNeverFormats)
{
    EXPECT_EQ(qvlib::str_Fill("Scored %d points!", 1250), "Scored 1250 points!");
    EXPECT_EQ(qvlib::str_Fill("Resets in %s", "02h 05m"), "Resets in 02h 05m");
    // Whatever else a translated text holds stays literal: no conversion reads memory.
    EXPECT_EQ(qvlib::str_Fill("100% %n %s %d %x", "A"), "100% %n A %d %x");
    EXPECT_EQ(qvlib::str_Fill("no argument", 3), "no argument");
    // A percent sign at the very end has no letter after it, and the search must not look past the
    // text for one.
    EXPECT_EQ(qvlib::str_Fill("trailing %", 3), "trailing %");
}

TEST(QvlibCodec, Base64BothWays)
{
    // The length is passed along, so zero bytes inside the data do not end it early; the round
    // trip over all 256 byte values depends on that.
    const auto encode = [](const std::string& bytes) {
        return kesuSaveData(reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<unsigned>(bytes.size()));
    };
    EXPECT_EQ(encode("abc"), "YWJj");
    EXPECT_EQ(encode("ab"), "YWI=");
    EXPECT_EQ(encode("a"), "YQ==");
    EXPECT_EQ(encode(""), "");
    EXPECT_EQ(kesuParseData("YWI="), "ab");
    // Padding may be missing. Two characters carry 12 bits, which make one whole byte, and the 4
    // bits left over are dropped.
    EXPECT_EQ(kesuParseData("YW"), "a");
    EXPECT_EQ(kesuParseData("YWJjZ"), "abc"); // a lone leftover character yields nothing
    EXPECT_EQ(kesuParseData("YW*Jj"), "a");   // decoding stops at the first stranger

    std::string every;
    for (int i = 0; i < 256; ++i)
        every += static_cast<char>(i);
    // 256 bytes are 85 groups of three and one more, so this round trip ends in padding too.
    EXPECT_EQ(kesuParseData(encode(every)), every);
}

// Two 100-wide neighbours in a 400-wide parent, the left one anchored at its left edge.
struct Pair {
    // Keeps the tree alive: `a` and `b` are plain pointers that must not be used once the Pair is
    // gone.
    RefPtr<Node> parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Pair()
    {
        parent->setContentSize({400.f, 100.f});
        a->setContentSize({100.f, 40.f});
        b->setContentSize({100.f, 40.f});
        a->setAnchorPoint({0.f, 0.5f});
        b->setAnchorPoint({0.5f, 0.5f});
        a->setPosition(10.f, 0.f);
        b->setPosition(300.f, 0.f);
        parent->addChild(a);
        parent->addChild(b);
    }
};

TEST(QvlibFit, ShrinksAPairThatIsTooWideAndCentresIt)
{
    Pair pair;
    qvlib::adapterScaleXAndCenterXWithParent(pair.a, pair.b, 10.f, 185.f);
    // The natural width is 100 + 10 + 100 = 210, and the limit is 185. The gap shrinks with the
    // nodes, and the same factor, about 0.88, is used for height as well.
    const float k = 185.f / 210.f;
    EXPECT_FLOAT_EQ(pair.a->getScaleX(), k);
    EXPECT_FLOAT_EQ(pair.b->getScaleY(), k);
    // The pair spans 185 and is centred at 200: a's left edge at 107.5, b's centre at
    // 107.5 + 185 - 100k/2.
    EXPECT_NEAR(pair.a->getPositionX(), 107.5f, 1e-3f);
    EXPECT_NEAR(pair.b->getPositionX(), 107.5f + 185.f - 50.f * k, 1e-3f);

    // At exactly 210 the pair fits, and then it is not centred either: both nodes keep their
    // places.
    Pair roomy;
    qvlib::adapterScaleXAndCenterXWithParent(roomy.a, roomy.b, 10.f, 210.f);
    EXPECT_EQ(roomy.a->getScaleX(), 1.f);
    EXPECT_EQ(roomy.a->getPositionX(), 10.f);
    EXPECT_EQ(roomy.b->getPositionX(), 300.f);
    // With one node null the other is left alone, even under a limit of 1.
    qvlib::adapterScaleXAndCenterXWithParent(nullptr, roomy.b, 10.f, 1.f);
    EXPECT_EQ(roomy.b->getScaleX(), 1.f);
}

TEST(QvlibFit, UnderlinedButtonKeepsTheChosenEdge)
{
    // 0 keeps the left edge and 1 the right. The button spans 200 to 400 and shrinks to the
    // label's 120, so its centre moves to 260 in the first case and to 340 in the second.
    for (const float keep : {0.f, 1.f}) {
        RefPtr<Node> button = Node::create();
        Node* label = Node::create();
        Node* line = Node::create();
        button->setAnchorPoint({0.5f, 0.5f});
        button->setContentSize({200.f, 50.f});
        button->setPosition(300.f, 80.f);
        label->setContentSize({120.f, 30.f});
        label->setAnchorPoint({0.5f, 0.5f});
        line->setContentSize({200.f, 3.f});
        line->setAnchorPoint({0.5f, 0.5f});
        button->addChild(label);
        button->addChild(line);
        const float kept = 300.f - 100.f + keep * 200.f; // the edge before the fit

        qvlib::adapterUnderlineBtnX(button, label, line, keep);
        EXPECT_EQ(button->getContentSize(), Size(120.f, 50.f));
        EXPECT_FLOAT_EQ(button->getPositionX() - 60.f + keep * 120.f, kept) << "keep " << keep;
        // Children are placed from the button's lower left corner, so the middle of the new width
        // is 60 for both label and line.
        EXPECT_FLOAT_EQ(label->getPositionX(), 60.f);
        EXPECT_EQ(line->getContentSize(), Size(120.f, 3.f));
        EXPECT_FLOAT_EQ(line->getPositionX(), 60.f);
    }
}

} // namespace
