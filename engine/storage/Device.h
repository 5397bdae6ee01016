// Device: what the game asks of the phone itself: the device language as the game's code
// 0 to 27, and vibration. On the desktop the language comes from the locale variables
// and vibration only records its calls, so tests can see them.
#pragma once

#include <string>
#include <vector>

namespace k2d {

class Device {
public:
    static constexpr int kLanguageEnglish = 0;
    static constexpr int kLanguageChinese = 1;
    static constexpr int kLanguageChineseTraditional = 2;

    // The device language code (0 for any language not in the table).
    [[nodiscard]] static int getLanguageCode();
    // The same from a locale name such as "pt_BR.UTF-8", "zh-Hant-TW" or "C".
    [[nodiscard]] static int languageCodeFromLocale(const std::string& locale);
    // The locale name the platform reports (the back end's part).
    [[nodiscard]] static std::string systemLocale();
    // The BCP 47 tag of a language code, for the text engine ("ja", "zh-cn", "zh-tw");
    // "en" for a code outside the table.
    [[nodiscard]] static std::string languageTag(int code);

    static void vibrate(float seconds);
    // Every vibrate call's duration, in order, since the last clear.
    [[nodiscard]] static std::vector<float> getVibrations();
    static void clearVibrations();
};

} // namespace k2d
