// From the desktop's locale to the string table the game loads: the locale gives a language
// code, the code falls back when the full language list lacks it, and the code's file word
// names the table.
#include <gtest/gtest.h>

#include <string>

#include "framework/helper/MultiLanguageManager.h"
#include "storage/Device.h"

namespace {

using Manager = MultiLanguageManager;

// The sixteen languages the game has tables for, as the packaged list offers them.
constexpr const char* kFullList = R"([
    {"type": "english", "name": "English"}, {"type": "chinese", "name": "简体中文"},
    {"type": "chinese_tradition", "name": "繁體中文"}, {"type": "french", "name": "Français"},
    {"type": "italian", "name": "Italiano"}, {"type": "german", "name": "Deutsch"},
    {"type": "spanish", "name": "Español"}, {"type": "russian", "name": "Русский"},
    {"type": "korean", "name": "한국어"}, {"type": "japanese", "name": "日本語"},
    {"type": "portuguese", "name": "Português"}, {"type": "arabic", "name": "العربية"},
    {"type": "turkish", "name": "Türkçe"}, {"type": "vietnamese", "name": "Tiếng Việt"},
    {"type": "indonesian", "name": "Bahasa Indonesia"}, {"type": "farsi", "name": "فارسی"}
])";

TEST(LanguageFromLocale, EachLocaleLoadsItsLanguagesTableOrEnglish)
{
    const auto list = Manager::parseLanguageList(kFullList);
    ASSERT_EQ(list.size(), 16u);
    const struct {
        const char* locale;
        int code;
        const char* word; // of the table loaded
    } cases[] = {
        {"de_DE.UTF-8", 5, "german"},
        {"zh_TW", 2, "chinese_tradition"},
        {"zh_HK.UTF-8", 2, "chinese_tradition"},
        {"zh_CN", 1, "chinese"},
        {"zh-Hans-SG", 2, "chinese_tradition"},
        {"pt_BR", 12, "portuguese"},
        {"pt_PT.UTF-8", 12, "portuguese"},
        {"fr_CA", 3, "french"},
        {"it_IT", 4, "italian"},
        {"es_MX", 6, "spanish"},
        {"ru_RU.KOI8-R", 8, "russian"},
        {"ko_KR", 9, "korean"},
        {"ja_JP.eucJP", 10, "japanese"},
        {"ar_EG", 13, "arabic"},
        {"tr_TR", 16, "turkish"},
        {"vi_VN", 21, "vietnamese"},
        {"id_ID", 23, "indonesian"},
        {"in_ID", 23, "indonesian"},
        {"fa_IR", 24, "farsi"},
        // Languages with a code but no table of their own read English.
        {"nb_NO", 14, "english"},
        {"nl_NL", 7, "english"},
        {"uk_UA", 17, "english"},
        {"ms_MY", 27, "english"},
        {"en_GB.UTF-8", 0, "english"},
        {"C", 0, "english"},
        {"", 0, "english"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const int code = k2d::Device::languageCodeFromLocale(c.locale);
        EXPECT_EQ(code, c.code);
        EXPECT_STREQ(Manager::toString(Manager::fallbackCode(code, list)), c.word);
    }
}

} // namespace
