/*
 * Turns a wanted language code into a loaded string table. init reads the list and then takes the
 * saved or device code; loadLanguage checks that code against the list entries, and the result
 * picks the text raster's language and the table handed to CStrinCfg. changeLanguage takes the
 * same path, then saves and notifies. The list has to be read first, since with no entries each
 * code ends at a fallback.
 */
#include "framework/helper/MultiLanguageManager.h"

#include <algorithm>

#include <rapidjson/document.h>

#include "core/NotificationCenter.h"
#include "framework/helper/CStrinCfg.h"
#include "storage/Device.h"
#include "storage/FileUtils.h"
#include "storage/UserDefault.h"
#include "text/TextRaster.h"

using namespace k2d;

namespace {

constexpr const char* kFallbackWord = "english";
constexpr const char* kTablePrefix = "db/language/";
constexpr const char* kTableSuffix = ".xml";

// The index in kWords is the language code. Gaps such as 17 to 20 and 22 carry the fallback word,
// so toString needs no special case for them.
struct LanguageWord {
    const char* word;
    bool inList; // the list file may name it
};

// By code, 0 to 24; codes above have no table of their own.
constexpr LanguageWord kWords[] = {
    {"english", true},    {"chinese", true},    {"chinese_tradition", true}, {"french", true},
    {"italian", true},    {"german", true},     {"spanish", true},           {"dutch", false},
    {"russian", true},    {"korean", true},     {"japanese", true},          {"hungarian", false},
    {"portuguese", true}, {"arabic", true},     {"norwegian", false},        {"polish", false},
    {"turkish", true},    {"english", false},   {"english", false},          {"english", false},
    {"english", false},   {"vietnamese", true}, {"english", false},          {"indonesian", true},
    {"farsi", true},
};
constexpr int kWordCount = static_cast<int>(std::size(kWords));

} // namespace

MultiLanguageManager* MultiLanguageManager::getInstance()
{
    if (!_instance)
        _instance = new MultiLanguageManager();
    return _instance;
}

const char* MultiLanguageManager::toString(int code)
{
    // Code 0 takes the fallback branch too, with the same word as its table entry. Negative codes
    // and codes from 25 up never index the table.
    return code > 0 && code < kWordCount ? kWords[code].word : kFallbackWord;
}

int MultiLanguageManager::parse(const std::string& word)
{
    for (int code = 0; code < kWordCount; ++code) {
        // A word with inList false is passed over: "dutch" gives 0, not 7.
        if (kWords[code].inList && word == kWords[code].word)
            return code;
    }
    return kEnglish;
}

void MultiLanguageManager::init(const char* listFile)
{
    if (mInited)
        return;
    // readList appends at mSupportLanguageCount, so a second run would add the list behind the
    // first and could pass the end of the array.
    mInited = true;
    readList(listFile);
    const int code = UserDefault::getInstance().getIntegerForKey(kKeyGameLanguage, Device::getLanguageCode());
    // Not saved, so the device's language does not become the player's stored choice.
    loadLanguage(code, false);
}

std::vector<MultiLanguageManager::Language> MultiLanguageManager::parseLanguageList(std::string_view json)
{
    std::vector<Language> languages;
    rapidjson::Document doc;
    doc.Parse(json.data(), json.size());
    if (doc.HasParseError() || !doc.IsArray())
        return languages;
    for (const rapidjson::Value& entry : doc.GetArray()) {
        // Counts accepted entries, not skipped ones, and keeps readList inside its fixed array.
        if (languages.size() >= kMaxLanguages)
            break;
        if (!entry.IsObject())
            continue;
        const auto type = entry.FindMember("type");
        const auto name = entry.FindMember("name");
        if (type == entry.MemberEnd() || !type->value.IsString() || name == entry.MemberEnd() ||
            !name->value.IsString())
            continue;
        const auto support = entry.FindMember("support");
        // A missing "support" counts as supported; false, or a value that is not a boolean, such
        // as 1, drops the entry.
        if (support != entry.MemberEnd() && !(support->value.IsBool() && support->value.GetBool()))
            continue;
        languages.push_back({parse(type->value.GetString()), name->value.GetString(), true});
    }
    return languages;
}

// With codes 0 and 1 in the list, code 2 gives 1 and code 5 gives 0.
int MultiLanguageManager::fallbackCode(int code, const std::vector<Language>& supported)
{
    for (const Language& language : supported) {
        if (language.code == code && language.supported)
            return code;
    }
    // The fallback is taken as it is, not looked up again.
    return code == kChineseTraditional ? kChinese : kEnglish;
}

void MultiLanguageManager::readList(const char* listFile)
{
    FileUtils& files = FileUtils::getInstance();
    if (!listFile || !files.isFileExist(listFile))
        return;
    const std::vector<Language> languages = parseLanguageList(files.getStringFromFile(listFile));
    for (const Language& language : languages)
        mLanguages[mSupportLanguageCount++] = language;
}

std::vector<MultiLanguageManager::Language> MultiLanguageManager::taken() const
{
    return {mLanguages.begin(), mLanguages.begin() + mSupportLanguageCount};
}

bool MultiLanguageManager::isLanguageSupport(int code) const
{
    return std::any_of(
        mLanguages.begin(), mLanguages.begin() + mSupportLanguageCount,
        [code](const Language& language) { return language.code == code && language.supported; });
}

void MultiLanguageManager::loadLanguage(int code, bool save)
{
    setCurLanguageType(code);
    setCurLanguageType(fallbackCode(code, taken()));
    const int current = getCurLanguageType();
    // What is stored is the code after the fallback, not the one asked for.
    if (save)
        UserDefault::getInstance().setIntegerForKey(kKeyGameLanguage, current);
    // The fallback itself may be absent from the list. With only French (3) listed, a wanted 2
    // becomes 1, which stays the current code, while the word and the raster's language are those
    // of English.
    const char* word = isLanguageSupport(current) ? toString(current) : kFallbackWord;
    // Texts laid out from now on take the glyph forms and the direction of this language.
    TextRaster::setDefaultLanguage(Device::languageTag(isLanguageSupport(current) ? current : kEnglish));
    CSingleton<CStrinCfg>::getInstance()->loadString(std::string(kTablePrefix) + word + kTableSuffix);
}

void MultiLanguageManager::changeLanguage(int code)
{
    loadLanguage(code, true);
    NotificationCenter::getInstance().postNotification(kMsgLanguageChanged);
}
