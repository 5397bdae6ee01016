/*
 * Checks how the device layer turns the system locale into a numeric language code and that code
 * into a text tag, and how it records vibrations. The locale tests pass strings in directly,
 * except the one that sets the process's environment variables and must put them back. The
 * vibration record is static, so it is shared by whatever runs in the same process.
 */
#include <cstdlib>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "storage/Device.h"

namespace k2d {
namespace {

TEST(DeviceTest, LocalesMapToTheGamesLanguageCodes)
{
    // Encoding and modifier suffixes do not affect the code, and neither do letter case or the
    // choice of "_" or "-". Region matters for Chinese: HK, MO, SG and TW give 2, while CN or no
    // region gives 1. An unknown language falls back to 0.
    const struct {
        const char* locale;
        int code;
    } cases[] = {
        {"C", 0},
        {"POSIX", 0},
        {"", 0},
        {"en_US.UTF-8", 0},
        {"eo", 0}, // a language the table does not know
        {"zh_CN.UTF-8", 1},
        {"zh", 1},
        {"zh_HK", 2},
        {"zh_MO.UTF-8", 2},
        {"zh-SG", 2},
        {"zh_TW.Big5@stroke", 2},
        {"zh-Hant-TW", 2},
        {"zh-Hans-CN", 1},
        {"fr_FR", 3},
        {"it_IT", 4},
        {"de_AT.UTF-8", 5},
        {"es_MX", 6},
        {"nl_BE", 7},
        {"ru_RU", 8},
        {"ko_KR", 9},
        {"ja_JP.eucJP", 10},
        {"hu_HU", 11},
        {"pt_BR", 12},
        {"ar_EG", 13},
        {"nb_NO", 14},
        {"pl_PL", 15},
        {"tr_TR", 16},
        {"uk_UA", 17},
        {"ro_RO", 18},
        {"bg_BG", 19},
        {"be_BY", 20},
        {"vi_VN", 21},
        {"th_TH", 22},
        {"in_ID", 23},
        {"id_ID.UTF-8", 23},
        {"fa_IR", 24},
        {"fi_FI", 25},
        {"hi_IN", 26},
        {"ms_MY", 27},
        {"PT_br", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(Device::languageCodeFromLocale(c.locale), c.code);
    }
}

TEST(DeviceTest, EachLanguageCodeHasTheTagTheTextEngineTakes)
{
    // Code 99 stands for no language in the table and must fall back to "en".
    const std::pair<int, const char*> tags[] = {{0, "en"},  {1, "zh-cn"}, {2, "zh-tw"}, {10, "ja"},
                                                {13, "ar"}, {23, "id"},   {24, "fa"},   {99, "en"}};
    for (const auto& [code, tag] : tags)
        EXPECT_EQ(Device::languageTag(code), tag) << code;
}

// The first variable that is set wins, in the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG.
TEST(DeviceTest, TheLanguageComesFromTheFirstLocaleVariableSet)
{
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::string saved[4];
    bool had[4];
    // The values are copied into strings because the pointer from getenv may not survive the later
    // setenv and unsetenv calls. had[] keeps a variable that was unset apart from one that was set
    // but empty.
    for (int i = 0; i < 4; ++i) {
        const char* value = std::getenv(names[i]);
        had[i] = value != nullptr;
        saved[i] = value ? value : "";
        unsetenv(names[i]);
    }

    // The variables are set from the weakest to the strongest, so each new one has to override
    // those already set.
    EXPECT_EQ(Device::getLanguageCode(), Device::kLanguageEnglish);
    setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_EQ(Device::getLanguageCode(), 10);
    setenv("LC_MESSAGES", "ko_KR.UTF-8", 1);
    EXPECT_EQ(Device::getLanguageCode(), 9);
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(Device::getLanguageCode(), 5);
    // LANGUAGE may hold a list separated by colons; its first entry, zh_TW, decides.
    setenv("LANGUAGE", "zh_TW:zh_CN:en", 1);
    EXPECT_EQ(Device::getLanguageCode(), Device::kLanguageChineseTraditional);
    setenv("LANGUAGE", "", 1); // set but empty: the next one counts
    EXPECT_EQ(Device::getLanguageCode(), 5);

    // The checks above do not stop the test when they fail, so this restore is still reached and
    // later tests see the original environment.
    for (int i = 0; i < 4; ++i) {
        if (had[i])
            setenv(names[i], saved[i].c_str(), 1);
        else
            unsetenv(names[i]);
    }
}

TEST(DeviceTest, VibrationsAreRecordedInOrder)
{
    // Clearing first drops whatever earlier code in the process recorded.
    Device::clearVibrations();
    Device::vibrate(0.05f);
    Device::vibrate(0.2f);
    EXPECT_EQ(Device::getVibrations(), (std::vector<float>{0.05f, 0.2f}));
    Device::clearVibrations();
    EXPECT_TRUE(Device::getVibrations().empty());
}

} // namespace
} // namespace k2d
