// String tables are packaged only when they match the English one key for key and
// placeholder for placeholder, and the language list only when each language has a table.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "assetc/AssetSteps.h"
#include "assetc/StringTableCheck.h"

using namespace assetc;

namespace {

using korvane::test::TempFolder;

// The reference table: a text without placeholders, one with a single placeholder, and one with
// several around a literal %%. The keys and placeholders in the cases below are measured against
// it.
constexpr const char* kEnglish = R"(<?xml version="1.0" encoding="UTF-8"?>
<string>
  <!-- a comment is no item -->
  <item key="title" value="Settings"/>
  <item key="share" value="I scored %d in Korvane!"/>
  <item key="pair" value="%s has %d%% of %s"/>
</string>)";

// Each test gets its own scratch tree with the English table in place; compile() then adds a
// French table made from the test's items and runs the step on it.
class StringTableStep : public ::testing::Test {
protected:
    void SetUp() override { english_ = temp_.write("src/db/language/english.xml", kEnglish); }

    Failure compile(const std::string& items)
    {
        const auto source = temp_.write("src/db/language/french.xml", "<string>\n" + items + "</string>\n");
        return compileStringTable(source, out(), english_);
    }
    [[nodiscard]] fs::path out() const { return temp_.root() / "package/db/language/french.xml"; }

    // Declared ahead of `english_`, whose path points into this folder; the folder and its files
    // last as long as the fixture.
    TempFolder temp_;
    fs::path english_;
};

// The newline is a separate ordinary literal because a raw string would keep \n as two characters.
constexpr const char* kTitle = R"(<item key="title" value="Réglages"/>)"
                               "\n";
constexpr const char* kShare = R"(<item key="share" value="J’ai fait %d points dans Korvane !"/>)"
                               "\n";
// The no-break space stands between %d and %%, so the text differs from English in spacing and
// wording but still yields %s, %d, %s.
constexpr const char* kPair = R"(<item key="pair" value="%s a %d&#160;%% de %s"/>)"
                              "\n";

} // namespace

TEST_F(StringTableStep, AMatchingTableIsCopiedAndEnglishPassesAgainstItself)
{
    const auto failure = compile(std::string(kTitle) + kShare + kPair);
    ASSERT_EQ(failure, std::nullopt) << failure->text();
    EXPECT_TRUE(fs::exists(out()));
    // The reference is held to its own rules too: the same file serves as source and as English
    // table.
    const auto self =
        compileStringTable(english_, temp_.root() / "package/db/language/english.xml", english_);
    EXPECT_EQ(self, std::nullopt) << self->text();
}

// Each case spoils one thing in an otherwise complete table. A placeholder that is lost, changed
// in type or moved is a fault, since printf-style arguments are matched by position: with %d
// first, the pair text would read its string argument as a number.
TEST_F(StringTableStep, EachFaultNamesTheFileTheKeyAndWhatDiffers)
{
    const struct {
        const char* name;
        std::string items;
        const char* reason;
    } cases[] = {
        {"missing key", std::string(kTitle) + kPair, "key 'share' is missing"},
        {"stray key", std::string(kTitle) + kShare + kPair + R"(<item key="tittle" value="Réglages"/>)",
         "stray key 'tittle' (line 5) is not in english.xml"},
        {"duplicate key", std::string(kTitle) + kShare + kTitle + kPair,
         "key 'title' appears twice (lines 2 and 4)"},
        {"placeholder lost", std::string(kTitle) + R"(<item key="share" value="Beau score !"/>)" + kPair,
         "key 'share' has placeholders none where English has %d"},
        {"placeholder changed",
         std::string(kTitle) + R"(<item key="share" value="J’ai fait %s points"/>)" + kPair,
         "key 'share' has placeholders %s where English has %d"},
        {"placeholders swapped",
         std::string(kTitle) + kShare + R"(<item key="pair" value="%d %% de %s pour %s"/>)",
         "key 'pair' has placeholders %d %s %s where English has %s %d %s"},
        {"not an item", std::string(kTitle) + kShare + kPair + R"(<note key="x" value="y"/>)",
         "line 5: <note> where an <item> belongs"},
        {"no value", std::string(kTitle) + R"(<item key="share"/>)" + kPair,
         "line 3: an <item> needs both \"key\" and \"value\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Failure failure = compile(c.items);
        ASSERT_TRUE(failure);
        // The blame goes to the translated table, not to the English one it was compared with.
        EXPECT_EQ(failure->file, (temp_.root() / "src/db/language/french.xml").string());
        EXPECT_NE(failure->reason.find(c.reason), std::string::npos) << failure->reason;
        // The folder is shared by all the cases, so this also shows that no earlier faulty table
        // left an output behind.
        EXPECT_FALSE(fs::exists(out()));
    }
}

TEST_F(StringTableStep, EveryFaultOfATableIsNamedAtOnce)
{
    // One table with four faults: the title stands twice, two keys are absent and one is unknown.
    // All must appear in a single reason, so that a translator can mend the table in one go.
    const Failure failure = compile(std::string(kTitle) + kTitle + R"(<item key="extra" value="x"/>)");
    ASSERT_TRUE(failure);
    for (const char* part :
         {"'title' appears twice", "'share' is missing", "'pair' is missing", "stray key 'extra'"})
        EXPECT_NE(failure->reason.find(part), std::string::npos) << part << " in " << failure->reason;
}

TEST(Placeholders, AreTheConversionsInOrderWithoutLiteralPercents)
{
    EXPECT_EQ(placeholders("New gifts in %s"), (std::vector<std::string>{"%s"}));
    // Flags, width, precision and length modifier stay part of the placeholder, so %5.2f and a
    // plain %f would count as different. The %% after %d prints a percent sign and takes no
    // argument, so it is left out.
    EXPECT_EQ(placeholders("%d%% off, %5.2f, %-3d and %ld"),
              (std::vector<std::string>{"%d", "%5.2f", "%-3d", "%ld"}));
    // None of these takes an argument: %% is literal, "%." runs into a space before any conversion
    // letter, and the last percent sign has nothing after it.
    EXPECT_TRUE(placeholders("100 %%, 50 %. A trailing %").empty());
    // printf reads a space flag here, so a French "100 % sûr" would swallow an argument.
    EXPECT_EQ(placeholders("100 % sûr"), (std::vector<std::string>{"% s"}));
}

// A language counts as taken unless "support" is false: German passes without a table, while
// Korean, which has no "support" member, is refused for lacking one.
TEST(LanguageList, EveryTakenLanguageNeedsItsTable)
{
    TempFolder temp;
    temp.write("language/english.xml", kEnglish);
    temp.write("language/french.xml", kEnglish);
    // This path is never written to; the list is passed in as text and the path serves as the file
    // name in the failures.
    const fs::path list = temp.root() / "language_support.json";
    const fs::path folder = temp.root() / "language";

    EXPECT_EQ(checkLanguageList(R"([{"type": "english", "name": "English", "support": true},
                                    {"type": "french", "name": "Français"},
                                    {"type": "german", "name": "Deutsch", "support": false}])",
                                list, folder),
              std::nullopt);

    // The last two cases share one reason: valid JSON that is an object and text that does not
    // parse are both reported as not being a usable array.
    const struct {
        const char* name;
        const char* json;
        const char* reason;
    } cases[] = {
        {"no table", R"([{"type": "english", "name": "English"}, {"type": "korean", "name": "한국어"}])",
         "'korean' has no table korean.xml"},
        {"listed twice",
         R"([{"type": "french", "name": "Français"}, {"type": "french", "name": "Français"}])",
         "'french' is listed twice"},
        {"no name", R"([{"type": "french"}])", "lacks a string \"type\" or \"name\""},
        {"not a list", R"({"type": "english", "name": "English"})", "not a non-empty JSON array"},
        {"malformed", R"([{"type": "english", "name": "English"})", "not a non-empty JSON array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Failure failure = checkLanguageList(c.json, list, folder);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->file, list.string());
        EXPECT_NE(failure->reason.find(c.reason), std::string::npos) << failure->reason;
    }
}
