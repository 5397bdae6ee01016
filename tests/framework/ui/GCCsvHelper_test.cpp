// The CSV reader: rows split at newlines (empty lines give none), fields at commas, a
// field that starts with a double quote running to the next one, and lookups that give
// an empty text outside the table.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "GameTest.h"
#include "framework/ui/GCCsvHelper.h"

namespace korvane::test {
namespace {

using Fields = std::vector<std::string>;

TEST(CsvFieldsTest, QuotedFieldsRunToTheNextQuoteAndTakeTheNextCharacterAsSeparator)
{
    struct Row {
        std::string text;
        Fields fields;
    };
    const Row rows[] = {
        {"a,b\r", {"a", "b"}},
        {",c,", {"", "c", ""}},
        {"\"x,y\",z", {"x,y", "z"}},
        {"\"ab\",c", {"ab", "c"}},
        {"x,\"\"", {"x", ""}},
        // No closing quote: the last character closes the field.
        {"\"abc", {"ab"}},
        // A quote cannot be escaped: two of them end the field at the first.
        {"\"a\"\"b\"", {"a", "b\""}},
        {"\r", {}},
    };
    const GCCsvHelper reader;
    for (const Row& row : rows) {
        Fields fields;
        reader.fieldSplit(fields, row.text);
        EXPECT_EQ(fields, row.fields) << row.text;
    }
}

TEST_F(GameTest, AFileGivesOneRowPerNonEmptyLineAndEmptyTextsOutsideTheTable)
{
    std::ofstream(game.writableDir() + "table.csv") << "a,b\r\n,c,\n\n\"x,y\",z";
    GCCsvHelper reader;
    ASSERT_TRUE(reader.openAndResolveFile("table.csv"));
    EXPECT_EQ(reader.getRowCount(), 3u);
    EXPECT_EQ(reader.getWidest(), 3);
    EXPECT_STREQ(reader.getData(0, 1), "b");
    EXPECT_STREQ(reader.getData(1, 0), "");
    EXPECT_STREQ(reader.getData(1, 1), "c");
    EXPECT_STREQ(reader.getData(2, 0), "x,y");
    EXPECT_STREQ(reader.getData(0, 2), "");
    EXPECT_STREQ(reader.getData(3, 0), "");
    EXPECT_STREQ(reader.getData(0, 3), "");

    // Each read appends; a missing file changes nothing.
    ASSERT_TRUE(reader.openAndResolveFile("table.csv"));
    EXPECT_EQ(reader.getRowCount(), 6u);
    EXPECT_STREQ(reader.getData(5, 1), "z");
    EXPECT_FALSE(reader.openAndResolveFile("absent.csv"));
    EXPECT_EQ(reader.getRowCount(), 6u);
}

} // namespace
} // namespace korvane::test
