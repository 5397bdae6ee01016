// The language list, the choice of language and its fallbacks, and the string tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "GameTest.h"
#include "TempFolder.h"
#include "activity/ActivityRes.h"
#include "core/NotificationCenter.h"
#include "framework/helper/CStrinCfg.h"
#include "framework/helper/MultiLanguageManager.h"
#include "render/SpriteFrameCache.h"
#include "storage/UserDefault.h"

namespace fs = std::filesystem;
using Manager = MultiLanguageManager;

namespace {

// Follows a language from the list that offers it to the texts and pictures shown for it. The
// first tests call the static parsing and fallback functions on lists of their own, the next ones
// layer table files in CStrinCfg, and the last ones start the game and use its packaged data.
// getLocalString() reads the one shared table, so a lookup sees whatever the latest successful
// loads left there. codesOf() takes the codes in list order, so that one comparison shows both
// which elements were kept and where they stand.
std::vector<int> codesOf(const std::vector<Manager::Language>& languages)
{
    std::vector<int> codes;
    for (const Manager::Language& language : languages)
        codes.push_back(language.code);
    return codes;
}

TEST(LanguageList, TakesWellFormedSupportedElementsInOrder)
{
    // Five of the eleven elements remain. German is switched off, Spanish has the number 1 where a
    // boolean is expected, and the next four have no name, no type, a numeric type, or are not an
    // object at all.
    const auto languages = Manager::parseLanguageList(R"([
        {"type": "english", "name": "English"},
        {"type": "french", "name": "Français", "support": true},
        {"type": "german", "name": "Deutsch", "support": false},
        {"type": "spanish", "name": "Español", "support": 1},
        {"type": "italian"},
        {"name": "Nameless"},
        {"type": 12, "name": "Number"},
        "portuguese",
        {"type": "dutch", "name": "Nederlands"},
        {"type": "klingon", "name": "tlhIngan"},
        {"type": "farsi", "name": "فارسی"}
    ])");
    // dutch has no table of its own and reads as English, as does an unknown word.
    EXPECT_EQ(codesOf(languages), (std::vector<int>{0, 3, 0, 0, Manager::kFarsi}));
    EXPECT_EQ(languages[1].displayName, "Français");
    EXPECT_TRUE(languages[1].supported);

    // Text that is cut short and a single object in place of an array both give an empty list.
    EXPECT_TRUE(Manager::parseLanguageList("[{\"type\": \"english\"").empty());
    EXPECT_TRUE(Manager::parseLanguageList(R"({"type": "english", "name": "English"})").empty());

    // Repeats are not merged: thirty French entries fill the list up to kMaxLanguages, and the
    // rest are dropped.
    std::string many = "[";
    for (int i = 0; i < 30; ++i)
        many += std::string(i ? "," : "") + R"({"type": "french", "name": "F"})";
    EXPECT_EQ(Manager::parseLanguageList(many + "]").size(), size_t{Manager::kMaxLanguages});
}

TEST(LanguageList, FallsBackToSimplifiedChineseOrEnglish)
{
    const std::vector<Manager::Language> portuguese{{12, "Português", true}};
    // Dutch stands here with code 0, as the parser would read it, so a search for code 7 finds
    // nothing and ends at English.
    const std::vector<Manager::Language> withDutch{{0, "English", true}, {0, "Nederlands", true}};
    const std::vector<Manager::Language> chinese{{1, "简体中文", true}};
    struct Case {
        int wanted;
        // A reference, so the named lists above must outlive the cases. The empty list written as
        // {} lives as long as the array because Case is an aggregate; giving it a constructor
        // would end that.
        const std::vector<Manager::Language>& list;
        int used;
    };
    // Traditional Chinese (2) goes to 1 even when the list is empty, while 1 itself, when absent,
    // goes to 0. English stays 0 even if the list holds Portuguese alone.
    const Case cases[] = {
        {12, portuguese, 12}, {7, withDutch, 0},  {2, chinese, 1},    {2, {}, 1},
        {1, {}, 0},           {17, withDutch, 0}, {0, portuguese, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Manager::fallbackCode(c.wanted, c.list), c.used) << "code " << c.wanted;
}

TEST(LanguageList, FileWordsByCode)
{
    // Codes without a word of their own, negative ones included, give "english", and an unknown
    // word parses to 0. A code therefore need not survive the way to its word and back.
    EXPECT_STREQ(Manager::toString(0), "english");
    EXPECT_STREQ(Manager::toString(2), "chinese_tradition");
    EXPECT_STREQ(Manager::toString(7), "dutch");
    EXPECT_STREQ(Manager::toString(17), "english");
    EXPECT_STREQ(Manager::toString(24), "farsi");
    EXPECT_STREQ(Manager::toString(27), "english");
    EXPECT_STREQ(Manager::toString(-1), "english");
    EXPECT_EQ(Manager::parse("chinese_tradition"), 2);
    EXPECT_EQ(Manager::parse("polish"), 0);
}

// A table file of the test's own, under the system's temporary folder.
class StringTables : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& xml)
    {
        fs::create_directories(dir);
        const fs::path path = dir / name;
        // The unnamed stream closes here, so the table is complete on disk when its path is
        // returned.
        std::ofstream(path) << xml;
        return path.string();
    }
    // Must stay above `dir`: members are initialised in the order they are declared, and `dir` is
    // taken from this folder.
    const korvane::test::TempFolder folder;
    const fs::path dir = folder.root();
    CStrinCfg& table = *CSingleton<CStrinCfg>::getInstance();
};

TEST_F(StringTables, LaterTablesLayOverEarlierOnes)
{
    // The elements without a value or without a key are passed over and do not stop the ones after
    // them. Entities are decoded, so &#x2764; becomes the three UTF-8 bytes E2 9D A4, and the
    // double space is kept.
    table.loadString(write("first.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<string>
  <item key="t_hello" value="Hello"/>
  <item key="t_only_first" value="Kept &amp; shown"/>
  <note key="t_sibling" value="Any element after the first item counts"/>
  <item key="t_no_value"/>
  <item value="no key"/>
  <item key="t_glyph" value="&#x2764;  two spaces"/>
</string>)"));
    // Loading replaces by key and does not empty the table first: t_hello changes, the other texts
    // of the first file remain.
    table.loadString(write("second.xml", R"(<string><item key="t_hello" value="Bonjour"/></string>)"));

    EXPECT_STREQ(getLocalString("t_hello"), "Bonjour");
    EXPECT_STREQ(getLocalString("t_only_first"), "Kept & shown");
    EXPECT_STREQ(getLocalString("t_sibling"), "Any element after the first item counts");
    EXPECT_STREQ(getLocalString("t_glyph"), "\xE2\x9D\xA4  two spaces");
    const char* missing = "t_no_value";
    // EXPECT_EQ on two char pointers compares addresses. A key without a text comes back as the
    // caller's own pointer, so such a result lasts only as long as the key passed in.
    EXPECT_EQ(getLocalString(missing), missing); // the very pointer
    EXPECT_STREQ(getLocalString(nullptr), "");
    EXPECT_EQ(table.getFileName(), (dir / "second.xml").string());
}

TEST_F(StringTables, BrokenOrMissingTablesChangeNothing)
{
    table.loadString(write("base.xml", R"(<string><item key="t_stays" value="Stays"/></string>)"));
    // The item in this file is never closed, the next file does not exist, and the last has the
    // root <strings> instead of <string>. None may leave a trace, so a file that fails to parse
    // must not be applied in part.
    table.loadString(write("broken.xml", R"(<string><item key="t_stays" value="Gone"</string>)"));
    table.loadString((dir / "absent.xml").string());
    table.loadString(write("other.xml", R"(<strings><item key="t_stays" value="Gone"/></strings>)"));
    EXPECT_STREQ(getLocalString("t_stays"), "Stays");
}

// The packaged list and the English table, as the game loads them at start.
class PackagedLanguage : public korvane::test::GameTest {};

TEST_F(PackagedLanguage, StartsInTheDeviceLanguageOrEnglishAndSavesOnlyAChange)
{
    Manager* manager = Manager::getInstance();
    manager->init("db/language_support.json");
    EXPECT_EQ(manager->getCurLanguageType(), Manager::kEnglish);
    EXPECT_STREQ(manager->getCurLanguageString(), "english");
    EXPECT_TRUE(manager->isLanguageSupport(Manager::kEnglish));
    // A missing text would come back as its key, so a difference from the key proves that the
    // table was loaded.
    EXPECT_STRNE(getLocalString("network_error"), "network_error");
    // The language chosen at start is not written to the store; only changeLanguage() below does
    // that.
    EXPECT_FALSE(k2d::UserDefault::getInstance().hasKey(kKeyGameLanguage));

    // Every language the list can name is shipped, and its own table replaces the English
    // texts; a language the list cannot name (Dutch, code 7) falls back to English.
    const std::string english = getLocalString("network_error");
    for (int code = 1; code <= Manager::kFarsi; ++code) {
        // Skips codes that do not return from their word: 17 gives "english", which parses to 0.
        if (Manager::parse(Manager::toString(code)) != code)
            continue;
        EXPECT_TRUE(manager->isLanguageSupport(code)) << Manager::toString(code);
        manager->loadLanguage(code, false);
        EXPECT_EQ(manager->getCurLanguageType(), code);
        EXPECT_NE(getLocalString("network_error"), english) << Manager::toString(code);
    }
    manager->loadLanguage(7, false);
    EXPECT_EQ(manager->getCurLanguageType(), Manager::kEnglish);
    EXPECT_EQ(getLocalString("network_error"), english);

    int notified = 0;
    // Registered after the loadLanguage() calls above, so the count covers changeLanguage() alone.
    // Choosing the language already in use still notifies once.
    k2d::NotificationCenter::getInstance().addObserver(this, kMsgLanguageChanged,
                                                       [&](k2d::Ref*) { ++notified; });
    manager->changeLanguage(Manager::kEnglish);
    // The observer holds a reference to the local counter, so it has to go before this test
    // returns.
    k2d::NotificationCenter::getInstance().removeAllObservers(this);
    EXPECT_EQ(notified, 1);
    // The default of -1 is no language code, so a value that was not saved cannot pass for
    // English, which is 0.
    EXPECT_EQ(k2d::UserDefault::getInstance().getIntegerForKey(kKeyGameLanguage, -1), Manager::kEnglish);
}

// Each shipped language has its own praise pictures, its own word for the event's level
// banner and its own name for every built-in event; a title that the language lacks is
// not shown in another language.
TEST_F(PackagedLanguage, EveryLanguageHasItsPraiseAndEventTitles)
{
    constexpr int kBuiltInEvents = 7;
    auto titleSheet = [](int event) { return "activity/lang_title_" + std::to_string(event) + ".plist"; };
    Manager* manager = Manager::getInstance();
    manager->init("db/language_support.json");
    k2d::SpriteFrameCache& frames = k2d::SpriteFrameCache::getInstance();
    // These sheets hold the titles of all languages and stay loaded through the loop; only the
    // praise sheet changes with the language.
    for (int event = 1; event <= kBuiltInEvents; ++event)
        ASSERT_TRUE(frames.addSpriteFramesWithFile(titleSheet(event)));
    for (int code = Manager::kEnglish; code <= Manager::kFarsi; ++code) {
        if (!manager->isLanguageSupport(code))
            continue;
        manager->loadLanguage(code, false);
        const std::string word = manager->getCurLanguageString();
        const std::string praise = "textures/language/" + word + ".plist";
        ASSERT_TRUE(frames.addSpriteFramesWithFile(praise)) << praise;
        for (int lines = 2; lines <= 5; ++lines)
            EXPECT_NE(frames.getSpriteFrameByName("img/game_effect/effect_" + std::to_string(lines) + ".png"),
                      nullptr)
                << praise << " after " << lines << " lines";
        // The word of the event's level banner is the language's own as well.
        EXPECT_NE(frames.getSpriteFrameByName("lan_activity_level.png"), nullptr) << praise;
        // The frames have the same names in every language's praise sheet. Left in the cache, they
        // would satisfy the checks for the next language even if its own sheet lacked them.
        frames.removeSpriteFramesFromFile(praise);
        for (int event = 1; event <= kBuiltInEvents; ++event)
            EXPECT_EQ(activity_art::titleFrameName(event),
                      "lan_event" + std::to_string(event) + "_title_" + word + ".png");
    }
    // The manager is still on the last language of the loop. With that language's title for event
    // 4 gone, the name must come back empty although the English frame is still cached.
    frames.removeSpriteFrameByName("lan_event4_title_" + std::string(manager->getCurLanguageString()) +
                                   ".png");
    EXPECT_EQ(activity_art::titleFrameName(4), "");
    EXPECT_NE(frames.getSpriteFrameByName("lan_event4_title_english.png"), nullptr);
    EXPECT_EQ(activity_art::titleFrameName(kBuiltInEvents + 1), "");
    // The frame cache is shared, so the sheets loaded at the top are taken out again.
    for (int event = 1; event <= kBuiltInEvents; ++event)
        frames.removeSpriteFramesFromFile(titleSheet(event));
}

} // namespace
