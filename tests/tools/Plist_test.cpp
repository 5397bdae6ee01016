// Property lists read back exactly what was written, and bad ones name their file.
#include <gtest/gtest.h>

#include "assetc/Plist.h"

using assetc::parsePlist;
using assetc::Plist;
using assetc::writePlist;

// Builds a nested tree in memory, writes it to XML text and parses that text back, so a value that
// either direction loses or changes breaks the equality with the root.
TEST(Plist, RoundTripsEveryKindOfValue)
{
    Plist inner;
    // The ampersand and angle brackets are XML markup, so they must be escaped on writing and
    // restored on reading.
    inner.set("name", "a & <b>");
    inner.set("count", 42);
    inner.set("scale", 0.6);
    inner.set("on", true);
    inner.set("off", false);
    Plist root;
    root.set("inner", inner);
    // One array mixes kinds and ends in an empty array, so element order and an empty container
    // are compared as well.
    root.set("list", Plist::Array{Plist(1), Plist("two"), Plist(3.5), Plist(Plist::Array{})});
    root.set("empty", Plist());

    auto parsed = parsePlist(writePlist(root), "round.plist");
    ASSERT_TRUE(parsed) << parsed.error().text();
    EXPECT_EQ(*parsed, root);
    EXPECT_EQ(parsed->find("inner")->find("name")->string(), "a & <b>");
}

TEST(Plist, MalformedFilesNameTheFileAndTheFault)
{
    // Each snippet breaks one rule: cut-off XML, a foreign root, text in an integer, trailing text
    // after a real, a key without a value, a value without a key.
    const struct {
        const char* xml;
        const char* reason;
    } cases[] = {
        {"<plist><dict><key>a</key>", "not valid XML"},
        {"<other/>", "not a property list"},
        {"<plist><dict><key>n</key><integer>ten</integer></dict></plist>", "no whole number"},
        {"<plist><dict><key>n</key><real>1.5x</real></dict></plist>", "no number"},
        {"<plist><dict><key>n</key></dict></plist>", "has no value"},
        {"<plist><dict><string>x</string></dict></plist>", "where a <key> belongs"},
    };
    for (const auto& c : cases) {
        auto parsed = parsePlist(c.xml, "bad.plist");
        ASSERT_FALSE(parsed) << c.xml;
        EXPECT_EQ(parsed.error().file, "bad.plist");
        // Looks for a fragment of the reason, so the wording around it may change without breaking
        // the test.
        EXPECT_NE(parsed.error().reason.find(c.reason), std::string::npos) << parsed.error().reason;
    }
}
