/*
 * Runs the start-up as a chain driven by the scheduler. Creation loads the run's basic resources
 * and picks the preload list; entry sets up the app, migrates stored data and builds the loading
 * screen, which starts a repeating tick. A tick loads one list entry and moves the bar, and the
 * tick after the last entry starts the ads and a one-second timer, whose callback sends the open
 * events and replaces the scene with MainScene. The load index, the finished flag and the
 * first-open flag carry the state between these steps, and the user store carries it between runs.
 */
#include "app/SplashScene.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <tuple>

#include "activity/ActivityConfigMgr.h"
#include "app/AppAdapter.h"
#include "app/App_Init.h"
#include "app/GameData.h"
#include "app/MainScene.h"
#include "app/RunResources.h"
#include "challenge/DailyChallengeMgr.h"
#include "core/Clock.h"
#include "core/Log.h"
#include "core/Scheduler.h"
#include "framework/helper/Audio.h"
#include "framework/helper/CSBManager.h"
#include "framework/helper/MultiLanguageManager.h"
#include "framework/helper/qvlib.h"
#include "framework/platform/AdmobManager.h"
#include "framework/platform/PlatformHelper.h"
#include "game/board/ActivityCellTypeMgr.h"
#include "game/board/ChallengeCellTypeMgr.h"
#include "game/board/ClassicCellTypeMgr.h"
#include "game/board/GameLayerData.h"
#include "home/ShopManager.h"
#include "render/ProgressTimer.h"
#include "render/Sprite.h"
#include "scene/Director.h"
#include "storage/UserDefault.h"

using namespace k2d;

namespace {

constexpr const char* kTag = "SplashScene";

constexpr const char* kLoadingSheet = "textures/loading.plist";
constexpr const char* kBackground = "textures/bg/bg_game.jpg"; // kept for the run (RunResources)
constexpr const char* kTitleFrame = "img/load/title.png";
constexpr const char* kLoadingFrame = "img/load/loading.png";
constexpr const char* kBarBackFrame = "img/load/progress_b.png";
constexpr const char* kBarFillFrame = "img/load/progress_f.png";
constexpr const char* kPlantTopFrame = "img/load/plant_top.png";
constexpr const char* kPlantBottomFrame = "img/load/plant_bottom.png";

// Where the loading screen's parts stand, as fractions of the window, and the bar above
// the loading word.
constexpr float kTitleY = 0.695f;
constexpr float kLoadingY = 0.258f;
constexpr float kBarAboveLoading = 100.f;
constexpr int kPlantZ = 10;
constexpr float kFullPercent = 100.f;

// The first tick comes half a second after entry, then one every 1/30 s.
constexpr const char* kLoadKey = "updateLoad";
constexpr const char* kJoinKey = "joinGameScene";
constexpr float kLoadDelay = 0.5f;
// The list's length sets the least time on screen: with 60 entries the finishing tick comes about
// 0.5 + 60 / 30 = 2.5 s after entry, and the hand-over a second later.
constexpr float kLoadInterval = 0.033333335f;
constexpr float kJoinDelay = 1.f;

// Store keys of the start-up.
constexpr const char* kKeyDataVersion = "user_data_version";
constexpr const char* kKeyHistory = "activity_history_data";
constexpr const char* kKeyOldFirstEventLevel = "cur_activity_level";
constexpr const char* kKeyOldEventLevel = "activity_level_%d";
constexpr const char* kKeyFirstOpen = "game_first_open";
constexpr const char* kKeySecondOpen = "game_second_open";
constexpr const char* kKeyLastLogin = "last_login_date";
constexpr const char* kKeyLoginCount = "total_login_count";

// Analytics of the start-up.
constexpr const char* kEventFirstOpen = "game_first_open";
constexpr const char* kEventSecondOpen = "game_second_open";
constexpr const char* kEventOpenAt = "open_at";
constexpr const char* kEventOpenAtKey = "open_time";
constexpr const char* kEventOpen = "game_open";
// Sent on the login days 3, 4 and 5 of the first week (counted before this one).
struct LoginMilestone {
    int daysBefore;
    const char* event;
};
constexpr LoginMilestone kLoginMilestones[] = {
    {2, "first_login_3"}, {3, "first_login_4"}, {4, "first_login_5"}};

constexpr const char* kRemoteClassicTypes = "Types_cfg";
constexpr const char* kChallengeTypes = "db/typesChallenge.json";
constexpr const char* kActivityTypes = "db/typesActivity.json";

constexpr const char* kHistoryJoin = "-";
// Must equal the array length that migrateLevelsV0 takes.
constexpr int kOldEventCount = 7;

// The named data sets of the preload list: the three piece generators (with the classic
// game in progress and the daily-challenge data), and the language's sheet.
void loadClassic()
{
    // The remote value is the bare name of a configuration in db/, without folder or extension.
    // GameData is given the same name, so it always matches the set the generator was started
    // with.
    const std::string types = PlatformHelper::getInstance()->getRemoteString(kRemoteClassicTypes);
    ClassicCellTypeMgr::getInstance()->init("db/" + types + ".json");
    GameData::getInstance()->setClassicCellType(types);
    GameLayerData::getIntance()->loadGameInfo();
}

void loadChallenge()
{
    DailyChallengeMgr::getInstance()->init();
    ChallengeCellTypeMgr::getInstance()->init(kChallengeTypes);
}

void loadActivity()
{
    ActivityCellTypeMgr::getInstance()->init(kActivityTypes);
}

void loadLanguage()
{
    RunResources::keepLanguageSheet(MultiLanguageManager::getInstance()->getCurLanguageString());
}

// Ties a name in the preload list to the function that loads it. A new named entry needs a row in
// the table below, since load() passes over names it does not find.
struct DataSet {
    std::string_view name;
    void (*load)();
};
constexpr DataSet kDataSets[] = {
    {"classic", loadClassic},
    {"challenge", loadChallenge},
    {"activity", loadActivity},
    {"language", loadLanguage},
};

UserDefault& store()
{
    return UserDefault::getInstance();
}

void sendEvent(const char* name)
{
    PlatformHelper::getInstance()->doEventByName(name);
}

// The leading whole number of a text, as strtol reads it; false when it has none.
bool leadingNumber(const std::string& text, long& value)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    value = std::strtol(begin, &end, 10);
    // strtol leaves end at the start when it converts nothing, which tells a text without a number
    // from a real 0.
    return end != begin;
}

} // namespace

int loadPercent(int loaded, int total)
{
    // Whole-number division rounds down: 50 of 200 gives 4950 / 200 = 24. The last entry gives 99,
    // as does an empty list, so 100 stays reserved for the finished state that updateLoad sets
    // itself.
    return total > 0 ? loaded * 99 / total : 99;
}

std::string migrateHistoryV1(const std::string& history)
{
    std::string migrated;
    for (const std::string& piece : qvlib::str_Split(history, kHistoryJoin)) {
        long m = 0;
        if (!leadingNumber(piece, m))
            continue;
        char entry[48];
        // 12345 becomes "12,3,45": 12345 / 1000 = 12, then 345 / 100 = 3, then 12345 % 100 = 45.
        std::snprintf(entry, sizeof entry, "%ld,%ld,%ld", m / 1000, m % 1000 / 100, m % 100);
        // The joining dash depends on what has been kept so far, not on the piece's position, so
        // dropped pieces leave no doubled or leading dash.
        migrated += (migrated.empty() ? "" : kHistoryJoin) + std::string(entry);
    }
    return migrated;
}

std::string migrateLevelsV0(const std::array<int, 7>& levels)
{
    // The old events were numbered 1 to 7 and ran their own level sets: each becomes an
    // entry whose event id and activity id are its number.
    std::string migrated;
    for (size_t i = 0; i < levels.size(); ++i) {
        // Level 1 is also the default for a missing key, so untouched events leave no entry.
        // Levels {3, 1, 5, 1, 1, 1, 1} give "1,1,3-3,3,5".
        if (levels[i] <= 1)
            continue;
        const int event = static_cast<int>(i) + 1;
        char entry[48];
        std::snprintf(entry, sizeof entry, "%d,%d,%d", event, event, levels[i]);
        migrated += (migrated.empty() ? "" : kHistoryJoin) + std::string(entry);
    }
    return migrated;
}

std::string loginDateText(const std::tm& day)
{
    char text[32];
    // tm counts years from 1900 and months from 0: year 100, month 0, day 9 gives "200019". The
    // text is made for an equality test with the stored one, not for sorting or reading back.
    std::snprintf(text, sizeof text, "%d%d%d", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
    return text;
}

SplashScene* SplashScene::create()
{
    return makeNode<SplashScene>();
}

bool SplashScene::init()
{
    if (!Scene::init())
        return false;
    // The splash begins every run.
    RunResources::loadAtStart();
    // The list depends on whether the tutorial is done, and it is fixed here for the whole load.
    mPreloadList = RunResources::preloadList(GameData::getInstance()->getIsToturialGuided());
    return true;
}

void SplashScene::onEnter()
{
    Scene::onEnter();
    App_Init::init();
    // The order matters: initData takes the lease on the loading sheet, whose frames initView
    // looks up by name, and it migrates the store before anything is preloaded.
    initData();
    initView();
}

void SplashScene::initData()
{
    mLoadingSheet.add(ResLease::sheet(kLoadingSheet));
    migrateData();
}

void SplashScene::migrateData()
{
    const int version = store().getIntegerForKey(kKeyDataVersion, 0);
    if (version >= kUserDataVersion)
        return;
    // Raising the version makes later starts return above. The conversion must not meet its own
    // output: read a second time as version 1, "12,3,45" would parse as 12 and turn into "0,0,12".
    store().setIntegerForKey(kKeyDataVersion, kUserDataVersion);
    if (version == 1) {
        const std::string history = store().getStringForKey(kKeyHistory);
        if (!history.empty())
            store().setStringForKey(kKeyHistory, migrateHistoryV1(history));
        return;
    }
    // Reached by stores with no version, new installs among them. Those read seven default levels,
    // get an empty result and leave the history key untouched.
    std::array<int, kOldEventCount> levels{};
    for (int n = 1; n <= kOldEventCount; ++n) {
        char key[32];
        std::snprintf(key, sizeof key, kKeyOldEventLevel, n);
        // The first event kept its level under a key of its own; the numbered keys serve events 2
        // to 7.
        levels[n - 1] = store().getIntegerForKey(n == 1 ? kKeyOldFirstEventLevel : key, 1);
    }
    const std::string migrated = migrateLevelsV0(levels);
    if (migrated.empty())
        return;
    store().setStringForKey(kKeyHistory, migrated);
    logInfo(kTag, "ActivityConfigMgr Migrate Data %s", migrated.c_str());
}

void SplashScene::initView()
{
    const Size window = Director::getInstance()->getWinSize();
    const float centreX = window.width / 2;

    if (Sprite* background = Sprite::create(kBackground)) {
        background->setScale(AppAdapter::getInstance()->mScale);
        background->setPosition({centreX, window.height / 2});
        addChild(background);
    }
    if (Sprite* title = Sprite::createWithSpriteFrameName(kTitleFrame)) {
        title->setPosition({centreX, window.height * kTitleY});
        addChild(title);
    }
    const Vec2 loadingAt{centreX, window.height * kLoadingY};
    if (Sprite* loading = Sprite::createWithSpriteFrameName(kLoadingFrame)) {
        loading->setPosition(loadingAt);
        addChild(loading);
    }
    const Vec2 barAt{centreX, loadingAt.y + kBarAboveLoading};
    if (Sprite* barBack = Sprite::createWithSpriteFrameName(kBarBackFrame)) {
        barBack->setPosition(barAt);
        addChild(barBack);
    }
    if (Sprite* fill = Sprite::createWithSpriteFrameName(kBarFillFrame)) {
        // The timer takes the sprite as its picture, so the sprite is not added to the scene
        // itself. Without the frame mProgressBar stays null, which the loading code checks for,
        // and loading goes on without a bar.
        mProgressBar = ProgressTimer::create(fill);
        mProgressBar->setType(ProgressTimer::Type::Bar);
        // A midpoint at the left edge and a change rate along x alone make the bar fill from left
        // to right at full height.
        mProgressBar->setMidpoint({0.f, 0.f});
        mProgressBar->setBarChangeRate({1.f, 0.f});
        mProgressBar->setPosition(barAt);
        mProgressBar->setPercentage(0.f);
        addChild(mProgressBar);
    }
    for (const auto& [frame, anchorY, y] :
         {std::tuple{kPlantTopFrame, 1.f, window.height}, std::tuple{kPlantBottomFrame, 0.f, 0.f}}) {
        if (Sprite* plants = Sprite::createWithSpriteFrameName(frame)) {
            plants->setAnchorPoint({0.5f, anchorY});
            plants->setPosition({centreX, y});
            addChild(plants, kPlantZ);
        }
    }

    // Once per install: the first run's loading screen says so when the tutorial is still
    // ahead, and the flag goes down with it, so that the hand-over does not say it again.
    mFirstOpenAtStart = store().getBoolForKey(kKeyFirstOpen, true);
    if (!GameData::getInstance()->getIsToturialGuided() && mFirstOpenAtStart) {
        sendEvent(kEventFirstOpen);
        store().setBoolForKey(kKeyFirstOpen, false);
    }

    schedule([this](float dt) { updateLoad(dt); }, kLoadInterval, Scheduler::kRepeatForever, kLoadDelay,
             kLoadKey);
    countLoginDay();
}

void SplashScene::countLoginDay()
{
    if (!PlatformHelper::getInstance()->contain7Days())
        return;
    const std::string today = loginDateText(Clock::localTime());
    // A further start on the same day changes nothing. The default "0" equals no date text, so the
    // very first start counts.
    if (today == store().getStringForKey(kKeyLastLogin, "0"))
        return;
    store().setStringForKey(kKeyLastLogin, today);
    const int before = store().getIntegerForKey(kKeyLoginCount, 0);
    store().setIntegerForKey(kKeyLoginCount, before + 1);
    for (const LoginMilestone& milestone : kLoginMilestones) {
        // The count is of days with a start, not of calendar days: starts on days 1, 3 and 6 make
        // day 6 the third login, with before = 2, and send "first_login_3".
        if (milestone.daysBefore == before)
            sendEvent(milestone.event);
    }
}

void SplashScene::updateLoad(float)
{
    const int total = static_cast<int>(mPreloadList.size());
    if (mLoadIndex >= total) {
        mLoadPercent = kFullPercent;
        // The tick repeats forever and keeps arriving during the second before the hand-over.
        // Without this flag each of those ticks would start the ads and schedule the join again.
        if (!mLoadFinished)
            onLoadFinish();
        return;
    }
    // One entry per tick lets the screen redraw between entries. The index goes up after the load,
    // so the percentage counts finished entries.
    load(mPreloadList[static_cast<size_t>(mLoadIndex)]);
    ++mLoadIndex;
    mLoadPercent = static_cast<float>(loadPercent(mLoadIndex, total));
    logInfo(kTag, "SplashScene::updateProgress >> %.02f", mLoadPercent);
    if (mProgressBar)
        mProgressBar->setPercentage(mLoadPercent);
}

void SplashScene::updateProgress()
{
    // Works on the same percentage and finished flag as updateLoad, so the two together still
    // finish the load once.
    if (mLoadPercent < kFullPercent) {
        logInfo(kTag, "SplashScene::updateProgress >> %.02f", mLoadPercent);
        if (mProgressBar)
            mProgressBar->setPercentage(mLoadPercent);
    } else if (!mLoadFinished) {
        onLoadFinish();
    }
}

void SplashScene::showAcceptDialog() {}

void SplashScene::load(const _ResInfo& entry)
{
    switch (entry.type) {
    case _ResInfo::kImage:
        // These leases go to the run's holder and not to mLoadingSheet, which dies with this
        // scene; the main scene would otherwise lose what was just loaded.
        RunResources::lease().add(ResLease::image(entry.path));
        break;
    case _ResInfo::kSheet:
        RunResources::lease().add(ResLease::sheet(entry.path));
        break;
    case _ResInfo::kSound:
        Audio::getInstance()->preloadEffect(entry.path);
        break;
    case _ResInfo::kArmature:
        RunResources::lease().add(ResLease::armature(entry.path));
        break;
    case _ResInfo::kLayout:
        CSBManager::getInstance()->loadData(entry.path);
        break;
    case _ResInfo::kDataSet:
        for (const DataSet& set : kDataSets) {
            // For this kind the path field holds a data set's name, not a file.
            if (set.name == entry.path)
                set.load();
        }
        break;
    default:
        // Unknown kinds load nothing.
        break;
    }
}

void SplashScene::onLoadFinish()
{
    mLoadFinished = true;
    AdmobManager::getInstance()->initAds();
    scheduleOnce([this](float dt) { joinGameScene(dt); }, kJoinDelay, kJoinKey);
}

void SplashScene::joinGameScene(float)
{
    const std::tm now = Clock::localTime();
    PlatformHelper::getInstance()->doEventByValue(kEventOpenAt, kEventOpenAtKey, std::to_string(now.tm_hour));
    // Needs both flags: the first keeps the event out of the run that began as the first open, the
    // second limits it to one sending per install.
    if (!mFirstOpenAtStart && store().getBoolForKey(kKeySecondOpen, true)) {
        sendEvent(kEventSecondOpen);
        store().setBoolForKey(kKeySecondOpen, false);
    }
    // Still true here when a first run began with the tutorial already done, as initView then
    // skips the event. In the other case initView has cleared the flag and nothing is sent twice.
    if (store().getBoolForKey(kKeyFirstOpen, true)) {
        sendEvent(kEventFirstOpen);
        store().setBoolForKey(kKeyFirstOpen, false);
    }
    sendEvent(kEventOpen);
    // Players still ahead of the tutorial enter the main scene without the event configuration and
    // the shop being set up here.
    if (GameData::getInstance()->getIsToturialGuided()) {
        ActivityConfigMgr::getInstance()->init();
        ShopManager::getInstance()->init();
    }
    // Comes last, when the events are sent, the flags are stored and the managers are ready for
    // the main scene.
    Director::getInstance()->replaceScene(MainScene::create());
}
