// MultiLanguageManager: which language the game speaks. It reads the packaged list of
// supported languages, takes the player's saved choice or else the device's language,
// falls back to simplified Chinese or English when that one is not supported, and loads
// the matching string table into CStrinCfg. Its language word also names the
// language-specific sprite sheets.
//
// It sits between the settings store and the device language (engine/storage) and the
// string tables that getLocalString reads.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/Ref.h"

// Posted after changeLanguage has loaded the new table, so screens can refresh.
inline constexpr const char* kMsgLanguageChanged = "notify_language";
// The player's choice, an int language code.
inline constexpr const char* kKeyGameLanguage = "game_lang";

class MultiLanguageManager : public k2d::Ref {
public:
    // Codes as the platform derives them from the device locale; the tables name 0 to 24.
    static constexpr int kEnglish = 0;
    static constexpr int kChinese = 1;
    static constexpr int kChineseTraditional = 2;
    static constexpr int kArabic = 13;
    static constexpr int kFarsi = 24;
    static constexpr int kMaxLanguages = 23;

    struct Language {
        int code = kEnglish;
        std::string displayName;
        bool supported = false;
    };

    static MultiLanguageManager* getInstance();

    // Once a run: the language list, then the saved or device language.
    void init(const char* listFile);
    void loadLanguage(int code, bool save);
    // Saves the choice and posts kMsgLanguageChanged once the table is loaded.
    void changeLanguage(int code);

    virtual int getCurLanguageType() { return mCurLanguageType; }
    virtual void setCurLanguageType(int code) { mCurLanguageType = code; }
    virtual int getSupportLanguageCount() { return mSupportLanguageCount; }
    virtual void setSupportLanguageCount(int count) { mSupportLanguageCount = count; }

    // The word of the current code, whether or not the list supports it.
    const char* getCurLanguageString() { return toString(getCurLanguageType()); }
    bool isLanguageSupport(int code) const;
    [[nodiscard]] const std::array<Language, kMaxLanguages>& getDisplayNameList() const { return mLanguages; }

    // The file word of a code ("english" for every code without a table of its own), and
    // the code of a word of the list file (0 for an unknown word).
    static const char* toString(int code);
    static int parse(const std::string& word);

    // The languages a list file takes, in order: elements with a string "type" and "name"
    // and no "support" other than true, at most kMaxLanguages. Malformed text takes none.
    static std::vector<Language> parseLanguageList(std::string_view json);
    // The code in use for a wanted one: itself when supported, else simplified Chinese for
    // traditional Chinese and English for the rest.
    static int fallbackCode(int code, const std::vector<Language>& supported);

    ~MultiLanguageManager() override = default;

private:
    // Made on first use and never released.
    static inline MultiLanguageManager* _instance = nullptr;

    MultiLanguageManager() = default;
    void readList(const char* listFile);
    [[nodiscard]] std::vector<Language> taken() const;

    bool mInited = false;
    int mCurLanguageType = kEnglish;
    int mSupportLanguageCount = 0;
    std::array<Language, kMaxLanguages> mLanguages{};
};
