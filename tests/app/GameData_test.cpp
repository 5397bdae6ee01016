// The player store's Base64-kept values: what is saved reads back, a missing key gives the
// default, and the stored text is the encoding of the decimal digits.
#include <gtest/gtest.h>

#include <string>

#include "GameTest.h"
#include "app/GameData.h"
#include "storage/UserDefault.h"

namespace korvane::test {
namespace {

TEST_F(GameTest, EncodedValuesReadBackAndAMissingKeyGivesItsDefault)
{
    GameData* data = GameData::getInstance();
    k2d::UserDefault& store = k2d::UserDefault::getInstance();

    for (const int value : {0, 7, 1250, -42}) {
        data->saveDataByKeyValue("coded_number", value);
        EXPECT_EQ(data->loadIntDataByKey("coded_number", 99), value);
    }
    data->saveDataByKeyValue("coded_number", 1250);
    EXPECT_EQ(store.getStringForKey("coded_number"), "MTI1MA==") << "the digits' Base64";
    EXPECT_EQ(data->loadStringDataByKey("coded_number", "none"), "1250");

    EXPECT_EQ(data->loadIntDataByKey("never_written", 5), 5);
    EXPECT_EQ(data->loadStringDataByKey("never_written", "fallback"), "fallback");

    store.setStringForKey("coded_text", "a29ydmFuZQ==");
    EXPECT_EQ(data->loadStringDataByKey("coded_text", ""), "korvane");
    EXPECT_EQ(data->loadIntDataByKey("coded_text", 5), 0) << "no number in it";
}

} // namespace
} // namespace korvane::test
